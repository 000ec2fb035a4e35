#include <cmath>

#include <gtest/gtest.h>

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

}  // namespace
