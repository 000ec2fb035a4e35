/*
 * Checks runtime::power and powerGeneral four ways: against std::pow for special values, against
 * an exact big-integer power for small integral exponents, against a long double power where its
 * rounding is clear, and against MPFR in double's range for non-integral and hard cases. A counter
 * of exact-path calls in runtime::detail is read before and after each call. Hard cases near
 * half-way points must raise it, and cases far from one must leave it unchanged. Results are
 * compared by bit pattern, so signed zeros and infinities count, while any NaN matches any NaN.
 */
#include "runtime/power.h"

#include "runtime/exact.h"

#include "hard_powers.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using runtime::power;
using runtime::powerGeneral;

// The bit pattern tells +0 from -0, which == cannot.
std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// A NaN may come with any payload, so NaN matches NaN; every other result must match bit for bit.
// x and y only label the failure.
void expectSameAs(double actual, double expected, double x, double y) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << x << " ^ " << y;
    } else {
        EXPECT_EQ(bits(actual), bits(expected)) << std::hexfloat << x << " ^ " << y << " gives "
                                                << actual << ", not " << expected;
    }
}

// Every base meets every exponent on both entry points: zeros of both signs, infinities, NaN,
// subnormal and extreme bases, and exponents that are odd, even, non-integral, or beyond 2^31 and
// 2^53.
TEST(Power, SpecialValuesAreThoseOfPow) {
    const double xs[] = {0.0, -0.0, INFINITY, -INFINITY, NAN, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5,
                         0x1p-1074, -0x1p-1074, DBL_MAX, -DBL_MAX, 1e-200, -1e200};
    // 0x1p31 + 1 is an odd integer just past 32-bit int, and 0x1p53 + 2 an even one where doubles
    // are 2 apart.
    const double ys[] = {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 4.0, -5.0, 0.5, -0.5,
                         2.5, -2.5, 1e10, 0x1p31 + 1, -(0x1p31 + 1), 0x1p53 + 2, 1e300,
                         INFINITY, -INFINITY, NAN};
    for (double x : xs) {
        for (double y : ys) {
            expectSameAs(power(x, y), std::pow(x, y), x, y);
            expectSameAs(powerGeneral(x, y), std::pow(x, y), x, y);
        }
    }
}

TEST(Power, SignAndRangeOfIntegralPowers) {
    expectSameAs(powerGeneral(-2.0, 3.0), -8.0, -2.0, 3.0);
    expectSameAs(powerGeneral(-2.0, 4.0), 16.0, -2.0, 4.0);
    expectSameAs(powerGeneral(-2.0, -3.0), -0.125, -2.0, -3.0);
    expectSameAs(powerGeneral(2.0, 1023.0), 0x1p1023, 2.0, 1023.0);
    expectSameAs(powerGeneral(2.0, 1024.0), INFINITY, 2.0, 1024.0);
    expectSameAs(powerGeneral(-2.0, 1025.0), -INFINITY, -2.0, 1025.0);
    expectSameAs(powerGeneral(2.0, -1074.0), 0x1p-1074, 2.0, -1074.0);
    // 2^-1075 lies exactly halfway between 0 and the least subnormal 2^-1074, so ties-to-even
    // gives 0.
    expectSameAs(powerGeneral(2.0, -1075.0), 0.0, 2.0, -1075.0);    // a tie, to even
    expectSameAs(powerGeneral(-2.0, -1075.0), -0.0, -2.0, -1075.0);
    expectSameAs(powerGeneral(0.5, 1074.0), 0x1p-1074, 0.5, 1074.0);
    expectSameAs(powerGeneral(10.0, 22.0), 1e22, 10.0, 22.0);
    // 5^23 exceeds 2^53, so 10^23 is not a double and the nearest one, the literal 1e23, is
    // expected.
    expectSameAs(powerGeneral(10.0, 23.0), 1e23, 10.0, 23.0);        // inexact, nearest
    expectSameAs(powerGeneral(10.0, -5.0), 1e-5, 10.0, -5.0);
    expectSameAs(powerGeneral(1e-300, 3.0), 0.0, 1e-300, 3.0);
    expectSameAs(powerGeneral(-1e-300, 3.0), -0.0, -1e-300, 3.0);
    expectSameAs(powerGeneral(1e300, -3.0), 0.0, 1e300, -3.0);
    expectSameAs(powerGeneral(0x1p-1074, -1.0), INFINITY, 0x1p-1074, -1.0);
    // By the binomial series, (1 + 2^-52)^(2^31) is 1 + 2^-21 + 2^-43 plus terms below 2^-65, far
    // under half an ulp at 1 (2^-53), so the sum of the first three terms is the answer.
    expectSameAs(powerGeneral(1.0 + 0x1p-52, 0x1p31), 0x1.00000800002p+0, 1.0 + 0x1p-52, 0x1p31);
}

