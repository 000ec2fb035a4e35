#pragma once
// Double-double arithmetic, for a double or each lane of a vector
// (lanes.h): a number as hi + lo, |lo| at most about half an ulp of hi.

#include <cstdint>

#include "runtime/lanes.h"

namespace runtime::detail {

template <class T>
struct HiLo {
    T hi;
    T lo;
};

using DoubleDouble = HiLo<double>;

template <class T>
[[gnu::always_inline]] inline HiLo<T> fastTwoSum(T a, T b) {  // |a| >= |b| or a == 0
    const T s = a + b;
    return {s, b - (s - a)};
}

template <class T>
[[gnu::always_inline]] inline HiLo<T> twoSum(T a, T b) {
    const T s = a + b;
    const T bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

template <class T>
[[gnu::always_inline]] inline HiLo<T> add(HiLo<T> a, HiLo<T> b) {
    const HiLo<T> s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

template <class T>
[[gnu::always_inline]] inline HiLo<T> multiply(HiLo<T> a, HiLo<T> b) {
    const T p = a.hi * b.hi;
    const T error = fused(a.hi, b.hi, -p);
    return fastTwoSum(p, error + (a.hi * b.lo + a.lo * b.hi));
}

template <class T>
[[gnu::always_inline]] inline HiLo<T> reciprocal(HiLo<T> a) {
    const T q = 1.0 / a.hi;
    const T residual = fused(-q, a.hi, splat<T>(1.0)) - q * a.lo;  // 1 - q * a
    return fastTwoSum(q, q * residual);
}

// x^n for a double x (or lanes of them) and a whole n >= 2, by binary
// powering in double-double; watch(p) sees each partial result as it is
// made.
//
// Error of x^n from a double x, in double-double (u = 2^-53), while every
// partial result and its low part stay normal. A product of
// inputs with |lo| <= u |hi|, H = |a.hi b.hi|: p + (fma remainder) =
// a.hi b.hi exactly; a.hi b.lo and a.lo b.hi rounded (u^2 H each), their
// sum (2u^2 H), remainder + cross (3u^2 H); a.lo b.lo dropped (u^2 H): 8u^2,
// relative; a square, whose cross terms are equal: 6u^2. x^2 is exact (x has
// no low part). Squaring doubles the error already there:
//   1 + B(n) = (1 + 6u^2)^S(n) (1 + 8u^2)^M(n),
//   S(n) = h - popcount(h), h = floor(n/2), M(n) = popcount(n) - 1;
// 6 S(n) + 8 M(n) <= 4n for every 2 <= n <= 2^31 (checked), so B(n) <=
// 4n u^2 (1 + 2^-72): linear in n, about 2^-73.4 at n = 2^31. reciprocal:
// q = RN(1/hi), 1 - q hi exact, its rounding and that of q * residual: 9u^2;
// B(-n) = (B(n) + 9u^2) / (1 - B(n)). Both below poweringBound(|n|)
// (error_bounds.h). Worst measured: 2^-104.7 at n = 3, 2^-97.0 at 400,
// 2^-74.9 at 2^31.
template <class T, class Watch>
[[gnu::always_inline]] inline HiLo<T> binaryPower(T x, std::uint64_t n, Watch watch) {
    const T zero = splat<T>(0.0);
    HiLo<T> result{x, zero};
    bool first = (n & 1) == 0;
    // x^2 is exact as the product and its remainder: no sum to round.
    const T square = x * x;
    HiLo<T> base{square, fused(x, x, -square)};
    for (n >>= 1;; base = multiply(base, base)) {
        if (n & 1) {
            result = first ? base : multiply(result, base);
            watch(result);
            first = false;
        }
        n >>= 1;
        if (n == 0) break;
    }
    return result;
}

}  // namespace runtime::detail
