#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "counter_points.h"
#include "engine/fixed_step_sum.h"
#include "engine/formulas.h"

namespace {

using engine::kOffset;
using engine::kPasso;

engine::SumOutcome sum(int formula, double start, double end, engine::Numbers& numbers) {
    numbers.passo = kPasso;
    numbers.somma = 0;
    return engine::formula(formula).sequential(start, end, {}, numbers);
}

TEST(FixedStepSum, ConstantsHaveTheirBitPatterns) {
    EXPECT_EQ(kPasso, 1e-6);
    EXPECT_EQ(kOffset, 1e-4);
}

TEST(FixedStepSum, PassCountsFollowTheRepeatedAddition) {
    engine::Numbers numbers;
    EXPECT_EQ(sum(2, 1 + kOffset, 2, numbers).passes, 999'901);
    EXPECT_EQ(sum(7, 0 + kOffset, 1, numbers).passes, 999'900);
    EXPECT_EQ(sum(1, 2, 1, numbers).passes, 0);
    EXPECT_EQ(sum(1, 1, 1, numbers).passes, 1);
}

TEST(FixedStepSum, CounterIsAdvancedByRepeatedAdditionNotByMultiplication) {
    // From 0.5 the counter steps over 1: its point next above 1 lies about
    // 1.4e-11 above it, which start + k * step would not give.
    engine::Numbers numbers;
    const double start = 0.5 + kOffset;
    double z = start;
    std::int64_t k = 0;
    while (z < 1) z += kPasso, ++k;
    EXPECT_GT(z - 1, 1e-11);
    EXPECT_LT(z - 1, 2e-11);
    const auto out = sum(1, start, z, numbers);
    EXPECT_EQ(out.passes, k + 1);
    EXPECT_EQ(numbers.valore, 1.0 / z);
}

TEST(FixedStepSum, CounterStuckAfterClimbingTo2p34) {
    engine::Numbers numbers;
    const double start = 0x1p34 - 5 * 0x1p-19;
    const auto out = sum(1, start, 0x1p34 + 1, numbers);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->reason, engine::Reason::CounterStuck);
    EXPECT_EQ(out.failure->pass, 6);
    EXPECT_EQ(out.failure->z, 0x1p34);
    EXPECT_EQ(out.passes, 6);

    // Just short of 2^34 the loop ends normally.
    EXPECT_FALSE(sum(1, start, 0x1p34 - 0x1p-19, numbers).failure.has_value());
}

TEST(FixedStepSum, CounterMovesExactlyBetweenMinus2p34And2p34) {
    for (double z : {-0x1p34, -0x1p34 + 0x1p-19, 0x1p34 - 0x1p-19, 0x1p33, -0x1p33, 0.0})
        EXPECT_NE(z + kPasso, z) << z;
    for (double z : {0x1p34, 0x1p40, -0x1p34 - 0x1p-18, -0x1p40})
        EXPECT_EQ(z + kPasso, z) << z;
}

TEST(FixedStepSum, StartAtMinus2p34StillMoves) {
    engine::Numbers numbers;
    const auto out = sum(1, -0x1p34, -0x1p34 + 4 * 0x1p-19, numbers);
    EXPECT_FALSE(out.failure.has_value());
    EXPECT_EQ(out.passes, 5);
}

// The plain loop works its integrand values out a block of passes ahead and
// moves the counter for the next block beside the passes. Here each pass is
// taken alone, as the loop is defined, with the scalar integrand.
struct Passes {
    engine::Numbers numbers;
    engine::SumOutcome outcome;
};

Passes passByPass(int number, double start, double end, const engine::Exponents& e) {
    const engine::Formula& f = engine::formula(number);
    Passes out{{kPasso, 0.0, -7.5, 3.25}, {}};
    engine::Numbers& n = out.numbers;
    auto fail = [&](engine::Reason reason, double z) {
        out.outcome.failure = engine::SumFailure{reason, out.outcome.passes, z};
        return out;
    };
    for (double z = start; z <= end; z += kPasso) {
        ++out.outcome.passes;
        const double v = f.integrand(z, e);
        if (!std::isfinite(v)) return fail(engine::reasonOf(f.diagnose(z, e)), z);
        n.valore = v;
        n.termine = n.valore * n.passo;
        n.somma = n.termine + n.somma;
        if (!std::isfinite(n.somma)) return fail(engine::Reason::Overflow, z);
        if (z + kPasso == z) return fail(engine::Reason::CounterStuck, z);
    }
    return out;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Returns how the passes taken alone ended.
std::optional<engine::Reason> expectAsPassByPass(int number, double start, double end,
                                                 const engine::Exponents& e = {3, 2}) {
    const Passes want = passByPass(number, start, end, e);
    engine::Numbers got{kPasso, 0.0, -7.5, 3.25};
    const engine::SumOutcome out = engine::formula(number).sequential(start, end, e, got);
    std::ostringstream what;
    what << "formula " << number << " from " << std::hexfloat << start << " to " << end
         << std::defaultfloat << " n=" << e.n << " m=" << e.m;
    EXPECT_EQ(out.passes, want.outcome.passes) << what.str();
    EXPECT_TRUE(sameBits(got.somma, want.numbers.somma)) << what.str();
    EXPECT_TRUE(sameBits(got.termine, want.numbers.termine)) << what.str();
    EXPECT_TRUE(sameBits(got.valore, want.numbers.valore)) << what.str();
    EXPECT_EQ(out.failure.has_value(), want.outcome.failure.has_value()) << what.str();
    if (!out.failure || !want.outcome.failure) return std::nullopt;
    EXPECT_EQ(out.failure->reason, want.outcome.failure->reason) << what.str();
    EXPECT_EQ(out.failure->pass, want.outcome.failure->pass) << what.str();
    EXPECT_TRUE(sameBits(out.failure->z, want.outcome.failure->z)) << what.str();
    return want.outcome.failure->reason;
}

// The counter after the given number of passes from start.
double counterAfter(double start, int passes) {
    double z = start;
    for (int i = 0; i < passes; ++i) z += kPasso;
    return z;
}

TEST(FixedStepSum, BlocksOfPassesGiveWhatPassByPassGives) {
    // Ends on either side of the block edges, and within one.
    for (int formula : {1, 2, 3, 6})
        for (int passes : {1, 2, 255, 256, 257, 511, 512, 513, 1000}) {
            const double start = 1 + kOffset;
            expectAsPassByPass(formula, start, counterAfter(start, passes - 1));
            expectAsPassByPass(formula, start, std::nextafter(counterAfter(start, passes - 1), 0.0));
        }
    // A division by zero at 1 (formulas 5 and 7; formula 4 raises 0 to -1)
    // at every place in a block.
    for (int passes : {0, 1, 254, 255, 256, 257, 600}) {
        const std::optional<double> start = engine::testing::startReaching(1.0, passes);
        ASSERT_TRUE(start) << passes;
        expectAsPassByPass(5, *start, 1.01);
        expectAsPassByPass(7, *start, 1.01);
        expectAsPassByPass(4, *start, 1.01, {2, -1});
    }
    // somma overflowing part way (after about 10^6 passes), and z^n doing so.
    EXPECT_EQ(expectAsPassByPass(4, 1e5, 1e5 + 3, {61.6, 0}), engine::Reason::Overflow);
    expectAsPassByPass(3, 2.5 - 0.0003, 2.6, {std::log(0x1.fffffffffffffp1023) / std::log(2.5), 0});
    // The counter stuck at 2^34 a few passes in, at a block edge, later.
    for (int before : {0, 1, 255, 256, 300})
        for (int formula : {1, 2})
            expectAsPassByPass(formula, 0x1p34 - before * 0x1p-19, 0x1p34 + 1);
    expectAsPassByPass(2, -0x1p34 - 1, -0x1p34);
}

TEST(FixedStepSum, RandomRangesGiveWhatPassByPassGives) {
    std::mt19937_64 rng(1214);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const double exponents[] = {0, 1, 2, 3, -1, 0.5, -2.5, 7, 0.25};
    for (int i = 0; i < 400; ++i) {
        const int formula = i % 8 + 1;
        const double start = uniform(-0.5, 1) * std::pow(10.0, uniform(-3, 3));
        const double length = std::pow(10.0, uniform(-5, -2));  // about 10 to 10^4 passes
        expectAsPassByPass(formula, start, start + length,
                           {exponents[rng() % 9], exponents[rng() % 9]});
    }
}

}  // namespace
