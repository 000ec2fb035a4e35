#include "runtime/power.h"

#include <cmath>
#include <cstdint>

namespace runtime {
namespace {

// The helpers are always inlined, so that each variant of powerGeneral gets
// its own fused multiply-adds.

// A number as hi + lo, |lo| at most half an ulp of hi: about 106 bits.
struct DoubleDouble {
    double hi;
    double lo;
};

[[gnu::always_inline]] inline DoubleDouble fastTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

[[gnu::always_inline]] inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    const double p = a.hi * b.hi;
    const double error = std::fma(a.hi, b.hi, -p);  // a.hi * b.hi == p + error exactly
    return fastTwoSum(p, error + (a.hi * b.lo + a.lo * b.hi));
}

[[gnu::always_inline]] inline DoubleDouble reciprocal(DoubleDouble a) {
    const double q = 1.0 / a.hi;
    const double residual = std::fma(-q, a.hi, 1.0) - q * a.lo;  // 1 - q * a
    return fastTwoSum(q, q * residual);
}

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
    Scaled result{{1.0, 0.0}, 0};
    bool first = true;
    for (;;) {
        if (n & 1) {
            result = first ? base : multiply(result, base);
            first = false;
        }
        n >>= 1;
        if (n == 0) break;
        base = multiply(base, base);
    }
    return result;
}

[[gnu::always_inline]] inline double powerOf(double x, double y) {
    if (y == 1.0) return x;
    if (y == -1.0) return 1.0 / x;  // the correctly rounded quotient
    // Non-integral exponents: the library's pow, within 0.52 ulp of the exact
    // power though not always the nearest double. Huge integral exponents,
    // and zero, infinite or NaN operands: pow's IEEE special values.
    if (!(std::fabs(y) <= 0x1p31) || std::trunc(y) != y || x == 0.0 || !std::isfinite(x) ||
        y == 0.0) {
        return std::pow(x, y);
    }
    const auto n = static_cast<std::int64_t>(y);
    const std::uint64_t magnitudeOfN = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    Scaled p = powerOfMagnitude(x, magnitudeOfN);
    if (n < 0) {
        p.value = reciprocal(p.value);
        p.exponent = -p.exponent;
    }
    const double magnitude = roundToDouble(p);
    const bool negative = x < 0.0 && (magnitudeOfN & 1) != 0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

// The fused multiply-add that the exact products need is one instruction on
// processors that have it and a slow library routine elsewhere; both give
// the same exact results, so the choice is made once.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#if defined(INTEGRALI_SANITIZED)
// An ifunc resolver runs before the sanitizer's runtime is up and would
// crash in its instrumentation: choose at the first call instead.
namespace {
[[gnu::target("fma")]] double powerWithFma(double x, double y) { return powerOf(x, y); }
double powerWithoutFma(double x, double y) { return powerOf(x, y); }
}  // namespace

double powerGeneral(double x, double y) {
    static const auto chosen = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("fma") ? &powerWithFma : &powerWithoutFma;
    }();
    return chosen(x, y);
}
#else
__attribute__((target_clones("fma", "default")))
double powerGeneral(double x, double y) { return powerOf(x, y); }
#endif
#else
double powerGeneral(double x, double y) { return powerOf(x, y); }
#endif

}  // namespace runtime
