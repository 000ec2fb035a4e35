/*
 * Holds the vector-loop table for the widest processor level this machine has, and the out-of-line
 * scalar integrands that the per-level loops call for tails and undecided lanes. kernels(Level)
 * indexes a table ordered like Level, and kernels() fixes the choice on its first call.
 */
#include "engine/sum_kernels.h"

#include "engine/sum_levels.h"

// Picks the table of the vector loops: the widest level the processor has.

namespace engine {

template <int F>
double scalarIntegrand(double z, const Exponents& e) {
    return integrand<F>(z, e);
}

template <int F>
double scalarWithPowers(double z, double l, const Exponents& e) {
    return withPowers<F>(z, l, e);
}

// Only formulas 1 to 8 get an integrand, and only 3 and 4 get withPowers.
template double scalarIntegrand<1>(double, const Exponents&);
template double scalarIntegrand<2>(double, const Exponents&);
template double scalarIntegrand<3>(double, const Exponents&);
template double scalarIntegrand<4>(double, const Exponents&);
template double scalarIntegrand<5>(double, const Exponents&);
template double scalarIntegrand<6>(double, const Exponents&);
template double scalarIntegrand<7>(double, const Exponents&);
template double scalarIntegrand<8>(double, const Exponents&);
template double scalarWithPowers<3>(double, double, const Exponents&);
template double scalarWithPowers<4>(double, double, const Exponents&);

const Kernels& kernels(Level at) {
    // In the order of Level.
    static constexpr const Kernels* kTables[] = {&v4::kernels, &v3::kernels, &base::kernels};
    return *kTables[static_cast<int>(at)];
}

const Kernels& kernels() {
    // Initialised once, on the first call, even when several threads make it together.
    static const Kernels& chosen = kernels(level());
    return chosen;
}

}  // namespace engine
