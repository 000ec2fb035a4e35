// One pass of formulas 3 and 4 at a power near or on a half-way point between
// two doubles: z1 + 0.0001 is the point x and z2 is x, so the loop takes x
// alone. valore, termine and somma must be the defined ones: the power and
// the logarithm each the exact value rounded to the nearest double (from
// MPFR), every product rounded once.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "engine/engine.h"
#include "engine/fixed_step_sum.h"
#include "fake_window.h"
#include "hard_powers.h"

namespace {

// op(x[, y]) rounded once to the nearest double, for results in the normal range.
double mpfrPower(double x, double y) {
    mpfr_t a, b;
    mpfr_inits2(53, a, b, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_pow(a, a, b, MPFR_RNDN);
    const double d = mpfr_get_d(a, MPFR_RNDN);
    mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
    return d;
}

double mpfrLog(double x) {
    mpfr_t a;
    mpfr_init2(a, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_log(a, a, MPFR_RNDN);
    const double d = mpfr_get_d(a, MPFR_RNDN);
    mpfr_clear(a);
    return d;
}

// The shortest text that reads back as d, written out: the fields read no
// exponent letter.
std::string text(double d) {
    char buffer[400];
    for (int digits = 0;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, d);
        if (std::stod(buffer) == d) return buffer;
    }
}

// A z1 whose counter starts at x, if there is one near x - 0.0001.
bool startingAt(double x, double& z1) {
    double z = x - engine::kOffset;
    for (int step = 0; step < 4; ++step, z = std::nextafter(z, INFINITY))
        if (z + engine::kOffset == x) {
            z1 = z;
            return true;
        }
    return false;
}

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(OnePass, AtHardWholePowersGivesTheDefinedNumbers) {
    int checked = 0;
    for (const HardPower& c : kHardPowers) {
        double z1 = 0;
        // Whole exponents, at points the counter can stand on and move from.
        if (std::trunc(c.y) != c.y || std::fabs(c.y) > 0x1p31 || c.x >= 0x1p34 || !startingAt(c.x, z1)) continue;
        ++checked;
        const double valore = mpfrPower(c.x, c.y) * mpfrLog(c.x);
        const double termine = valore * engine::kPasso;
        for (int formula : {3, 4}) {
            FakeWindow window(text(z1), text(c.x), text(c.y), "1");
            engine::Numbers numbers;
            engine::calculate(formula, window, numbers);
            const std::string where = "formula " + std::to_string(formula) + ", z = " + text(c.x) + ", n = " + text(c.y);
            EXPECT_EQ(bits(numbers.valore), bits(valore)) << where;
            EXPECT_EQ(bits(numbers.termine), bits(termine)) << where;
            EXPECT_EQ(bits(numbers.somma), bits(termine)) << where;
        }
    }
    EXPECT_GT(checked, 150);
}

}  // namespace
