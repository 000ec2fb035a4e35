#include "runtime/power.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/error_bounds.h"
#include "runtime/exact.h"
#include "runtime/exponential.h"
#include "runtime/fma_variants.h"
#include "runtime/log_core.h"

namespace runtime {
namespace {

// The helpers are always inlined, so that each variant of powerGeneral gets
// its own fused multiply-adds.

using detail::DoubleDouble;
using detail::multiply;

// (hi + lo) * 2^exponent, hi kept far from the ends of the double range so
// that the powering neither overflows nor loses lo to underflow.
struct Scaled {
    DoubleDouble value;
    std::int64_t exponent;
};

[[gnu::always_inline]] inline void rescale(Scaled& s) {
    if (s.value.hi >= 0x1p-256 && s.value.hi <= 0x1p256) return;
    int shift = 0;
    std::frexp(s.value.hi, &shift);
    s.value.hi = std::ldexp(s.value.hi, -shift);
    s.value.lo = std::ldexp(s.value.lo, -shift);
    s.exponent += shift;
}

[[gnu::always_inline]] inline Scaled multiply(const Scaled& a, const Scaled& b) {
    Scaled product{multiply(a.value, b.value), a.exponent + b.exponent};
    rescale(product);
    return product;
}

// The positive number (hi + lo) * 2^exponent rounded to the nearest double,
// ties to even, overflow to infinity and underflow to subnormals or zero.
[[gnu::always_inline]] inline double roundToDouble(Scaled s) {
    if (s.exponent == 0 && s.value.hi >= 0x1p-1000 && s.value.hi <= 0x1p1000) return s.value.hi;
    int shift = 0;
    const double hi = std::frexp(s.value.hi, &shift);  // hi in [0.5, 1)
    const double lo = std::ldexp(s.value.lo, -shift);
    const std::int64_t exponent = s.exponent + shift;
    if (exponent > 1024) return HUGE_VAL;
    if (exponent >= -1021) return std::ldexp(hi, static_cast<int>(exponent));
    // Below the normal range the grid is 2^-1074: hi alone, already rounded
    // to 53 bits, would round a second time, so round hi + lo in units of it.
    const std::int64_t scale = exponent + 1074;
    if (scale < -2) return 0.0;  // below a quarter of the least subnormal
    const double h = std::ldexp(hi, static_cast<int>(scale));
    const double l = std::ldexp(lo, static_cast<int>(scale));
    double units = std::floor(h);
    // The sign of (h - units - 0.5) + l is exact, and zero only at a true tie.
    const double aboveHalf = ((h - units) - 0.5) + l;
    if (aboveHalf > 0.0 || (aboveHalf == 0.0 && std::fmod(units, 2.0) != 0.0)) units += 1.0;
    return std::ldexp(units, -1074);
}

// |x|^n for a finite non-zero x and 0 < n <= 2^31, by binary powering in
// double-double: each step is accurate to about 2^-104, the whole to about
// 2^-98, so only a power lying that close to a half-way point between two
// doubles (and not exactly on it) may be misrounded.
[[gnu::always_inline]] inline Scaled powerOfMagnitude(double x, std::uint64_t n) {
    Scaled base{{std::fabs(x), 0.0}, 0};
    rescale(base);
    return detail::binaryPower(base, n, [](const Scaled&) {});
}

// y * log|x| carries the logarithm's relative error as an absolute one,
// |w| times its bound, which the exponential turns into a relative one and
// adds its own.

// |x|^y = exp(y l) for a finite x, |x| != 0 and != 1, a finite non-zero y
// and l = log|x| within logBound of it, relative: the exact power rounded
// to nearest, or NaN when it lies too near a tie to tell.
[[gnu::always_inline]] inline double powerFromLogarithm(double y, detail::DoubleDouble l, double logBound) {
    const double wh = y * l.hi;
    const detail::DoubleDouble w = detail::fastTwoSum(wh, std::fma(y, l.hi, -wh) + y * l.lo);
    // Beyond these the power rounds to infinity or to zero whatever the
    // error: e^709.79 > DBL_MAX + ulp/2, e^-745.14 < 2^-1075.
    if (w.hi > 709.79) return HUGE_VAL;
    if (w.hi < -745.14) return 0.0;
    const detail::Exponential p = detail::exponential(w);
    const double bound = (logBound * std::fabs(w.hi) + detail::kExponentialBound) * p.value.hi;
    if (p.exponent >= -1021) {
        const double up = p.value.hi + (p.value.lo + bound);
        const double down = p.value.hi + (p.value.lo - bound);
        if (up == down) {
            // Scaling the rounded value by a power of two is exact, or
            // overflows exactly when the exact power rounds beyond DBL_MAX.
            const int e = p.exponent;
            const int first = e > 1000 ? 1000 : e;
            return up * std::bit_cast<double>(static_cast<std::uint64_t>(first + 1023) << 52) *
                   std::bit_cast<double>(static_cast<std::uint64_t>(e - first + 1023) << 52);
        }
    } else {
        // A subnormal or the least normal: round in units of 2^-1074. The
        // power lies within the bound of h + l; it rounds to n when that
        // whole interval stays within half a unit of n.
        const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(p.exponent + 1074 + 1023) << 52);
        const double h = p.value.hi * scale;
        const double n = std::nearbyint(h);
        const double d = (h - n) + p.value.lo * scale;  // h - n is exact
        if (std::fabs(d) + 2.0 * bound * scale < 0.5 - 0x1p-40) return n * 0x1p-1074;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The rare power the quick logarithm leaves undecided: again with the more
// accurate one, then MPFR.
RUNTIME_COLD_FMA_VARIANTS double powerUndecided(double x, double y) {
    const double p = powerFromLogarithm(y, detail::logFast(std::fabs(x)), detail::kFastLogBound);
    if (p == p) return p;
    return detail::exactPower(std::fabs(x), y);
}

// |x|^y = exp(y log|x|) correctly rounded, for the operands above.
[[gnu::always_inline]] inline double powerByLogarithm(double x, double y) {
    const double p = powerFromLogarithm(y, detail::logQuick(std::fabs(x)), detail::kQuickLogBound);
    if (p == p) [[likely]]
        return p;
    return powerUndecided(x, y);
}

[[gnu::always_inline]] inline double powerOf(double x, double y) {
    if (y == 1.0) return x;
    if (y == -1.0) return 1.0 / x;  // the correctly rounded quotient
    // Zero, infinite or NaN operands, a zero exponent, a base of 1 or -1,
    // and a negative base to a non-integral power: pow's IEEE special values,
    // all exact.
    if (x == 0.0 || !std::isfinite(x) || !std::isfinite(y) || y == 0.0 || std::fabs(x) == 1.0 ||
        (x < 0.0 && std::trunc(y) != y)) {
        return std::pow(x, y);
    }
    if (!(std::fabs(y) <= 0x1p31) || std::trunc(y) != y) {
        const double magnitude = powerByLogarithm(x, y);
        if (x > 0.0) return magnitude;
        // A whole y here: odd only below 2^53, every double from there on is even.
        const bool odd = std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0;
        return odd ? -magnitude : magnitude;
    }
    const auto n = static_cast<std::int64_t>(y);
    const std::uint64_t magnitudeOfN = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    Scaled p = powerOfMagnitude(x, magnitudeOfN);
    if (n < 0) {
        p.value = detail::reciprocal(p.value);
        p.exponent = -p.exponent;
    }
    const double magnitude = roundToDouble(p);
    const bool negative = x < 0.0 && (magnitudeOfN & 1) != 0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

RUNTIME_FMA_VARIANTS double powerGeneral(double x, double y) { return powerOf(x, y); }

}  // namespace runtime
