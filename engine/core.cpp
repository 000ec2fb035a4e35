#include "engine/core.h"

#include <algorithm>

#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "engine/counter_plan.h"
#include "engine/formulas.h"

namespace engine {

namespace {

// Each thread's share of a sum must outweigh handing it over. With this, a
// formula of about 4 ns a pass goes parallel from 2^17 passes on 8 threads,
// near where the pipeline starts to beat the plain loop (parallel_bench
// --short); the cheapest, whose plain loop is fast too, later.
constexpr double kHandOffNs = 64'000;

// The threads the parallel engine would really run on here.
int threadsAvailable() {
    const auto limit = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    return std::max(1, std::min(tbb::this_task_arena::max_concurrency(), static_cast<int>(limit)));
}

// The one place that tells a long sum from a short one.
bool worthThreads(std::int64_t passes, const Formula& formula) {
    return static_cast<double>(passes) * formula.nsPerPass > kHandOffNs * threadsAvailable();
}

// A counter below 2^34 that must climb to it would stick there short of z2,
// some 10^16 passes later: such a calculation fails before its first pass.
// (A counter that starts stuck makes its one pass first, as ever.)
bool climbsToTheLimit(double start, double end) {
    return start >= kCounterBottom && start < kCounterTop && end >= kCounterTop;
}

}  // namespace

std::span<const Input> inputsOf(int number) { return formula(number).inputs; }

Integration::Integration(int number, const Inputs& inputs, Numbers& numbers)
    : formula_(&formula(number)), numbers_(&numbers), inputs_(inputs),
      start_(inputs.z1 + kOffset) {
    numbers.passo = kPasso;
    numbers.somma = +0.0;
    if (climbsToTheLimit(start_, inputs.z2)) return;
    plan_ = std::make_shared<const CounterPlan>(planCounter(start_, inputs.z2));
    passes_ = plan_->passes;
    parallel_ = worthThreads(passes_, *formula_);
}

std::optional<SumFailure> Integration::sum() { return sum(SumControl{}); }

std::optional<SumFailure> Integration::sum(const SumControl& control) {
    if (!plan_) return SumFailure{Reason::CounterStuck, 0, kCounterTop};
    const Exponents e{inputs_.n, inputs_.m};
    const SumOutcome outcome = parallel_ ? formula_->parallel(*plan_, e, *numbers_, control)
                                         : formula_->sequential(start_, inputs_.z2, e, *numbers_);
    return outcome.failure;
}

}  // namespace engine
