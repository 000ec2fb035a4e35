#pragma once
// The counted loop spread over all cores, with the outcome of sumSequential
// bit for bit: the same somma, termine and valore, the same number of passes,
// and on a failure the same failing pass, point and reason.

#include "engine/engine.h"
#include "engine/fixed_step_sum.h"

namespace engine {

// Reports the passes done through control.progress now and then (from the
// calling thread) and throws Stopped soon after control.stop is raised.
SumOutcome sumParallel(int formula, double start, double end, const Exponents& e,
                       Numbers& numbers, const SumControl& control = {});

}  // namespace engine
