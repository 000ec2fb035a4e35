#pragma once
// The vector loops of each processor level, each built in a file of its own
// (sum_kernels_v4.cpp, sum_kernels_v3.cpp, sum_kernels_base.cpp) from
// sum_lanes.inc; sum_kernels.cpp picks the level.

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

#define ENGINE_LEVEL(level)                                                                       \
    namespace level {                                                                             \
    void logarithms(const double* z, int n, double* out);                                        \
    UnitSums unitSums(const double* terms, int n, double scale);                                  \
    UnitSums reciprocalUnits(double first, double step, double unit, int n, double passo,         \
                             double scale, double* out);                                          \
    RoughSums roughSums(const double* terms, int n);                                              \
    template <int F>                                                                              \
    void integrands(const double* z, int n, const Exponents& e, double factor, double* out);      \
    template <int F>                                                                              \
    void counterTerms(double first, double step, double unit, int n, const Exponents& e,          \
                      double passo, double* out);                                                 \
    }
ENGINE_LEVEL(v4)
ENGINE_LEVEL(v3)
ENGINE_LEVEL(base)
#undef ENGINE_LEVEL

}  // namespace engine
