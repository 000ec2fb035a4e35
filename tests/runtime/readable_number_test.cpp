/*
 * Checks runtime::readableNumber. Values from 10^-6 up to 1234567890123456 are written out with
 * the shortest digits that read back, the cases show. Values outside that range become a
 * significand times a power of ten with a superscript exponent. Negative zero prints as 0, and the
 * separator given is used in both forms.
 */
#include "runtime/readable_number.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using runtime::readableNumber;

TEST(ReadableNumber, ShortestDigitsWrittenOutOrTimesAPowerOfTen) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-0.9999, "-0,9999"},
        {1.0001, "1,0001"},
        {0.0001, "0,0001"},
        {0.000001, "0,000001"},               // the lowest written out
        {0.0000001, "1 × 10⁻⁷"},
        {-2.5e-300, "-2,5 × 10⁻³⁰⁰"},
        {17179869184.0, "17179869184"},       // 2^34
        {17179869184.000004, "17179869184,000004"},
        {1234567890123456.0, "1234567890123456"},  // the highest written out
        {1e16, "1 × 10¹⁶"},
        {1e305, "1 × 10³⁰⁵"},
        {DBL_MAX, "1,7976931348623157 × 10³⁰⁸"},
        {0.1 + 0.2, "0,30000000000000004"},   // every digit it takes to read back
    };
    // Each value is formatted with a comma as separator, and the case's value labels any mismatch.
    for (const Case& c : cases) EXPECT_EQ(readableNumber(c.value, ","), c.text) << c.value;
}

TEST(ReadableNumber, TakesTheSeparatorItIsGiven) {
    EXPECT_EQ(readableNumber(-0.9999, "."), "-0.9999");
    EXPECT_EQ(readableNumber(1.5e305, "."), "1.5 × 10³⁰⁵");
}

}  // namespace
