/*
 * Checks that each formula's fast integrand and its diagnose agree on when a point fails, over
 * random and special points. It then checks that diagnose names the first operation to fail in
 * evaluation order, and how zero to the power zero comes out. Only the engine's formula table and
 * its templated integrand and diagnose are used.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/formulas.h"
#include "engine/integrands.h"

namespace {

using engine::Exponents;
using runtime::Fault;

// Agreement runs both ways: a non-finite value must come with a fault, and a fault with a
// non-finite value.
void expectFailureIffNonFinite(const engine::Formula& formula, double z, const Exponents& e) {
    const double v = formula.integrand(z, e);
    const Fault f = formula.diagnose(z, e);
    EXPECT_EQ(!std::isfinite(v), f != Fault::None)
        << "formula " << formula.number << " z=" << z << " n=" << e.n << " m=" << e.m;
}

// The hot form signals a failure by a non-finite value; diagnose names it.
// Both must agree everywhere, on ordinary and on extreme points.
TEST(Integrands, NonFiniteValueExactlyWhenAnOperationFails) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> exponent(-400, 400);
    std::uniform_int_distribution<int> bits(-1100, 1100);
    std::uniform_real_distribution<double> mantissa(0.5, 1);
    const double special[] = {0.0, 1.0, -1.0, 1e-320, -1e-320, 2.56e305, 1e306, 0x1p512,
                              -0x1p512, -0x1p26, -0x1p27, -6e7, 1e308, -1e308};
    for (int i = 0; i < 20000; ++i) {
        // The first 14 passes take the special points in turn. After that, z is a mantissa in
        // [0.5, 1) scaled by 2^k for k in [-1100, 1100] with a random sign, so it reaches
        // subnormal and very large values.
        double z = i < 14 ? special[i] : std::ldexp(mantissa(rng), bits(rng)) * (rng() & 1 ? 1 : -1);
        // ldexp with a large k overflows to infinity, and such points are skipped.
        if (!std::isfinite(z)) continue;
        // Two passes in three round n to a whole number and four in five round m, which lies
        // within ±40. The rest keep fractional exponents, so fractional powers of negative bases
        // also get tested.
        Exponents e{i % 3 ? std::round(exponent(rng)) : exponent(rng),
                    i % 5 ? std::round(exponent(rng) / 10) : exponent(rng) / 10};
        for (const engine::Formula& formula : engine::formulas()) expectFailureIffNonFinite(formula, z, e);
    }
}

TEST(Integrands, FirstFailingOperationIsNamed) {
    EXPECT_EQ(engine::diagnose<1>(0.0, {}), Fault::DivisionByZero);
    EXPECT_EQ(engine::diagnose<1>(1e-320, {}), Fault::Overflow);
    EXPECT_EQ(engine::diagnose<3>(-1, {1e6, 0}), Fault::LogOfNegative);  // log before power
    EXPECT_EQ(engine::diagnose<4>(0.5, {1e6, 0.5}), Fault::NegativeToFraction);
    EXPECT_EQ(engine::diagnose<4>(0.5, {-2000, 0.5}), Fault::Overflow);  // z^n before (ln z)^m
    EXPECT_EQ(engine::diagnose<4>(1.0, {0, -1}), Fault::ZeroToNegative);
    EXPECT_EQ(engine::diagnose<5>(0.0, {}), Fault::LogOfZero);
    EXPECT_EQ(engine::diagnose<5>(1.0, {}), Fault::DivisionByZero);
    EXPECT_EQ(engine::diagnose<5>(2.56e305, {}), Fault::Overflow);
    EXPECT_EQ(engine::diagnose<6>(-0x1p512, {}), Fault::Overflow);  // z^2 before the log
    // At -2^27 the sum of z and the root is expected to cancel to 0. Just above -2^26 it must
    // still give no fault.
    EXPECT_EQ(engine::diagnose<6>(-0x1p27, {}), Fault::LogOfZero);
    EXPECT_EQ(engine::diagnose<6>(-0x1p26 + 1, {}), Fault::None);
    EXPECT_EQ(engine::diagnose<7>(1.0, {}), Fault::DivisionByZero);
    EXPECT_EQ(engine::diagnose<7>(-1.0, {}), Fault::LogOfNegative);
    EXPECT_EQ(engine::diagnose<8>(-1.0, {}), Fault::LogOfNegative);
}

// At z = 1, ln z is 0, so (ln z)^0 with n = 0 has to give 1 rather than a failure.
TEST(Integrands, ZeroToTheZeroIsOne) {
    EXPECT_EQ(engine::integrand<4>(1.0, {0, 0}), 1.0);
    EXPECT_EQ(engine::integrand<6>(0.0, {}), 0.0);
}

}  // namespace