// Unsigned big integers, little-endian 32-bit limbs: exact powers of a
// double's 53-bit significand.
using Big = std::vector<std::uint32_t>;

// Gives a * m by multiplying a by the low and then the high 32-bit half of m, adding the second
// pass one limb higher. Two extra limbs hold the widest product, and high zero limbs are trimmed
// afterwards, keeping at least one.
Big multiply(const Big& a, std::uint64_t m) {
    Big result(a.size() + 2, 0);
    const std::uint64_t parts[2] = {m & 0xFFFFFFFFu, m >> 32};
    for (std::size_t p = 0; p < 2; ++p) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // (2^32 - 1)^2 + 2(2^32 - 1) is 2^64 - 1, so t cannot overflow.
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * parts[p] + result[i + p] + carry;
            result[i + p] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // The carry runs on into limbs that the other half may already have filled.
        for (std::size_t i = a.size() + p; carry != 0; ++i) {
            const std::uint64_t t = result[i] + carry;
            result[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    while (result.size() > 1 && result.back() == 0) result.pop_back();
    return result;
}

// Index of the highest set bit plus one. It relies on the trimmed top limb being non-zero.
std::int64_t bitLength(const Big& a) {
    return static_cast<std::int64_t>(a.size() - 1) * 32 + std::bit_width(a.back());
}

// Positions below 0 read as zero, so callers may ask for bit -1.
bool bitAt(const Big& a, std::int64_t i) {
    return i >= 0 && ((a[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u) != 0;
}

// Sticky test for rounding: true when any of bits 0 to i-1 is set.
bool anyBitBelow(const Big& a, std::int64_t i) {
    for (std::int64_t k = 0; k < i; ++k) {
        if (bitAt(a, k)) return true;
    }
    return false;
}

// |x|^n for n >= 1, x finite and non-zero, rounded to nearest-even exactly.
double exactPower(double x, int n) {
    int e = 0;
    // frexp gives |x| = m * 2^e with m in [0.5, 1), subnormals included; m * 2^53 is then a 53-bit
    // integer. For x = 3, m = 0.75 and e = 2, so the significand is 3 * 2^51 and 3 = 3 * 2^51 *
    // 2^(2 - 53).
    const double m = std::frexp(std::fabs(x), &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 53));
    const std::int64_t scale = static_cast<std::int64_t>(e - 53) * n;  // |x|^n = big * 2^scale
    Big big{1};
    // Each multiplication adds at most 53 bits, so n = 40 gives at most 2120 bits.
    for (int i = 0; i < n; ++i) big = multiply(big, significand);
    const std::int64_t length = bitLength(big);
    const std::int64_t top = length - 1 + scale;  // exponent of the leading bit
    if (top > 1023) return INFINITY;
    // Normal results keep 53 bits. Below 2^-1022 the last kept bit is pinned at 2^-1074, so a
    // leading bit at 2^-1074 keeps 1 bit and one at 2^-1075 keeps none.
    const std::int64_t precision = top >= -1022 ? 53 : top + 1075;
    // precision < 0 means the value is below 2^-1075, under half the least subnormal. With
    // precision 0 the loop keeps nothing and rounding alone picks 0 or 2^-1074.
    if (precision < 0) return 0.0;
    // Negative when big has fewer bits than precision; then every bit is kept, the loop stops at
    // bit 0, and no rounding happens.
    const std::int64_t dropped = length - precision;  // bits below the last kept one
    std::uint64_t kept = 0;
    for (std::int64_t i = length - 1; i >= dropped && i >= 0; --i) kept = kept * 2 + (bitAt(big, i) ? 1 : 0);
    if (dropped > 0) {
        const bool half = bitAt(big, dropped - 1);
        const bool rest = anyBitBelow(big, dropped - 1);
        // Round half to even: up when the first dropped bit is set and either a lower bit is set
        // or kept is odd. A carry to kept = 2^(precision) is still exact, and ldexp moves it into
        // the next binade, or to infinity past 2^1023.
        if (half && (rest || (kept & 1) != 0)) ++kept;
    }
    // kept counts units of 2^(scale + dropped), or of 2^scale when nothing was dropped.
    const std::int64_t resultScale = scale + (dropped > 0 ? dropped : 0);
    return std::ldexp(static_cast<double>(kept), static_cast<int>(resultScale));
}

// Significand drawn from [1, 2] and the binade uniform over the inclusive exponent range, so every
// value is positive.
double randomDouble(std::mt19937_64& random, int lowExponent, int highExponent) {
    const double m = 1.0 + std::uniform_real_distribution<double>(0.0, 1.0)(random);
    return std::ldexp(m, std::uniform_int_distribution<int>(lowExponent, highExponent)(random));
}

TEST(Power, SmallPositivePowersAreTheExactPowersRounded) {
    std::mt19937_64 random(314159);
    std::uniform_int_distribution<int> exponents(3, 40);
    for (int trial = 0; trial < 30000; ++trial) {
        const int n = exponents(random);
        double x;
        switch (trial % 4) {
        case 0: x = randomDouble(random, -4, 4); break;
        case 1: x = 1.0 + std::ldexp(std::uniform_int_distribution<int>(-1000, 1000)(random), -52); break;
        // Results near overflow and in the subnormal range.
        case 2: x = randomDouble(random, 1000 / n, 1030 / n); break;
        // n = 10 gives base exponents -108 to -101, so x^10 runs from below the least subnormal up
        // to normal numbers.
        default: x = randomDouble(random, -1080 / n, -1015 / n); break;
        }
        // One base in three is negated, so odd n must carry the sign through.
        if (trial % 3 == 0) x = -x;
        const double magnitude = exactPower(x, n);
        const double expected = (x < 0 && n % 2 != 0) ? -magnitude : magnitude;
        expectSameAs(powerGeneral(x, n), expected, x, n);
        // Stops at the first failing trial so one fault does not flood the log.
        if (HasFailure()) return;
    }
}

// The double nearest a long double, or NaN when the long double lies too
// close to a half-way point between two doubles to decide from it.
double decidedRounding(long double reference) {
    const double d = static_cast<double>(reference);
    if (std::isinf(d) || d == 0.0) return d;
    const long double below = std::nextafter(d, -INFINITY);
    const long double above = std::nextafter(d, INFINITY);
    // The guard is a thousandth of the gap to the next double. A reference within it of either
    // midpoint is treated as undecided, because the long double reference is itself rounded.
    const long double guard = 1e-3L * (above - d);
    if (std::fabs(reference - (d + below) / 2) < guard || std::fabs(reference - (d + above) / 2) < guard) {
        return NAN;
    }
    return d;
}

TEST(Power, IntegralPowersMatchAWiderReference) {
    std::mt19937_64 random(271828);
    int decided = 0;
    for (int trial = 0; trial < 100000; ++trial) {
        double x;
        double n;
        switch (trial % 5) {
        case 0:
            x = randomDouble(random, -8, 8);
            n = std::uniform_int_distribution<int>(-60, 60)(random);
            break;
        case 1:
            // (1 + 4000 * 2^-52)^(2^30) is about e^(9.5e-4), so these results stay within about
            // 0.1% of 1 despite huge exponents.
            x = 1.0 + std::ldexp(std::uniform_int_distribution<int>(-4000, 4000)(random), -52);
            n = std::uniform_int_distribution<int>(-(1 << 30), 1 << 30)(random);
            break;
        case 2:
            x = randomDouble(random, -1, 0);
            // Bases in [0.5, 2] to powers up to 1100 in magnitude reach past both overflow and the
            // least subnormal.
            n = std::uniform_int_distribution<int>(-1100, 1100)(random);
            break;
        case 3:
            x = randomDouble(random, -1074, 1023);
            n = std::uniform_int_distribution<int>(-4, 4)(random);
            break;
        default:
            x = randomDouble(random, -20, 20);
            n = std::uniform_int_distribution<int>(-1000, 1000)(random);
            break;
        }
        if (n == 0 || n == 1 || n == 2) continue;
        if (trial % 2 == 0) x = -x;
        const double expected = decidedRounding(std::pow(static_cast<long double>(x), static_cast<long double>(n)));
        if (std::isnan(expected)) continue;
        ++decided;
        expectSameAs(powerGeneral(x, n), expected, x, n);
        if (HasFailure()) return;
    }
    // Requires that at least 85000 of the 100000 trials reached a comparison, so the skipped ones
    // cannot hollow out the test.
    EXPECT_GT(decided, 85000);
}

// MPFR's power in double's own range, subnormals rounded once: the exact
// power rounded to the nearest double.
double mpfrPower(double x, double y) {
    mpfr_t base, exponent, result;
    mpfr_inits2(53, base, exponent, result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(base, x, MPFR_RNDN);
    mpfr_set_d(exponent, y, MPFR_RNDN);
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    // MPFR's significand lies in [0.5, 1), so 2^1023 has MPFR exponent 1024 and 2^-1074 has
    // exponent -1073. This range matches the double's own.
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    const int inexact = mpfr_pow(result, base, exponent, MPFR_RNDN);
    // Rounds once more to the subnormal precision, using the ternary value of the first rounding
    // so that no double rounding occurs.
    mpfr_subnormalize(result, inexact, MPFR_RNDN);
    const double d = mpfr_get_d(result, MPFR_RNDN);
    // The global exponent range is restored so that other MPFR users see the default.
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_clears(base, exponent, result, static_cast<mpfr_ptr>(nullptr));
    return d;
}

struct PowerCase {
    double x;
    double y;
};

// Compares every case with MPFR and reports at most a few of the misses.
void expectAllCorrectlyRounded(const std::vector<PowerCase>& cases) {
    int misses = 0;
    for (const PowerCase& c : cases) {
        const double actual = powerGeneral(c.x, c.y);
        const double expected = mpfrPower(c.x, c.y);
        const bool same = std::isnan(expected) ? std::isnan(actual) : bits(actual) == bits(expected);
        if (!same && ++misses <= 10) {
            ADD_FAILURE() << std::hexfloat << c.x << " ^ " << c.y << " gives " << actual << ", not " << expected;
        }
    }
    EXPECT_EQ(misses, 0) << "of " << cases.size();
}

TEST(Power, FailuresOfNonIntegralAndHugeExponents) {
    EXPECT_TRUE(std::isnan(powerGeneral(-2.0, 2.5)));
    // A negative base to a non-integral power is NaN even for the least subnormal.
    EXPECT_TRUE(std::isnan(powerGeneral(-0x1p-1074, -0.25)));
    expectSameAs(powerGeneral(0.0, -2.5), INFINITY, 0.0, -2.5);
    expectSameAs(powerGeneral(-0.0, -2.5), INFINITY, -0.0, -2.5);
    // -3 is an odd integer, so the infinity takes the sign of -0.
    expectSameAs(powerGeneral(-0.0, -3.0), -INFINITY, -0.0, -3.0);
    expectSameAs(powerGeneral(10.0, 308.5), INFINITY, 10.0, 308.5);
    // 2^53 - 1 is odd, so the sign is kept, and the magnitude near e^(2^13) overflows.
    expectSameAs(powerGeneral(-(1.0 + 0x1p-40), 0x1p53 - 1), -INFINITY, -(1.0 + 0x1p-40), 0x1p53 - 1);
    expectSameAs(powerGeneral(10.0, -330.5), 0.0, 10.0, -330.5);
    // -2^40 - 1 is an exact odd integer, so the underflow keeps the sign as -0.
    expectSameAs(powerGeneral(-10.0, -0x1p40 - 1), -0.0, -10.0, -0x1p40 - 1);
    // 2^-430 to 2.5 is 2^-1075, and 2^-428 to 2.5 is 2^-1070.
    expectSameAs(powerGeneral(0x1p-430, 2.5), 0.0, 0x1p-430, 2.5);  // 2^-1075 exactly: a tie, to even
    expectSameAs(powerGeneral(0x1p-428, 2.5), 0x1p-1070, 0x1p-428, 2.5);
}

TEST(Power, HardNonIntegralPowersAreCorrectlyRounded) {
    std::vector<PowerCase> cases = {
        {2.0, 0.5}, {2.0, 1.5}, {0x1p-1074, 0.5}, {0x1p-1074, 0.999}, {DBL_MAX, 0.999},
        {DBL_MAX, 1.0 + 0x1p-52}, {DBL_MIN, 1.0 + 0x1p-52}, {DBL_MIN, 1.0 - 0x1p-53},
        {0.5, 1074.5}, {0.5, 1073.5}, {0.5, 1022.5}, {2.0, 1023.5}, {2.0, 1023.99}, {2.0, -1074.5},
        {M_E, 709.7827128933839}, {M_E, 709.782712893384}, {M_E, -745.1332191019411}, {M_E, -745.13},
        {1.0 + 0x1p-52, 0.5}, {1.0 - 0x1p-53, 2.5}, {1.0 + 0x1p-52, 1e15 + 0.5}, {1.0 - 0x1p-53, -1e15 - 0.5},
        {10.0, 0.1}, {10.0, -0.1}, {1e300, 1.0 / 3}, {1e-300, -1.0 / 3}, {9.0, 1.5}, {27.0, 1.0 / 3},
        {-3.0, 0x1p31 + 1}, {-(1.0 + 0x1p-30), 0x1p31 + 1}, {-(1.0 - 0x1p-40), 0x1p50 + 1},
        {1.0 + 0x1p-40, 0x1p60}, {1.0 - 0x1p-40, -0x1p60}, {1.0 + 0x1p-52, 0x1p62},
    };
    // The neighbours of exact powers: x = m^2 near a square, to 1.5 and 2.5.
    for (double m : {3.0, 5.0, 7.0, 1.5, 1e10, 3e-100}) {
        // Each square and its two neighbouring doubles are taken to 1.5, 2.5 and -0.5, giving
        // results on or next to exact values.
        const double square = m * m;
        for (double x : {square, std::nextafter(square, 0.0), std::nextafter(square, INFINITY)}) {
            cases.push_back({x, 1.5});
            cases.push_back({x, 2.5});
            cases.push_back({x, -0.5});
        }
    }
    expectAllCorrectlyRounded(cases);
}

TEST(Power, RandomNonIntegralPowersAreCorrectlyRounded) {
    std::mt19937_64 random(1618);
    std::vector<PowerCase> cases;
    // The engine's arguments: z^2.5 on a sample of the grid 1.0001 + k * 1e-6.
    for (int k = 0; k < 2'000'000; k += 40) cases.push_back({1.0001 + k * 0.000001, 2.5});
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int trial = 0; trial < 150'000; ++trial) {
        double x;
        double y;
        switch (trial % 6) {
        case 5: {  // results near overflow and in the subnormal range
            x = randomDouble(random, -8, 8);
            // y = w / log(x) makes x^y = e^w. w in 700 to 710 straddles ln DBL_MAX (about 709.78),
            // and -746 to -700 reaches past ln 2^-1074 (about -744.4).
            const double w = trial % 12 == 5 ? std::uniform_real_distribution<double>(700.0, 710.0)(random)
                                             : std::uniform_real_distribution<double>(-746.0, -700.0)(random);
            y = w / std::log(x);
            break;
        }
        case 0:  // moderate bases and exponents
            x = randomDouble(random, -8, 8);
            y = 20.0 * unit(random);
            break;
        case 1:  // the whole range, results near overflow and underflow included
            x = randomDouble(random, -1074, 1023);
            y = std::ldexp(unit(random), std::uniform_int_distribution<int>(-20, 0)(random));
            break;
        case 2:  // bases next to 1 to large powers
            x = 1.0 + std::ldexp(unit(random), -std::uniform_int_distribution<int>(1, 52)(random));
            y = std::ldexp(unit(random), std::uniform_int_distribution<int>(0, 60)(random));
            break;
        case 3:  // subnormal and huge bases
            // Bit patterns below that of DBL_MIN are zero and the positive subnormals; zero is
            // dropped below.
            x = std::bit_cast<double>(random() % bits(DBL_MIN));
            y = std::uniform_real_distribution<double>(-0.95, 1.05)(random);
            break;
        default:  // negative bases to whole exponents beyond 2^31
            x = -(1.0 + std::ldexp(unit(random), -std::uniform_int_distribution<int>(20, 52)(random)));
            // Whole exponents up to 2^54 in magnitude, beyond int, both odd and even.
            y = std::trunc(std::ldexp(unit(random), std::uniform_int_distribution<int>(32, 54)(random)));
            break;
        }
        if (x == 0.0) continue;
        cases.push_back({x, y});
    }
    expectAllCorrectlyRounded(cases);
}

// Each against MPFR and the nearest double the search found. Where the fast
// stages cannot tell which way the power rounds (a miss of the powering
// without a rounding test, or a power on a half-way point), the rounding
// test must send it to the exact path: counted, so that no case passes by a
// lucky rounding of the fast one. A negative base gives the same with the
// sign of an odd power.
TEST(Power, HardPowersAreCorrectlyRoundedAndTheUndecidedOnesDecidedExactly) {
    int misses = 0;
    for (const HardPower& c : kHardPowers) {
        // A rise of the counter over this one call shows that the exact path ran.
        const unsigned long before = runtime::detail::exactPowerCalls();
        const double actual = powerGeneral(c.x, c.y);
        const bool exact = runtime::detail::exactPowerCalls() > before;
        const double reference = mpfrPower(c.x, c.y);
        // The stored nearest double must itself agree with MPFR, or the table and not the power is
        // off.
        EXPECT_EQ(bits(reference), bits(c.nearest)) << std::hexfloat << c.x << " ^ " << c.y;
        if (bits(actual) != bits(c.nearest) && ++misses <= 10)
            ADD_FAILURE() << std::hexfloat << c.x << " ^ " << c.y << " gives " << actual << ", not " << c.nearest;
        // Every case other than Near must have reached the exact path, so a lucky fast result
        // cannot pass.
        if (c.nearness != Nearness::Near) {
            EXPECT_TRUE(exact) << std::hexfloat << c.x << " ^ " << c.y << " decided by a fast stage";
        }
        // For whole y the negated base is checked too; fmod of an odd double by 2 is ±1, never 0.
        const bool odd = std::trunc(c.y) == c.y && std::fmod(c.y, 2.0) != 0.0;
        if (std::trunc(c.y) == c.y)
            expectSameAs(powerGeneral(-c.x, c.y), odd ? -c.nearest : c.nearest, -c.x, c.y);
    }
    EXPECT_EQ(misses, 0) << "of " << std::size(kHardPowers);
}

// Powers far from any half-way point, exact ones among them, are decided by
// the fast stages, the exact path untouched: the counter above counts
// nothing else. (10^23 and 7^19 would not do: both lie on half-way points.)
TEST(Power, PowersFarFromAHalfWayPointStayOnTheFastPath) {
    // 10^22 and 7^18 are exact doubles, and the others lie far from midpoints.
    const PowerCase cases[] = {{1.5, 3.0},   {0.75, -7.0}, {1.1, 100.0}, {1.0001, 400.0}, {0.9, 2147483648.0},
                               {1.5, 2.5},   {3.0, 0.3},   {1.2, -0.7},  {10.0, 22.0},   {7.0, 18.0}};
    for (const PowerCase& c : cases) {
        const unsigned long before = runtime::detail::exactPowerCalls();
        expectSameAs(powerGeneral(c.x, c.y), mpfrPower(c.x, c.y), c.x, c.y);
        // An unchanged counter shows the exact path was not taken.
        EXPECT_EQ(runtime::detail::exactPowerCalls(), before) << c.x << " ^ " << c.y;
    }
}

}  // namespace
