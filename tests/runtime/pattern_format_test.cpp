#include "runtime/pattern_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

namespace {

using runtime::formatFiveDecimals;

struct Case {
    double value;
    const char* text;
};

TEST(FormatFiveDecimals, RoundsTheExactValueToFiveDecimals) {
    const Case cases[] = {
        // Exact ties go away from zero.
        {0.015625, "0.01563"},
        {-0.015625, "-0.01563"},
        // Decimal ties are not ties in binary: the double's exact value decides.
        {0.000025, "0.00003"},             // the double lies above 0.000025
        {0.000035, "0.00003"},             // and this one below 0.000035
        {-0.000035, "-0.00003"},
        {1.000005, "1.00001"},             // above
        {1.0000049999999998, "1"},         // the double before it, below
        {0.123455, "0.12345"},  // just below the tie in binary
        {0.123465, "0.12347"},  // just above
        {-0.123465, "-0.12347"},
        {2.999995, "3"},        // carry into the integer digits
        {9.999999, "10"},
        {-9.999999, "-10"},
        {99999.999995, "100000"},
        // Whole values lose the separator; zero never has a sign.
        {0.0, "0"},
        {-0.0, "0"},
        {-0.000004, "0"},
        {-1e-300, "0"},
        {3.0, "3"},
        {-2.0, "-2"},
        {0.1 + 0.2, "0.3"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {-0.00001, "-0.00001"},
        {123.456789, "123.45679"},
        // Huge values are written out with the double's exact digits.
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
        {1e15 + 0.125, "1000000000000000.125"},
        {1e23, "99999999999999991611392"},
        {DBL_MAX,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFiveDecimals(c.value, "."), c.text) << c.value;
    }
}

TEST(FormatFiveDecimals, UsesTheSeparatorGiven) {
    EXPECT_EQ(formatFiveDecimals(-1.5, ","), "-1,5");
    EXPECT_EQ(formatFiveDecimals(0.693147180559945, ","), "0,69315");
    EXPECT_EQ(formatFiveDecimals(42.0, ","), "42");
}

TEST(FormatFiveDecimals, DoesNotFailOnNonFiniteValues) {
    EXPECT_NO_THROW(formatFiveDecimals(INFINITY, "."));
    EXPECT_NO_THROW(formatFiveDecimals(NAN, "."));
}

TEST(LocaleDecimalSeparator, FollowsTheNumericLocale) {
    EXPECT_EQ(runtime::localeDecimalSeparator(), ".");  // the C locale of a program's start
    if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    }
    const std::string italian = runtime::localeDecimalSeparator();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(italian, ",");
    // The formatting itself never follows the locale.
    EXPECT_EQ(formatFiveDecimals(0.5, italian), "0,5");
}

}  // namespace
