/*
 * Checks runtime::readLeadingNumber, which reads an optional sign, digits and at most one point
 * from the start of a text, skipping spaces, tabs and newlines between them, and stops at the
 * first other character. A text without digits reads as zero, a number beyond the range of a
 * double gives no value, and every other number must come out rounded to nearest, ties to even.
 * Results are compared bit for bit, so the sign of a zero counts. A random test holds the reader
 * to glibc's strtod_l on the same text with the inserted whitespace left out.
 */
#include "runtime/leading_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <random>
#include <stdlib.h>
#include <string>

namespace {

using runtime::readLeadingNumber;

// Comparing bit patterns tells -0.0 from 0.0, which == treats as equal.
std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// DBL_MAX written out in full.
std::string dblMaxDigits() {
    // "%.0f" writes the 309 integer digits of DBL_MAX without an exponent, so 400 characters are
    // enough.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", DBL_MAX);
    return buffer;
}

struct Case {
    std::string text;
    double expected;
};

TEST(ReadLeadingNumber, ReadsTheLeadingNumberOfATable) {
    // Only space, tab and newline are skipped, so "1\r2" stops at the carriage return, and
    // exponents, hex prefixes and commas end the number. 9007199254740993 is 2^53 + 1, half-way
    // between 2^53 and 2^53 + 2, and goes to the even 2^53, while ...995 goes up to ...996.
    const Case cases[] = {
        {"", 0.0},
        {"   ", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"+.", 0.0},
        {"-.", 0.0},
        {"abc", 0.0},
        {"12", 12.0},
        {"1 2", 12.0},
        {"\t1\n2 3", 123.0},
        {" - 1 . 5", -1.5},
        {"+2.25", 2.25},
        {"- \n7", -7.0},
        {"--1", 0.0},
        {"+-1", 0.0},
        {"1-2", 1.0},
        {"1.5.7", 1.5},
        {"..5", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.25", -0.25},
        {"007.50", 7.5},
        {"3abc", 3.0},
        {"1e5", 1.0},
        {"2.5E3", 2.5},
        {"&H10", 0.0},
        {"0x1F", 0.0},
        {"1,5", 1.0},
        {"1\r2", 1.0},
        {"0.1", 0.1},
        {"0.0001", 0.0001},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"0.000000000000000000000000000001", 1e-30},
        {"9007199254740993", 9007199254740992.0},  // tie, to even
        {"9007199254740995", 9007199254740996.0},  // tie, to even
        {"9007199254740993.0000000000000000000001", 9007199254740994.0},
        {std::string("1") + std::string(306, '0'), 1e306},
        {dblMaxDigits(), DBL_MAX},
        {std::string("0.") + std::string(323, '0') + "5", 0x1p-1074},  // 5e-324, the least subnormal
        {std::string("0.") + std::string(323, '0') + "247032822920623272", 0.0},  // just below its half
        {std::string("0.") + std::string(323, '0') + "247032822920623273", 0x1p-1074},  // just above
        {std::string("0.") + std::string(400, '0') + "1", 0.0},
        {std::string("-0.") + std::string(400, '0') + "1", -0.0},
        {std::string("0.") + std::string(307, '0') + "1", 1e-308},  // subnormal
    };
    // Every case, even one without digits, must yield a value.
    for (const Case& c : cases) {
        const auto read = readLeadingNumber(c.text);
        ASSERT_TRUE(read.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(bits(*read), bits(c.expected)) << '"' << c.text << "\" read " << *read;
    }
}

TEST(ReadLeadingNumber, KeepsTheSignOfAZeroThatHasDigits) {
    // A minus followed by digits, even zeros only, gives -0. A minus with no digits gives +0.
    EXPECT_TRUE(std::signbit(*readLeadingNumber("-0")));
    EXPECT_TRUE(std::signbit(*readLeadingNumber("-0.000")));
    EXPECT_FALSE(std::signbit(*readLeadingNumber("-")));
    EXPECT_FALSE(std::signbit(*readLeadingNumber("-.")));
    EXPECT_FALSE(std::signbit(*readLeadingNumber("0")));
}

TEST(ReadLeadingNumber, NegativeTenThousandthIsTheNegativeOfTheConstant) {
    EXPECT_EQ(bits(*readLeadingNumber("0.0001")), 0x3F1A36E2EB1C432DULL);
    // The two patterns differ only in the sign bit, with a top byte of 3F against BF.
    EXPECT_EQ(bits(*readLeadingNumber("-0.0001")), 0xBF1A36E2EB1C432DULL);
    EXPECT_EQ(*readLeadingNumber("-0.0001"), -0.0001);
}

TEST(ReadLeadingNumber, FailsBeyondTheRangeOfADouble) {
    // DBL_MAX + half an ulp = 2^1024 - 2^970, the least number rounding to infinity.
    const std::string threshold =
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";
    // Dropping the final 2 and appending 1.9 gives a number 0.1 below the threshold, which must
    // still round down to DBL_MAX.
    const std::string below = threshold.substr(0, threshold.size() - 1) + "1.9";  // ...791.9
    // 10^309, above DBL_MAX, which is about 1.8e308.
    const std::string tooLong = std::string("1") + std::string(309, '0');
    const std::string failing[] = {threshold, threshold + ".0000000001", tooLong, "-" + tooLong,
                                   "-" + threshold, std::string(400, '9')};
    for (const std::string& text : failing) EXPECT_FALSE(readLeadingNumber(text).has_value()) << text;

    ASSERT_TRUE(readLeadingNumber(below).has_value());
    EXPECT_EQ(*readLeadingNumber(below), DBL_MAX);
    EXPECT_EQ(*readLeadingNumber("-" + below), -DBL_MAX);
}

TEST(ReadLeadingNumber, ReadsTenMillionCharacterTexts) {
    // A text of spaces alone reads as 0. One followed by ten million zeros and a 1 exceeds 1 by
    // far less than half an ulp, so it reads as 1.0. Ten million digits before the point are
    // beyond range and give no value.
    constexpr std::size_t kLength = 10'000'000;
    EXPECT_EQ(*readLeadingNumber(std::string(kLength, ' ')), 0.0);
    EXPECT_EQ(*readLeadingNumber(std::string("0.") + std::string(kLength, '3')), 1.0 / 3.0);
    EXPECT_EQ(*readLeadingNumber(std::string("1.") + std::string(kLength, '0') + "1"), 1.0);
    EXPECT_EQ(*readLeadingNumber(std::string("0.") + std::string(kLength, '0') + "1"), 0.0);
    EXPECT_FALSE(readLeadingNumber(std::string("1") + std::string(kLength, '0')).has_value());
    EXPECT_FALSE(readLeadingNumber(std::string(kLength, '9')).has_value());
}

// The correctly rounded value of a plain decimal text by glibc's strtod in
// the "C" locale; infinity when the number is beyond the range of a double.
double referenceValue(const std::string& plain) {
    // Created once and reused. The "C" locale makes '.' the decimal point.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(plain.c_str(), nullptr, c);
}

TEST(ReadLeadingNumber, MatchesTheCorrectlyRoundedValueOfRandomDecimals) {
    std::mt19937_64 random(20261214);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto size = [](int n) { return static_cast<std::size_t>(n); };
    auto digitsOf = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s.push_back(static_cast<char>('0' + uniform(0, 9)));
        return s;
    };
    for (int trial = 0; trial < 20000; ++trial) {
        // Significant digits, some beyond the 800 that are kept, some ending
        // near a half-way point (a 5 followed by zeros or by a tail).
        int count = uniform(0, 3) == 0 ? uniform(700, 1200) : uniform(1, 40);
        // The leading 1 makes the first significant digit nonzero, so all count digits are
        // significant.
        std::string significant = std::string("1") + digitsOf(count - 1);
        // In about one trial in four, a 5 followed by up to 900 zeros, and sometimes a final 1,
        // puts the value on or just past a half-way point.
        if (uniform(0, 3) == 0) significant += std::string("5") + std::string(size(uniform(0, 900)), '0') + (uniform(0, 1) ? "1" : "");
        // The point anywhere, with zeros before or after moving it far out.
        const int leadingZeros = uniform(0, 2) == 0 ? uniform(0, 340) : 0;
        // Up to 340 leading or 320 trailing zeros carry values into the subnormal or underflow
        // range, or past the top of the range.
        const int trailingZeros = uniform(0, 2) == 0 ? uniform(0, 320) : 0;
        std::string digits = std::string(size(leadingZeros), '0') + significant + std::string(size(trailingZeros), '0');
        // The point may fall at 0 or at the end, so both ".digits" and "digits." forms occur.
        const int point = uniform(0, static_cast<int>(digits.size()));
        std::string plain = std::string(uniform(0, 1) ? "-" : "") + digits.substr(0, size(point)) + "." + digits.substr(size(point));

        std::string text;
        for (char c : plain) {
            // With a chance of about one in 31, inserts a space, tab or newline before a
            // character. The reference reads `plain`, which has none.
            if (uniform(0, 30) == 0) text.push_back(" \t\n"[uniform(0, 2)]);
            text.push_back(c);
        }
        const double expected = referenceValue(plain);
        const auto read = readLeadingNumber(text);
        // An infinite reference means the number is beyond range, so the reader must give no
        // value. Underflow to zero is compared bit for bit, sign included.
        if (std::isinf(expected)) {
            EXPECT_FALSE(read.has_value()) << plain;
        } else {
            ASSERT_TRUE(read.has_value()) << plain;
            ASSERT_EQ(bits(*read), bits(expected)) << plain;
        }
    }
}

}  // namespace
