#pragma once
// The error bounds the correctly rounded functions decide their rounding
// with, each relative to the high part of the result: a result is taken
// when every value within its bound rounds to the same double, and left to
// a slower stage otherwise. Each bound is derived beside its code, operation
// by operation (u = 2^-53), and a little above the sum it comes to; the tests
// hold each computation to its bound and report the worst error they meet.

namespace runtime::detail {

// logQuickOf (log_core.h): 2^-67.97 derived, at x next to 1; 2^-74.32
// (2^-73.97 with each rounding bounded by u times the value) where x = 2^e z
// with e != 0, which the power takes when it can.
inline constexpr double kQuickLogBound = 0x1.8p-68;
inline constexpr double kQuickLogBoundAwayFromOne = 0x1.2p-74;

// logFast (log_core.h): 2^-75.64 derived, at x next to 1.
inline constexpr double kFastLogBound = 0x1.8p-76;

// exponential (exponential.h): 2^-74.63 derived.
inline constexpr double kExponentialBound = 0x1.8p-75;

// binaryPower in double-double and the reciprocal (double_double.h): x^n
// within (4|n| + 9) u^2 of it, relative, for a whole 2 <= |n| <= 2^31; this
// is u^2 with room for the rounding of the product that applies it.
inline constexpr double kPoweringBoundPerStep = 0x1.01p-106;

[[gnu::always_inline]] inline double poweringBound(double magnitudeOfN) {
    return (4.0 * magnitudeOfN + 9.0) * kPoweringBoundPerStep;
}

}  // namespace runtime::detail
