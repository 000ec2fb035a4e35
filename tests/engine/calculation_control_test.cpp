// A calculation's pass count known beforehand, and a long one stopped.
#include <atomic>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/fixed_step_sum.h"
#include "fake_window.h"

namespace {

// Texts of z1 and z2, handed both to the window and to strtod, so the prediction and the loop
// start from the same parsed numbers.
struct Limits {
    const char* z1;
    const char* z2;
};

class ExpectedPasses : public testing::TestWithParam<Limits> {};

TEST_P(ExpectedPasses, AreThePassesTheLoopMakes) {
    const Limits& l = GetParam();
    FakeWindow w(l.z1, l.z2);
    engine::Numbers numbers;
    // For Limits{"2","1"} the start 2.0001 lies above 1, so the prediction and the loop must both
    // give zero passes; for the stuck ranges both must count the pass the loop takes before it
    // stops.
    const engine::Calculation calculation(1, w, numbers);

    engine::Numbers plain{engine::kPasso, 0, 0, 0};
    const double start = std::strtod(l.z1, nullptr) + engine::kOffset;
    const auto outcome = engine::sumSequential<1>(start, std::strtod(l.z2, nullptr), {}, plain);
    EXPECT_EQ(calculation.expectedPasses(), outcome.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ExpectedPasses,
    testing::Values(Limits{"1", "2"}, Limits{"0", "1"}, Limits{"-2", "-1"},
                    Limits{"-.001", ".001"}, Limits{"2", "1"}, Limits{"0.02", "0.0201"},
                    Limits{"536870911.5", "536870912.5"},  // the step rounds to 2^-20 above 2^29
                    Limits{"8589934591.9", "8589934592.1"},
                    Limits{"17179869184", "17179869185"},     // stuck at 2^34 from the start
                    Limits{"-17179869185", "0"},              // stuck below -2^34
                    Limits{"100000000000000000000", "100000000000000000001"}));

// The callback sets the stop flag on its first call, so the parallel sum throws Stopped; the
// window then shows the seven blanks written before the reads, and somma stays 0.
TEST(CalculationControl, StoppedSumLeavesSevenBlanksAndSomma) {
    FakeWindow w("1", "100001");
    engine::Numbers numbers;
    engine::Calculation calculation(2, w, numbers);
    // About 10^11 passes: the counter's real step is 10^-6 rounded at its magnitude.
    EXPECT_NEAR(static_cast<double>(calculation.expectedPasses()), 1e11, 1e9);

    std::atomic<bool> stop{false};
    engine::SumControl control{&stop, [&](std::int64_t) { stop = true; }};
    EXPECT_THROW(calculation.sum(control), engine::Stopped);
    EXPECT_EQ(w.result, "       ");
    EXPECT_EQ(numbers.somma, 0.0);
}

}  // namespace
