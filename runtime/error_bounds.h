#pragma once
// The error bounds the correctly rounded functions decide their rounding
// with, each relative to the high part of the result: a result is taken
// when every value within its bound rounds to the same double, and left to
// a slower stage otherwise. The tests hold each computation to its bound.

namespace runtime::detail {

// logQuick: 2^-68.8 at worst in 10^7 points measured against MPFR (its t^3
// term, computed in double, is at most 2^-17 of the result, which alone
// allows about 2^-68.6). On the grid 1.0001 + k * 1e-6 it leaves about 200
// arguments in 10^6 undecided.
inline constexpr double kQuickLogBound = 0x1p-66;

// logFast: 2^-77.2 at worst in 10^7 points; of the same grid it leaves
// about 5 arguments in 10^6 to MPFR.
inline constexpr double kFastLogBound = 0x1p-72;

// The power's exponential: below 2^-76 (its terms from r^3 on, in double,
// are at most 2^-25 of it).
inline constexpr double kExponentialBound = 0x1p-74;

}  // namespace runtime::detail
