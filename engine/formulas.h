#pragma once
// The eight formulas, one row each: the one place that goes from a formula's
// number to its inputs, its integrand and its loops.

#include <span>

#include "engine/core.h"
#include "engine/counter_plan.h"
#include "engine/fixed_step_sum.h"
#include "engine/integrands.h"

namespace engine {

struct Formula {
    int number;
    std::span<const Input> inputs;  // in the order they are read
    // The integrand in its hot form, and its first failing operation.
    double (*integrand)(double z, const Exponents& e);
    runtime::Fault (*diagnose)(double z, const Exponents& e);
    // The plain loop, and the parallel engine over a planned counter.
    SumOutcome (*sequential)(double start, double end, const Exponents& e, Numbers& numbers);
    SumOutcome (*parallel)(const CounterPlan& plan, const Exponents& e, Numbers& numbers,
                           const SumControl& control);
    // The plain loop's time a pass, in nanoseconds, as parallel_bench
    // measures it: what tells a long sum from a short one.
    double nsPerPass;
};

std::span<const Formula> formulas();

// Throws std::invalid_argument unless 1 <= number <= 8.
const Formula& formula(int number);

}  // namespace engine
