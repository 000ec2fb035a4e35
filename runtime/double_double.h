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

// base^n for a whole n >= 1 by binary powering, in whatever form P the
// caller keeps its powers: multiply(a, b), found for P, is their product,
// and watch(p) sees each partial result as it is made.
template <class P, class Watch>
[[gnu::always_inline]] inline P binaryPower(P base, std::uint64_t n, Watch watch) {
    P result = base;
    bool first = true;
    for (;;) {
        if (n & 1) {
            result = first ? base : multiply(result, base);
            watch(result);
            first = false;
        }
        n >>= 1;
        if (n == 0) break;
        base = multiply(base, base);
    }
    return result;
}

}  // namespace runtime::detail
