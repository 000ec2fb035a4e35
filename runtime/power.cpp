#include "runtime/power.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/error_bounds.h"
#include "runtime/exact.h"
#include "runtime/exponential.h"
#include "runtime/fma_variants.h"
#include "runtime/log_core.h"

namespace runtime {
namespace {

// The helpers are always inlined, so that each variant of powerGeneral gets
// its own fused multiply-adds.

// The steps binary powering takes for n: a squaring for each bit after the
// first, a product for each further bit that is set.
[[gnu::always_inline]] inline int poweringSteps(std::uint64_t n) {
    return static_cast<int>(std::bit_width(n)) - 1 + std::popcount(n) - 1;
}

// Up to this many steps binary powering is quicker than exp(y log x)
// (power_timing in bench/); beyond, the power goes that way.
constexpr int kMaxPoweringSteps = 8;

// Whether every power x^m, m <= n, that binary powering makes lies between
// 2^-256 and 2^256, as the double-double arithmetic needs (the low parts
// stay far from the subnormals), for a positive normal x: |x^m| lies
// between 2^(m e) and 2^(m (e + 1)), x = 2^e z, 1 <= z < 2.
[[gnu::always_inline]] inline bool poweringStaysInRange(double x, std::uint64_t n) {
    const auto e = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(x) >> 52) - 1023;
    // -e for e < 0, e + 1 otherwise, without a branch on the base: half of
    // a typical range lies on either side of 1.
    const auto span = static_cast<std::uint64_t>((e ^ (e >> 63)) + 1);
    return n * span <= 256;
}

// x^y = exp(y l) for a positive finite x, a finite non-zero y and l = log x
// within logBound of it, relative: the exact power rounded to nearest, or
// undecided() when it lies too near a tie to tell.
//
// Error (u = 2^-53). l = log x (1 + el), |el| <= logBound (lambda).
// w = RN(y l.hi) + RN(fma remainder + RN(y l.lo)), its low part below
// 2.01u |w|: the product y l.lo and the sum add 3u^2 |w|, so w = y log x +
// dw, |dw| <= (lambda + 3u^2) |w|. The exponential turns dw into a relative
// error |dw| (1 + 2^-56) and adds its own E: value 2^exponent / x^y - 1 <=
// (lambda + 3u^2) |w| (1 + 2^-55) + E (1 + 2^-55). The bound below,
// (logBound |wh| + kExponentialBound) value.hi with its roundings, covers
// that (|w| <= |wh| (1 + 2.01u)): each constant lies above its derived bound
// by far more than 3u^2 and the slack. up and down are then RN of the two
// ends of an interval around the exact power (RN is monotone), so up ==
// down is its rounding, ties included. Scaling by 2^exponent is exact, or
// overflows exactly when the power rounds beyond DBL_MAX. In the subnormal
// branch h - n is exact and d lies within 2^-54 of the exact offset in
// units of 2^-1074.
template <class Undecided>
[[gnu::always_inline]] inline double powerFromLogarithm(double y, detail::DoubleDouble l, double logBound,
                                                       Undecided undecided) {
    const double wh = y * l.hi;
    // Beyond these the power rounds to infinity or to zero whatever the
    // error: e^709.79 > DBL_MAX + ulp/2, e^-745.14 < 2^-1075. Tested before
    // w is formed, which is NaN where y l overflows.
    if (std::fabs(wh) > 709.79) [[unlikely]] {
        if (wh > 709.79) return HUGE_VAL;
        if (wh < -745.14) return 0.0;
    }
    // y l as wh + its low part, unsummed: the exponential starts from wh.
    const detail::Exponential p = detail::exponential({wh, std::fma(y, l.hi, -wh) + y * l.lo});
    const double relativeBound = logBound * std::fabs(wh) + detail::kExponentialBound;
    const int e = p.exponent;
    // -1021 <= e <= 1000, one comparison: a normal power, scaled at once.
    if (static_cast<unsigned>(e + 1021) <= 2021u) [[likely]] {
        const detail::Bracket<double> b = detail::bracket(p.value, relativeBound);
        if (b.up != b.down) [[unlikely]]
            return undecided();
        // hi, the rounding of hi + lo, is then the power's (the test is
        // not waited for). Scaling it by a power of two is exact.
        return p.value.hi * std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
    }
    if (e > 1000) {
        const detail::Bracket<double> b = detail::bracket(p.value, relativeBound);
        if (b.up != b.down) return undecided();
        // Exact, or overflowing exactly when the power rounds beyond DBL_MAX.
        return p.value.hi * 0x1p1000 * std::bit_cast<double>(static_cast<std::uint64_t>(e - 1000 + 1023) << 52);
    }
    // A subnormal or the least normal: round in units of 2^-1074. The power
    // lies within the bound of h + l; it rounds to n when that whole interval
    // stays within half a unit of n.
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(e + 1074 + 1023) << 52);
    const double h = p.value.hi * scale;
    const double n = std::nearbyint(h);
    const double d = (h - n) + p.value.lo * scale;  // h - n is exact
    const double bound = relativeBound * p.value.hi;
    if (std::fabs(d) + 2.0 * bound * scale < 0.5 - 0x1p-40) return n * 0x1p-1074;
    return undecided();
}

