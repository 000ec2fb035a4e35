#pragma once
// The vector loops of each processor level, each built in a file of its own
// (sum_kernels_v4.cpp, sum_kernels_v3.cpp, sum_kernels_base.cpp) from
// sum_lanes.inc; sum_kernels.cpp picks the level's table.

#include "engine/integrands.h"
#include "engine/sum_kernels.h"

namespace engine {

// integrand<F> and withPowers<F>, for the loops' tails and the lanes they
// leave to the scalar functions: built with the rest of the engine, for
// every processor, and called rather than inlined there.
template <int F>
double scalarIntegrand(double z, const Exponents& e);
template <int F>
double scalarWithPowers(double z, double l, const Exponents& e);

namespace v4 {
extern const Kernels kernels;
}
namespace v3 {
extern const Kernels kernels;
}
namespace base {
extern const Kernels kernels;
}

}  // namespace engine
