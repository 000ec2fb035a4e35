#pragma once
// The eight integrands, each in its stated order of evaluation, every
// intermediate a double. The hot form returns a non-finite value exactly when
// some operation of the pass failed (every operand is finite, so a failure
// shows as inf or NaN); diagnose() then names the first failing operation.
// The logarithm and the powers are correctly rounded, as every other
// operation: the result depends on no library.

#include <cmath>
#include <limits>

#include "runtime/checked_math.h"
#include "runtime/logarithm.h"
#include "runtime/power.h"

namespace engine {

// The exponents a formula reads besides the limits (formulas 3 and 4).
struct Exponents {
    double n = 0;
    double m = 0;
};

// Formulas 3 and 4 once their logarithm l = ln z is known: the powers and
// the product. The vector kernels take the logarithm several at a time and
// finish each value here.
template <int F>
inline double withPowers(double z, double l, const Exponents& e) {
    if constexpr (F == 3) {
        const double p = runtime::power(z, e.n);
        return p * l;
    } else {
        static_assert(F == 4);
        // (ln z)^0 is 1 even for a failed logarithm: keep the failure visible.
        if (!std::isfinite(l)) return l;
        const double p = runtime::power(z, e.n);
        const double q = runtime::power(l, e.m);
        return p * q;
    }
}

template <int F>
inline double integrand(double z, const Exponents& e) {
    if constexpr (F == 1) {
        return 1.0 / z;
    } else if constexpr (F == 2) {
        return runtime::logarithm(z);
    } else if constexpr (F == 3 || F == 4) {
        return withPowers<F>(z, runtime::logarithm(z), e);
    } else if constexpr (F == 5) {
        const double l = runtime::logarithm(z);
        const double p = z * l;
        // 1 / inf would hide an overflow of the product.
        if (!std::isfinite(p)) return std::numeric_limits<double>::quiet_NaN();
        return 1.0 / p;
    } else if constexpr (F == 6) {
        const double a = runtime::power(z, 2.0);
        const double b = a + 1.0;
        const double c = runtime::power(b, 0.5);
        const double d = z + c;
        return runtime::logarithm(d);
    } else if constexpr (F == 7) {
        const double l = runtime::logarithm(z);
        const double d = 1.0 - z;
        return l / d;
    } else {
        static_assert(F == 8);
        const double l = runtime::logarithm(z);
        const double d = 1.0 + z;
        return l / d;
    }
}

// The first operation of the integrand at z that fails, or None.
template <int F>
runtime::Fault diagnose(double z, const Exponents& e) {
    using runtime::Fault;
    Fault f = Fault::None;
    auto failed = [&f](Fault g) { f = g; return g != Fault::None; };

    if constexpr (F == 1) {
        failed(runtime::divisionFault(z, 1.0 / z));
    } else if constexpr (F == 6) {
        const double a = runtime::power(z, 2.0);
        if (failed(runtime::powerFault(z, 2.0, a))) return f;
        const double b = a + 1.0;
        if (failed(runtime::resultFault(b))) return f;
        const double c = runtime::power(b, 0.5);
        if (failed(runtime::powerFault(b, 0.5, c))) return f;
        const double d = z + c;
        if (failed(runtime::resultFault(d))) return f;
        failed(runtime::logFault(d));
    } else {
        // Every other formula takes the logarithm of z first.
        if (failed(runtime::logFault(z))) return f;
        const double l = runtime::logarithm(z);
        if constexpr (F == 3 || F == 4) {
            const double p = runtime::power(z, e.n);
            if (failed(runtime::powerFault(z, e.n, p))) return f;
            double q = l;
            if constexpr (F == 4) {
                q = runtime::power(l, e.m);
                if (failed(runtime::powerFault(l, e.m, q))) return f;
            }
            failed(runtime::resultFault(p * q));
        } else if constexpr (F == 5) {
            const double p = z * l;
            if (failed(runtime::resultFault(p))) return f;
            failed(runtime::divisionFault(p, 1.0 / p));
        } else if constexpr (F == 7 || F == 8) {
            const double d = F == 7 ? 1.0 - z : 1.0 + z;
            if (failed(runtime::resultFault(d))) return f;
            failed(runtime::divisionFault(d, l / d));
        }
    }
    return f;
}

}  // namespace engine
