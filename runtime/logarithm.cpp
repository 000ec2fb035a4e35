#include "runtime/logarithm.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "runtime/log_core.h"

namespace runtime {
namespace {

// Relative error bounds of the two double-double logarithms. The quick one
// is off by at most 2^-68.8 in 10^7 points measured against MPFR (its
// t^3 term, computed in double, is at most 2^-17 of the result, which alone
// allows about 2^-68.6); 2^-66 is used. The slower one: 2^-77.2 at worst in
// 10^7 points; 2^-72 is used. On the grid 1.0001 + k * 1e-6 rounding
// hi + lo +- bound leaves about 200 arguments in 10^6 undecided for the
// quick one, 5 in 10^6 for the slower, which go to MPFR.
using detail::kQuickBound;
constexpr double kRelativeBound = 0x1p-72;

// The double nearest to hi + lo when every value within bound * |hi| of it
// rounds to the same one; NaN when undecided.
[[gnu::always_inline]] inline double decided(detail::DoubleDouble r, double relativeBound) {
    const double bound = relativeBound * std::fabs(r.hi);
    const double up = r.hi + (r.lo + bound);
    const double down = r.hi + (r.lo - bound);
    return up == down ? up : std::numeric_limits<double>::quiet_NaN();
}

// The rare logarithm that lies too near the middle between two doubles for
// the fast path to tell which one is nearer: MPFR's correctly rounded one.
double logarithmExact(double x) {
    mpfr_t v;
    mpfr_init2(v, 53);
    mpfr_set_d(v, x, MPFR_RNDN);  // exact: 53 bits hold any double
    mpfr_log(v, v, MPFR_RNDN);
    const double result = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    // MPFR keeps constants (log 2) and pools per thread, which a worker
    // thread would never give back: free them, the call being rare.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    return result;
}

// The hot path's call to this keeps it small: no registers to save for
// the slow paths.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(INTEGRALI_SANITIZED)
__attribute__((target_clones("fma", "default")))
#endif
[[gnu::noinline, gnu::cold]] double logarithmUndecided(double x) {
    const double fast = decided(detail::logFast(x), kRelativeBound);
    if (fast == fast) return fast;
    return logarithmExact(x);
}

[[gnu::always_inline]] inline double logarithmOf(double x) {
    if (!(x > 0.0) || x == HUGE_VAL) {
        if (x == 0.0) return -HUGE_VAL;
        if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
        return x + x;  // NaN or +infinity
    }
    if (x == 1.0) return 0.0;
    const double quick = decided(detail::logQuick(x), kQuickBound);
    if (quick == quick) [[likely]]
        return quick;
    return logarithmUndecided(x);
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
