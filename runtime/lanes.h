#pragma once
// The arithmetic of the correctly rounded functions is written once for a
// lane type T: a double, or a vector of doubles (the compilers' vector
// extension) whose operators act lane by lane, as the engine's loops use
// it. Each operation is the same correctly rounded IEEE one in every lane,
// so a lane gives the bits of the double. Builtins only, and every function
// always inlined: the engine builds these for each processor level, and no
// copy of them may be left out of line there.

#include <cstdint>
#include <type_traits>

namespace runtime::detail {

template <class T>
inline constexpr bool kScalar = std::is_same_v<T, double>;

template <class T>
inline constexpr int kLanes = static_cast<int>(sizeof(T) / sizeof(double));

// x in every lane.
template <class T>
[[gnu::always_inline]] inline T splat(double x) {
    if constexpr (kScalar<T>) {
        return x;
    } else {
        T v;
        for (int k = 0; k < kLanes<T>; ++k) v[k] = x;
        return v;
    }
}

// a * b + c rounded once, as std::fma: an instruction where the processor
// has one, a call where not.
template <class T>
[[gnu::always_inline]] inline T fused(T a, T b, T c) {
    if constexpr (kScalar<T>) {
        return __builtin_fma(a, b, c);
    } else {
        T r;
        for (int k = 0; k < kLanes<T>; ++k) r[k] = __builtin_fma(a[k], b[k], c[k]);
        return r;
    }
}

// |x|, by clearing the sign bit.
template <class T>
[[gnu::always_inline]] inline T magnitude(T x) {
    if constexpr (kScalar<T>) {
        return __builtin_fabs(x);
    } else {
        typedef std::uint64_t Bits __attribute__((vector_size(sizeof(T))));
        return (T)((Bits)x & ~(std::uint64_t{1} << 63));
    }
}

}  // namespace runtime::detail
