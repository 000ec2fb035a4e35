#pragma once
// The fast logarithms shared by the logarithm and the power: log(x) as a
// double-double, within kQuickLogBound or kFastLogBound of it, relative
// (error_bounds.h). The functions are always inlined, so each caller's FMA
// variant gets its own fused multiply-adds.

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/double_double.h"
#include "runtime/error_bounds.h"
#include "runtime/lanes.h"

namespace runtime::detail {

// For each of 256 intervals of the significand m (halved from sqrt(2) on,
// so that z = m or m/2 lies in [0.707, 1.414)): c near 1/z, a multiple of
// 2^-8, so that z c - 1 (below 2^-7.7) is exact, and -log(c) as hi + lo, hi a
// multiple of 2^-43, so that e ln(2) + hi is exact for the 42-bit ln(2)
// below (scripts/logarithm_table.cpp computes them with MPFR). An entry of
// T: of a double, or the entries of a vector's lanes.
template <class T>
struct LogEntryOf {
    T c;
    T minusLogHi;
    T minusLogLo;
};

using LogEntry = LogEntryOf<double>;

// Not inline: the engine's vector loops read it by address, and an inline
// table would be defined again in each of their files.
extern const LogEntry kLogTable[256];

inline constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
inline constexpr double kLn2Lo = 0x1.abc9e3b39803fp-56;

// From the bits of a positive normal x = 2^e m, m in [1, 2): the table's
// row i for m, whether m is halved (1, from sqrt(2) on) or not (0), and the
// bits of z = m or m/2, in [0.707, 1.414). For the bits of a double, or of
// each lane of a vector.
template <class U>
struct Split {
    U i;
    U halved;
    U z;
};

template <class U>
[[gnu::always_inline]] inline Split<U> split(U bits) {
    const U fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const U i = fraction >> 44;
    // Arithmetic rather than a branch: the branch would be mispredicted on
    // half of the arguments of a typical range.
    const U halved = (U)(i >= 106) & 1;
    return {i, halved, fraction | ((0x3ff - halved) << 52)};
}

// x = 2^e z, z in [0.707, 1.414), with the table's entry for z.
struct Reduced {
    int e;
    double z;
    const LogEntry* entry;
};

[[gnu::always_inline]] inline Reduced reduce(double x) {
    int e = 0;
    if (x < 0x1p-1022) {  // subnormal: scale into the normal range
        x *= 0x1p52;
        e = -52;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const Split<std::uint64_t> s = split(bits);
    e += static_cast<int>(bits >> 52) - 1023 + static_cast<int>(s.halved);
    return {e, std::bit_cast<double>(s.z), &kLogTable[s.i]};
}

// ln(2) split for logQuick: the high part has 42 bits, so e times it is
// exact, and so is its sum with the table's high part.
inline constexpr double kLn2Hi42 = 0x1.62e42fefa3800p-1;
inline constexpr double kLn2Lo42 = 0x1.ef35793c76730p-45;

// log(2^e z), de = e, for z in [0.707, 1.414) and the table's entry for z,
// quickly: hi + lo within kQuickLogBound of it, relative. Only the leading
// terms are exact sums; the rest is added in double.
//
// Error (u = 2^-53). Exact: t = z c - 1 (|t| <= 2^-7.956, 2^-8 where c = 1);
// a = e Hi42 + hi(c) (multiples of 2^-43 below 2^10); the two fastTwoSums
// (|hi(c)| >= |t| wherever c != 1); t^2/2 restored by the fma. So
//   hi + lo - log x = (cubic - t^3 P(t)) + (roundings of the sums in lo)
//                     - e (ln 2 - Hi42 - Lo42) - (table error) - R(t),
// |R(t)| <= |t|^11 / (11 (1 - |t|)) <= 2^-91.0, |ln 2 - Hi42 - Lo42| <=
// 2^-102.0, table 2^-98.0 absolute. cubic = t^3 P(t) (1 + theta): t2, t2 * t
// and the product (u each), 1/3 rounded (u/2), q01, q03 and the outer fma
// (u |P| each), the t2 and t4 terms (u 2^-15): |theta| <= 6.6u. The sums in
// lo: the last u |cubic| (1 + 2^-20), the others at far smaller scales, and
// b.lo + d.lo <= 2u^2 |log x| (counting two sums at the cubic's scale, as
// the bounds below do, overstates this). Relative to |log x|, with the
// cubic's 8.6u t^2 / 3 the largest term:
//   e = 0, c = 1 (x in [1 - 2^-9, 1 + 2^-8)), |log x| >= |t| (1 - |t|/2):
//     2^-67.97 at |t| = 2^-8;
//   e = 0, c != 1 (|log x| >= 2^-9): 2^-69.01;  e != 0: 2^-74.32.
// Below kQuickLogBound = 2^-67.42. Worst measured: 2^-68.52 at
// x = 0x1.00fe6a022f867p+0. Subnormal x: scaling by 2^52 is exact.
template <class T>
[[gnu::always_inline]] inline HiLo<T> logQuickOf(T de, T z, const LogEntryOf<T>& entry) {
    const T t = fused(z, entry.c, splat<T>(-1.0));  // exact
    // e ln(2): see kLn2Hi42.
    const T a = de * kLn2Hi42 + entry.minusLogHi;
    // Each sum's first term is zero or larger than its second.
    const HiLo<T> b = fastTwoSum(a, t);
    const T t2 = t * t;
    const HiLo<T> d = fastTwoSum(b.hi, -0.5 * t2);
    // log1p(t) - t + t^2/2 = t^3 (1/3 - t/4 + ... - t^7/10), to 2^-80.
    const T t4 = t2 * t2;
    const T q01 = fused(t, splat<T>(-0.25), splat<T>(1.0 / 3));
    const T q23 = fused(t, splat<T>(-1.0 / 6), splat<T>(0.2));
    const T q45 = fused(t, splat<T>(-0.125), splat<T>(1.0 / 7));
    const T q67 = fused(t, splat<T>(-0.1), splat<T>(1.0 / 9));
    const T q03 = fused(t2, q23, q01);
    const T q47 = fused(t2, q67, q45);
    const T cubic = t2 * t * fused(t4, q47, q03);
    // The cubic last: it comes last, and only this sum rounds at its scale.
    const T lo = ((b.lo + d.lo) + (de * kLn2Lo42 + entry.minusLogLo) - 0.5 * fused(t, t, -t2)) + cubic;
    return fastTwoSum(d.hi, lo);
}

// log(x) for a positive finite x, quickly: logQuickOf.
[[gnu::always_inline]] inline DoubleDouble logQuick(double x) {
    const Reduced r = reduce(x);
    return logQuickOf(static_cast<double>(r.e), r.z, *r.entry);
}

// The same with the bound it is held to, tighter where x = 2^e z, e != 0.
struct BoundedLog {
    DoubleDouble value;
    double bound;
};

[[gnu::always_inline]] inline BoundedLog logQuickBounded(double x) {
    // Chosen by a load rather than a branch, which would be mispredicted on
    // half of the arguments of a typical range.
    static constexpr double kBounds[2] = {kQuickLogBoundAwayFromOne, kQuickLogBound};
    const Reduced r = reduce(x);
    return {logQuickOf(static_cast<double>(r.e), r.z, *r.entry), kBounds[r.e == 0]};
}

// A result hi + lo moved by its error bound, bound * |hi|, up and down, and
// rounded: where the two agree, every value within the bound rounds to
// that same double.
template <class T>
struct Bracket {
    T up;
    T down;
};

template <class T>
[[gnu::always_inline]] inline Bracket<T> bracket(HiLo<T> r, double relativeBound) {
    const T bound = relativeBound * magnitude(r.hi);
    return {r.hi + (r.lo + bound), r.hi + (r.lo - bound)};
}

// log(x) for a positive finite x, more slowly: a double-double within
// kFastLogBound of it, relative.
//
// Error: t exact as in logQuickOf. log1p(t) = t + t^2 Q(t) + R(t),
// |R| <= 2^-91.0. Q as q.hi + qq.lo: -1/2 + q1 exact; t/3 = q1 + q1e to
// 2^-105 |t| (1/3 - Hi - Lo = 2^-109.6, the roundings of t Lo and q1e);
// rest = -t^2/4 + ... - t^8/10 in double (|rest| <= 2^-17.9), its
// coefficients, products, fmas and the two sums into qq.lo: |qq - Q| <=
// 1.8u t^2. square = t^2 exactly. multiply(square, qq): the dropped
// square.lo qq.lo and the roundings of the cross terms: <= 1.1u |t|^4.
// log1p = t + tail: u^2 |t|. e ln 2 = eh + (fma remainder + e Lo): |e|
// 2^-110.4 + 2^-95.5. The two adds: each low-part sum <= 2u^2 times the sum
// of magnitudes. Table 2^-98.0. Relative to |log x|, about 2.9u |t|^3 at most:
//   e = 0, c = 1: 2^-75.64 at |t| = 2^-8;  e = 0, c != 1: 2^-77.20;
//   e != 0: 2^-82.05.
// Below kFastLogBound = 2^-75.42. Worst measured: 2^-76.97.
[[gnu::always_inline]] inline DoubleDouble logFast(double x) {
    const Reduced reduced = reduce(x);
    const int e = reduced.e;
    const double z = reduced.z;
    const LogEntry& entry = *reduced.entry;

    const DoubleDouble t{std::fma(z, entry.c, -1.0), 0.0};  // exact, below 2^-7.7

    // log1p(t) = t + t^2 * Q(t), Q(t) = -1/2 + t/3 - t^2/4 + ... - t^8/10;
    // truncation below 2^-80 relative. The first two terms of Q in
    // double-double, the rest (at most 2^-16 of Q) in double.
    const double th = t.hi;
    const double th2 = th * th;
    // Estrin's scheme, with fused multiply-adds: a shorter chain of latency.
    const double th4 = th2 * th2;
    const double r01 = std::fma(th, 0.2, -0.25);
    const double r23 = std::fma(th, 1.0 / 7, -1.0 / 6);
    const double r45 = std::fma(th, 1.0 / 9, -0.125);
    const double r03 = std::fma(th2, r23, r01);
    const double r46 = std::fma(th2, -0.1, r45);
    const double rest = th2 * std::fma(th4, r46, r03);
    constexpr double kThirdHi = 0x1.5555555555555p-2;
    constexpr double kThirdLo = 0x1.5555555555555p-56;
    const double q1 = th * kThirdHi;
    const double q1e = std::fma(th, kThirdHi, -q1) + (th * kThirdLo + t.lo * kThirdHi);
    const DoubleDouble q = fastTwoSum(-0.5, q1);
    const DoubleDouble qq{q.hi, q.lo + (q1e + rest)};
    const DoubleDouble square{th2, std::fma(th, th, -th2) + 2.0 * th * t.lo};
    const DoubleDouble tail = multiply(square, qq);
    const DoubleDouble head = fastTwoSum(th, tail.hi);
    const DoubleDouble log1p = fastTwoSum(head.hi, head.lo + (t.lo + tail.lo));

    // With e == 0 and c == 1 (x next to 1) the terms before log1p are zeros
    // and the sums exact: log1p comes out unchanged.
    const DoubleDouble minusLogC{entry.minusLogHi, entry.minusLogLo};
    const double de = e;
    const double eh = de * kLn2Hi;
    const DoubleDouble eLn2 = fastTwoSum(eh, std::fma(de, kLn2Hi, -eh) + de * kLn2Lo);
    return add(add(eLn2, minusLogC), log1p);
}

}  // namespace runtime::detail
