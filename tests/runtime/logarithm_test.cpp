#include "runtime/logarithm.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using runtime::logarithm;

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// MPFR's log of x rounded to the nearest double: the reference.
double exactLog(double x) {
    mpfr_t v;
    mpfr_init2(v, 53);
    mpfr_set_d(v, x, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    const double result = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    return result;
}

// Compares every input, and reports at most a few of the misses.
void expectCorrectlyRounded(const std::vector<double>& xs) {
    int misses = 0;
    for (double x : xs) {
        const double actual = logarithm(x);
        const double expected = exactLog(x);
        if (bits(actual) != bits(expected)) {
            if (++misses <= 10) {
                ADD_FAILURE() << std::hexfloat << "log(" << x << ") gives " << actual << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(misses, 0) << "of " << xs.size();
}

TEST(Logarithm, SpecialValuesAreThoseOfLog) {
    const double xs[] = {0.0, -0.0, -0x1p-1074, -1.0, -DBL_MAX, -INFINITY, INFINITY,
                         std::numeric_limits<double>::quiet_NaN()};
    for (double x : xs) {
        const double expected = std::log(x);
        const double actual = logarithm(x);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << x;
        } else {
            EXPECT_EQ(bits(actual), bits(expected)) << x;
        }
    }
    EXPECT_EQ(bits(logarithm(1.0)), bits(0.0));  // +0, not -0
}

TEST(Logarithm, HardInputsAreCorrectlyRounded) {
    std::vector<double> xs = {DBL_MIN, DBL_MAX, 0x1p-1074, 0x1.fffffffffffffp-1023, 0x1.8p-1070,
                              0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bcdp+0, 0x1.6a09e667f3bccp-1,
                              M_E, std::nextafter(M_E, 0.0), std::nextafter(M_E, 3.0), 10.0, 0.1};
    for (int e = -1074; e <= 1023; ++e) xs.push_back(std::ldexp(1.0, e));
    // Next to 1 the logarithm is x - 1 - (x - 1)^2 / 2 ...: tiny, with every
    // bit of it needed.
    for (int k = 1; k <= 52; ++k) {
        xs.push_back(1.0 + std::ldexp(1.0, -k));
        xs.push_back(1.0 - std::ldexp(1.0, -k - 1));
    }
    double above = 1.0;
    double below = 1.0;
    for (int k = 0; k < 64; ++k) {
        above = std::nextafter(above, 2.0);
        below = std::nextafter(below, 0.0);
        xs.push_back(above);
        xs.push_back(below);
    }
    // The two ends of each interval of the table.
    for (int i = 0; i <= 256; ++i) {
        const double m = 1.0 + i / 256.0;
        xs.push_back(m);
        xs.push_back(std::nextafter(m, 0.0));
        xs.push_back(m / 2);
        xs.push_back(std::nextafter(m / 2, 0.0));
    }
    expectCorrectlyRounded(xs);
}

TEST(Logarithm, InputsNearestToTiesAreCorrectlyRounded) {
    const std::vector<double> xs = {
#include "logarithm_near_ties.inc"
    };
    expectCorrectlyRounded(xs);
}

TEST(Logarithm, RandomInputsAreCorrectlyRounded) {
    std::mt19937_64 random(2026);
    std::vector<double> xs;
    // Every positive double equally likely by bits: uniform in the exponent
    // and the significand, subnormals included.
    for (int k = 0; k < 100'000; ++k) {
        const double x = std::bit_cast<double>(random() % bits(INFINITY));
        if (x > 0.0) xs.push_back(x);
    }
    // Dense around 1, at distances from 2^-1 down to 2^-60 on either side.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 100'000; ++k) xs.push_back(1.0 + std::ldexp(unit(random), -1 - k % 60));
    // The engine's arguments: a sample of the grid 1.0001 + k * 1e-6.
    for (int k = 0; k < 2'000'000; k += 20) xs.push_back(1.0001 + k * 0.000001);
    expectCorrectlyRounded(xs);
}

}  // namespace