// The rare power the quick logarithm leaves undecided: again with the more
// accurate one, then MPFR.
RUNTIME_COLD_FMA_VARIANTS double powerUndecided(double x, double y) {
    return powerFromLogarithm(y, detail::logFast(x), detail::kFastLogBound,
                              [x, y] { return detail::exactPower(x, y); });
}

// A whole power within its bound of a half-way point, or on one.
[[gnu::noinline, gnu::cold]] double powerExact(double x, double y, double powered) {
    return detail::exactWholePower(x, y, powered);
}

// x^y = exp(y log x) correctly rounded, for a positive finite x and a
// finite non-zero y.
[[gnu::always_inline]] inline double powerByLogarithm(double x, double y) {
    const detail::BoundedLog l = detail::logQuickBounded(x);
    return powerFromLogarithm(y, l.value, l.bound, [x, y] { return powerUndecided(x, y); });
}

// x^y for a whole y, n = |y| >= 2, correctly rounded by binary powering
// in double-double and its rounding test, for an x whose powers stay in range.
[[gnu::always_inline]] inline double poweredPower(double x, double y, std::uint64_t n) {
    detail::DoubleDouble p = detail::binaryPower(x, n, [](const detail::DoubleDouble&) {});
    if (y < 0.0) p = detail::reciprocal(p);
    const detail::Bracket<double> b = detail::bracket(p, detail::poweringBound(static_cast<double>(n)));
    if (b.up != b.down) [[unlikely]]
        return powerExact(x, y, p.hi);
    return p.hi;  // the rounding of hi + lo; the test is not waited for
}

// x^y correctly rounded for a positive finite x and a finite non-zero y: a
// whole y by binary powering where that takes few steps and stays in range,
// any other as exp(y log x), which costs about what eight steps do.
[[gnu::always_inline]] inline double powerOfPositive(double x, double y) {
    const double magnitudeOfY = std::fabs(y);
    // Beyond 256 the powers of every x but 1 leave the range of powering.
    if (std::trunc(y) == y && magnitudeOfY <= 256.0) {
        const auto n = static_cast<std::uint64_t>(magnitudeOfY);
        if (n == 1) return y > 0.0 ? x : 1.0 / x;  // the correctly rounded quotient
        if (poweringSteps(n) <= kMaxPoweringSteps && poweringStaysInRange(x, n)) return poweredPower(x, y, n);
    }
    return powerByLogarithm(x, y);
}

// The other operands: zero, infinite or NaN operands, a zero exponent, a
// base of 1 or -1 and a negative base to a non-integral power have pow's
// IEEE special values, all exact; a negative base to a whole power is the
// positive one, negative where the exponent is odd.
RUNTIME_FMA_VARIANTS [[gnu::noinline]] double powerOfOther(double x, double y) {
    if (x == 0.0 || !std::isfinite(x) || !std::isfinite(y) || y == 0.0 || std::fabs(x) == 1.0 ||
        (x < 0.0 && std::trunc(y) != y)) {
        return std::pow(x, y);
    }
    const double magnitude = powerOfPositive(-x, y);
    // Odd only below 2^53, every double from there on is even.
    const bool odd = std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0.0;
    return odd ? -magnitude : magnitude;
}

[[gnu::always_inline]] inline double powerOf(double x, double y) {
    // x in (0, DBL_MAX], y finite and not zero, told from the bits at once:
    // the usual operands. (x = 1 gives 1 there, exactly.)
    const auto xBits = std::bit_cast<std::uint64_t>(x);
    const auto yBits = std::bit_cast<std::uint64_t>(y);
    if (xBits - 1 < 0x7fefffffffffffffull && (yBits << 1) - 1 < 0xffdffffffffffffeull) [[likely]]
        return powerOfPositive(x, y);
    return powerOfOther(x, y);
}

}  // namespace

RUNTIME_FMA_VARIANTS double powerGeneral(double x, double y) { return powerOf(x, y); }

}  // namespace runtime
