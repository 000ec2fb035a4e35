#include "runtime/logarithm.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "runtime/log_core.h"

namespace runtime {
namespace {

// The fast path's relative error, measured against MPFR over tens of
// millions of points, stays below 2^-76 (2^-77.? at worst seen); the bound
// used is 2^-72, sixteen times that.
constexpr double kRelativeBound = 0x1p-72;

// The rare logarithm that lies too near the middle between two doubles for
// the fast path to tell which one is nearer: MPFR's correctly rounded one.
double logarithmExact(double x) {
    mpfr_t v;
    mpfr_init2(v, 53);
    mpfr_set_d(v, x, MPFR_RNDN);  // exact: 53 bits hold any double
    mpfr_log(v, v, MPFR_RNDN);
    const double result = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    return result;
}

[[gnu::always_inline]] inline double logarithmOf(double x) {
    if (!(x > 0.0) || x == HUGE_VAL) {
        if (x == 0.0) return -HUGE_VAL;
        if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
        return x + x;  // NaN or +infinity
    }
    if (x == 1.0) return 0.0;
    const detail::DoubleDouble r = detail::logFast(x);
    const double bound = kRelativeBound * std::fabs(r.hi);
    const double up = r.hi + (r.lo + bound);
    const double down = r.hi + (r.lo - bound);
    if (up == down) return up;
    return logarithmExact(x);
}

}  // namespace

// As powerGeneral: the real fused multiply-add where the processor has one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#if defined(INTEGRALI_SANITIZED)
namespace {
[[gnu::target("fma")]] double logarithmWithFma(double x) { return logarithmOf(x); }
double logarithmWithoutFma(double x) { return logarithmOf(x); }
}  // namespace

double logarithm(double x) {
    static const auto chosen = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") ? &logarithmWithFma : &logarithmWithoutFma;
    }();
    return chosen(x);
}
#else
__attribute__((target_clones("fma", "default")))
double logarithm(double x) { return logarithmOf(x); }
#endif
#else
double logarithm(double x) { return logarithmOf(x); }
#endif

}  // namespace runtime
