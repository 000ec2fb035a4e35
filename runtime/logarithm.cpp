#include "runtime/logarithm.h"

#include <cmath>
#include <limits>

#include "runtime/error_bounds.h"
#include "runtime/exact.h"
#include "runtime/fma_variants.h"
#include "runtime/log_core.h"

namespace runtime {
namespace {

// The double nearest to hi + lo when every value within bound * |hi| of it
// rounds to the same one; NaN when undecided.
[[gnu::always_inline]] inline double decided(detail::DoubleDouble r, double relativeBound) {
    const detail::Bracket<double> b = detail::bracket(r, relativeBound);
    return b.up == b.down ? b.up : std::numeric_limits<double>::quiet_NaN();
}

// The rare logarithm that lies too near the middle between two doubles for
// the quick stage to tell which one is nearer: the slower one, then MPFR.
RUNTIME_COLD_FMA_VARIANTS double logarithmUndecided(double x) {
    const double fast = decided(detail::logFast(x), detail::kFastLogBound);
    if (fast == fast) return fast;
    return detail::exactLogarithm(x);
}

[[gnu::always_inline]] inline double logarithmOf(double x) {
    if (!(x > 0.0) || x == HUGE_VAL) {
        if (x == 0.0) return -HUGE_VAL;
        if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
        return x + x;  // NaN or +infinity
    }
    if (x == 1.0) return 0.0;
    const double quick = decided(detail::logQuick(x), detail::kQuickLogBound);
    if (quick == quick) [[likely]]
        return quick;
    return logarithmUndecided(x);
}

}  // namespace

RUNTIME_FMA_VARIANTS double logarithm(double x) { return logarithmOf(x); }

}  // namespace runtime
