#pragma once
// The counted loop spread over all cores, with the outcome of sumSequential
// bit for bit: the same somma, termine and valore, the same number of passes,
// and on a failure the same failing pass, point and reason.

#include "engine/core.h"
#include "engine/counter_plan.h"
#include "engine/fixed_step_sum.h"

namespace engine {

// Formula F over the passes of plan (planCounter of the loop's start and
// end). Reports the passes done through control.progress now and then (from
// the calling thread) and throws Stopped soon after control.stop is raised.
// Built for F = 1 to 8; the formula table holds them.
template <int F>
SumOutcome sumParallel(const CounterPlan& plan, const Exponents& e, Numbers& numbers,
                       const SumControl& control);

}  // namespace engine
