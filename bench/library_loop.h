#pragma once
// The yardstick of the timing programs: the plain loop as the engine had it
// before its logarithm was correctly rounded, each pass in turn with the C
// library's log (and its pow for exponents neither whole nor 1/2). It is
// timed, never used for a result.

#include <cmath>

#include "engine/fixed_step_sum.h"
#include "engine/integrands.h"

namespace bench {

inline double libraryPower(double x, double y) {
    if (y == 2.0) return x * x;
    if (y == 0.5 && x > 0.0) return std::sqrt(x);
    if (y == std::trunc(y) && std::fabs(y) <= 0x1p31) return runtime::power(x, y);
    return std::pow(x, y);
}

template <int F>
double libraryIntegrand(double z, const engine::Exponents& e) {
    if constexpr (F == 1) {
        return 1.0 / z;
    } else if constexpr (F == 6) {
        const double c = libraryPower(libraryPower(z, 2.0) + 1.0, 0.5);
        return std::log(z + c);
    } else {
        const double l = std::log(z);
        if constexpr (F == 2) return l;
        if constexpr (F == 3) return libraryPower(z, e.n) * l;
        if constexpr (F == 4) return std::isfinite(l) ? libraryPower(z, e.n) * libraryPower(l, e.m) : l;
        if constexpr (F == 5) {
            const double p = z * l;
            return std::isfinite(p) ? 1.0 / p : NAN;
        }
        if constexpr (F == 7) return l / (1.0 - z);
        if constexpr (F == 8) return l / (1.0 + z);
    }
}

// somma over [start, end], pass by pass; stops at the first failure.
template <int F>
[[gnu::noinline]] double libraryLoop(double start, double end, const engine::Exponents& e,
                                     std::int64_t& passes) {
    double somma = 0.0;
    passes = 0;
    for (double z = start; z <= end; z += engine::kPasso) {
        ++passes;
        const double valore = libraryIntegrand<F>(z, e);
        if (!std::isfinite(valore)) [[unlikely]]
            break;
        const double termine = valore * engine::kPasso;
        somma = termine + somma;
        if (!std::isfinite(somma)) [[unlikely]]
            break;
    }
    return somma;
}

using LibraryLoop = double (*)(double, double, const engine::Exponents&, std::int64_t&);

inline LibraryLoop libraryLoop(int formula) {
    static constexpr LibraryLoop loops[] = {&libraryLoop<1>, &libraryLoop<2>, &libraryLoop<3>,
                                            &libraryLoop<4>, &libraryLoop<5>, &libraryLoop<6>,
                                            &libraryLoop<7>, &libraryLoop<8>};
    return loops[formula - 1];
}

}  // namespace bench
