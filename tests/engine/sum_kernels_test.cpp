// The vector lanes of the logarithm and of the integrands built on it against
// the scalar functions, bit for bit, at every processor level this machine has.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/formulas.h"
#include "engine/integrands.h"
#include "engine/sum_kernels.h"
#include "hard_powers.h"
#include "levels_here.h"
#include "runtime/logarithm.h"

namespace {

using engine::Level;

std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Points where a lane could part from the scalar function: any bits, the
// neighbourhood of 1 (where the quick stage leaves most cases undecided), the
// grid of the usual sums, and every kind of argument it must hand back.
std::vector<double> logarithmPoints() {
    std::vector<double> z;
    std::mt19937_64 rng(7);
    for (int i = 0; i < 150000; ++i) z.push_back(std::bit_cast<double>(rng()));
    for (int k = -20000; k <= 20000; ++k) z.push_back(1.0 + k * 0x1p-52);
    std::uniform_real_distribution<double> near(-0x1p-8, 0x1p-8);
    for (int i = 0; i < 50000; ++i) z.push_back(1.0 + near(rng));
    for (int k = 0; k < 100000; ++k) z.push_back(1.0001 + k * 1e-6);
    for (int i = 0; i < 2000; ++i) z.push_back(std::bit_cast<double>(rng() >> 12));  // subnormal
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {0.0, -0.0, -1.0, -1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                     -std::numeric_limits<double>::quiet_NaN(), 0x1p-1022, std::nextafter(0x1p-1022, 0.0),
                     0x1p-1074, std::numeric_limits<double>::max(), 1.0, std::nextafter(1.0, 0.0),
                     std::nextafter(1.0, 2.0), 0x1.6ap-1, 0x1.6a09e667f3bcdp-1, 2.0, 0.5})
        z.push_back(x);
    return z;
}

TEST(LogarithmLanes, SameBitsAsTheScalarFunctionAtEveryLevel) {
    const std::vector<double> z = logarithmPoints();
    std::vector<double> want(z.size());
    for (std::size_t i = 0; i < z.size(); ++i) want[i] = runtime::logarithm(z[i]);
    for (Level level : levelsHere()) {
        // Every offset, so that each point meets every lane and the tail.
        for (int offset : {0, 1, 3, 5}) {
            const int n = static_cast<int>(z.size()) - offset;
            std::vector<double> got(z.size());
            engine::kernels(level).logarithms(z.data() + offset, n, got.data());
            int wrong = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(n) && wrong < 5; ++i) {
                const std::size_t at = i + static_cast<std::size_t>(offset);
                if (bitsOf(got[i]) != bitsOf(want[at])) {
                    ++wrong;
                    ADD_FAILURE() << nameOf(level) << " ln " << std::hexfloat << z[at] << " gave "
                                  << got[i] << " instead of " << want[at];
                }
            }
        }
    }
}

// Counter runs z_i = (first + i * step) * unit.
struct CounterRun {
    double first, step, unit;
    int n;
};

// Formula F's values by both vector kernels against the scalar integrand:
// over given z, in place, and over the counter's z as the parallel sum does.
template <int F>
void expectValuesAsTheScalarIntegrand(Level level, const CounterRun& r, const engine::Exponents& e,
                                      double factor) {
    const engine::Formula& f = engine::formula(F);
    std::vector<double> z(static_cast<std::size_t>(r.n));
    for (int i = 0; i < r.n; ++i) z[static_cast<std::size_t>(i)] = (r.first + i * r.step) * r.unit;
    std::vector<double> given = z;
    engine::kernels(level).integrands[F - 1](given.data(), r.n, e, factor, given.data());
    std::vector<double> counted(z.size());
    engine::kernels(level).counterTerms[F - 1](r.first, r.step, r.unit, r.n, e, factor, counted.data());
    int wrong = 0;
    for (std::size_t i = 0; i < z.size() && wrong < 3; ++i) {
        const double want = f.integrand(z[i], e) * factor;
        for (double got : {given[i], counted[i]}) {
            // Any NaN stands for a failure: its bits do not matter.
            if (bitsOf(got) != bitsOf(want) && !(std::isnan(got) && std::isnan(want))) {
                ++wrong;
                ADD_FAILURE() << nameOf(level) << " formula " << F << " n " << e.n << " m " << e.m
                              << " z " << std::hexfloat << z[i] << " gave " << got << " instead of "
                              << want;
            }
        }
    }
}

