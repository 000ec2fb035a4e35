// The numeric core without a window: numbers in, numbers or a failure out,
// and its choice between the plain loop and the parallel engine.
#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "engine/core.h"
#include "engine/formulas.h"

namespace {

using engine::Inputs;
using engine::Integration;
using engine::Reason;

struct FailureCase {
    int formula;
    Inputs inputs;
    Reason reason;
    std::int64_t pass;
    double z;
};

TEST(Integration, FailuresComeBackAsReasonPassAndPoint) {
    const FailureCase cases[] = {
        {2, {-1, 1}, Reason::LogOfNegative, 1, -1 + 0.0001},
        {5, {0.9999, 2}, Reason::DivisionByZero, 1, 1.0},
        // A counter that would climb to 2^34: no pass, nothing written.
        {1, {17179869183, 17179869185}, Reason::CounterStuck, 0, 0x1p34},
    };
    for (const FailureCase& c : cases) {
        engine::Numbers numbers{1, 2, 3, 4};
        Integration integration(c.formula, c.inputs, numbers);
        EXPECT_EQ(numbers.passo, engine::kPasso);
        EXPECT_EQ(numbers.somma, 0.0);
        EXPECT_EQ(integration.expectedPasses() == 0, c.pass == 0) << c.formula;
        const std::optional<engine::SumFailure> failure = integration.sum();
        ASSERT_TRUE(failure.has_value()) << c.formula;
        EXPECT_EQ(failure->reason, c.reason) << c.formula;
        EXPECT_EQ(failure->pass, c.pass) << c.formula;
        EXPECT_EQ(failure->z, c.z) << c.formula;
        if (c.pass == 0) {
            EXPECT_EQ(numbers.termine, 3);
            EXPECT_EQ(numbers.valore, 4);
        }
    }
}

TEST(Integration, NormalEndLeavesTheSumInTheNumbers) {
    engine::Numbers numbers;
    Integration integration(2, {1, 2}, numbers);
    EXPECT_FALSE(integration.sum().has_value());
    EXPECT_NEAR(numbers.somma, 2 * std::log(2.0) - 1, 1e-4);
    EXPECT_EQ(numbers.termine, numbers.valore * numbers.passo);
}

TEST(Integration, FormulaOutsideOneToEightIsRejected) {
    engine::Numbers numbers{1, 2, 3, 4};
    for (int formula : {0, 9, -1}) {
        EXPECT_THROW(Integration(formula, {1, 2}, numbers), std::invalid_argument);
        EXPECT_THROW(engine::inputsOf(formula), std::invalid_argument);
    }
    EXPECT_EQ(numbers.passo, 1);
}

// Whatever the threads, a short sum stays on the calling thread and a long
// one goes to the parallel engine, the only one that can be stopped.
TEST(Integration, LongSumsOfEveryFormulaRunInParallelAndStop) {
    for (int threads : {1, 2, tbb::this_task_arena::max_concurrency()}) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                  static_cast<std::size_t>(threads));
        for (const engine::Formula& formula : engine::formulas()) {
            engine::Numbers numbers;
            EXPECT_FALSE(Integration(formula.number, {1, 1.001, 2, 1}, numbers).parallel())
                << "formula " << formula.number << ", " << threads << " threads";

            // About 10^11 passes.
            Integration integration(formula.number, {1, 100001, 2, 1}, numbers);
            ASSERT_TRUE(integration.parallel()) << "formula " << formula.number << ", " << threads;
            const std::atomic<bool> stop{true};
            EXPECT_THROW(integration.sum({&stop, {}}), engine::Stopped) << formula.number;
            EXPECT_EQ(numbers.somma, 0.0);
        }
    }
}

}  // namespace
