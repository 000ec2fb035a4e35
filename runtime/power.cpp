#include "runtime/power.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/error_bounds.h"
#include "runtime/exact.h"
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

// 2^(j/64) as double-doubles (scripts/exponential_table.cpp).
constexpr detail::DoubleDouble kExp2Table[64] = {
    {0x1p+0, 0x0p+0},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.1429aaea92dep+0, -0x1.32fbf9af1369ep-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80dp-59},
    {0x1.486a2b5c13cdp+0, 0x1.3c1a3b69062fp-56},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.97d829fde4e5p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9c49182a3f09p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6bp-54},
    {0x1.f50765b6e454p+0, 0x1.9d3e12dd8a18bp-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
};

// The exponential of w = hi + lo, |w| < 746, as (value, exponent): value in
// [0.99, 2) within kExponentialBound of it, relative, times 2^exponent.
struct Exponential {
    detail::DoubleDouble value;
    int exponent;
};

[[gnu::always_inline]] inline Exponential exponential(detail::DoubleDouble w) {
    constexpr double kLn2By64Hi = 0x1.62e42fefa39efp-7;
    constexpr double kLn2By64Lo = 0x1.abc9e3b39803fp-62;
    constexpr double k64ByLn2 = 0x1.71547652b82fep+6;
    // w = k ln(2)/64 + r, |r| <= ln(2)/128 (a little more: k is rounded
    // from an inexact quotient).
    // Rounded to an integer by the shifter 1.5 * 2^52 (|w| 64/ln 2 < 2^17):
    // two additions where nearbyint would be a call.
    constexpr double kShifter = 0x1.8p52;
    const double k = (w.hi * k64ByLn2 + kShifter) - kShifter;
    const double kh = k * kLn2By64Hi;
    const double ke = std::fma(k, kLn2By64Hi, -kh);
    // w.hi - kh is exact: the two are within a factor of two of each other.
    const detail::DoubleDouble r = detail::fastTwoSum(w.hi - kh, (w.lo - ke) - k * kLn2By64Lo);
    // exp(r) = 1 + r + r^2/2 + r^3 (1/6 + r/24 + ... + r^5/8!): truncation
    // below 2^-85.
    const double rh = r.hi;
    const double r2 = rh * rh;
    const double r2e = std::fma(rh, rh, -r2) + 2.0 * rh * r.lo;
    const double rest = r2 * rh *
                        std::fma(r2, std::fma(rh, 1.0 / 40320, 1.0 / 5040) * r2 + std::fma(rh, 1.0 / 720, 1.0 / 120),
                                 std::fma(rh, 1.0 / 24, 1.0 / 6));
    const detail::DoubleDouble q = detail::fastTwoSum(rh, 0.5 * r2);
    const detail::DoubleDouble e = detail::fastTwoSum(1.0, q.hi);
    const detail::DoubleDouble expR = detail::fastTwoSum(e.hi, e.lo + (q.lo + (r.lo + (0.5 * r2e + rest))));
    const auto ki = static_cast<std::int64_t>(k);
    const detail::DoubleDouble value = detail::multiply(kExp2Table[ki & 63], expR);
    return {value, static_cast<int>(ki >> 6)};  // floor(k / 64)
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
    const Exponential p = exponential(w);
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