TEST(IntegrandLanes, SameBitsAsTheScalarIntegrand) {
    const CounterRun runs[] = {
        {0x1p20 - 3001, 1, 0x1p-20, 6003},           // lands on 1: formulas 5 and 7 fail there
        {-1000, 1, 0x1p-10, 3001},                    // negatives and 0
        {0x1p52 - 700, 1, 0x1p971, 1003},             // near the largest double: z ln z and z^2 overflow
        {-0x1p52 + 700, -1, 0x1p400, 1003},           // z^2 + 1 finite, z + its root 0
        {1, 3, 0x1p-1074, 999},                       // subnormal z
        {107374, 107374, 0x1p-30, 4096},               // the usual grid, ranges of the tests
        {0x1p40, 1, 0x1p-40, 4095},                   // many near-ties just above 1
        {0x1p33 - 12345, 7, 0x1p-19, 4097},
    };
    // Whole exponents of each sign, large enough to leave the range part
    // way; 1, -1, 2 and 1/2, which are single operations; others, which
    // the lanes leave to the scalar power; 0, where (ln z)^0 hides nothing.
    const engine::Exponents exponents[] = {{3, 2},  {-3, -2}, {40, 7},   {-41, 5}, {1, -1},
                                           {-1, 1}, {2, 0.5}, {2.5, 0.5}, {-1.5, 3}, {0, 0}};
    for (Level level : levelsHere())
        for (const CounterRun& r : runs) {
            for (double factor : {engine::kPasso, 1.0}) {
                expectValuesAsTheScalarIntegrand<1>(level, r, {}, factor);
                expectValuesAsTheScalarIntegrand<2>(level, r, {}, factor);
                expectValuesAsTheScalarIntegrand<5>(level, r, {}, factor);
                expectValuesAsTheScalarIntegrand<6>(level, r, {}, factor);
                expectValuesAsTheScalarIntegrand<7>(level, r, {}, factor);
                expectValuesAsTheScalarIntegrand<8>(level, r, {}, factor);
            }
            for (const engine::Exponents& e : exponents) {
                expectValuesAsTheScalarIntegrand<3>(level, r, e, engine::kPasso);
                expectValuesAsTheScalarIntegrand<4>(level, r, e, engine::kPasso);
            }
        }
}

// Whole powers near or on a half-way point, in the lanes of formulas 3 and 4
// at every level: the lanes' rounding test leaves each to the scalar power,
// which decides it exactly, so every lane has the nearest double's bits.
TEST(PowerLanes, HardWholePowersGiveTheNearestDoubleAtEveryLevel) {
    constexpr int kCopies = 19;  // full vectors of every width, and a tail
    int checked = 0;
    for (const HardPower& c : kHardPowers) {
        if (std::trunc(c.y) != c.y || std::fabs(c.y) > 0x1p31 || !(c.x > 0.0)) continue;
        ++checked;
        const double want = c.nearest * runtime::logarithm(c.x);
        const std::vector<double> z(kCopies, c.x);
        for (Level level : levelsHere())
            for (int f : {3, 4}) {
                std::vector<double> got(kCopies);
                engine::kernels(level).integrands[f - 1](z.data(), kCopies, {c.y, 1.0}, 1.0, got.data());
                for (double g : got)
                    ASSERT_EQ(bitsOf(g), bitsOf(want)) << nameOf(level) << " formula " << f << std::hexfloat
                                                       << " z " << c.x << " n " << c.y << " gave " << g
                                                       << " instead of " << want;
            }
    }
    EXPECT_GT(checked, 150);
}

}  // namespace
