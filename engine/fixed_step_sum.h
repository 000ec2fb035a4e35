#pragma once
// The counted loop of a calculation and what it ends with.

#include <cstdint>
#include <optional>

#include "engine/core.h"
#include "engine/integrands.h"

namespace engine {

// The double nearest to 10^-6 and to 10^-4.
inline constexpr double kPasso = 0x1.0c6f7a0b5ed8dp-20;
inline constexpr double kOffset = 0x1.a36e2eb1c432dp-14;

// Beyond these the counter cannot move: counter + kPasso == counter for every
// counter >= 2^34 and every counter < -2^34.
inline constexpr double kCounterTop = 0x1p34;
inline constexpr double kCounterBottom = -0x1p34;

struct SumOutcome {
    std::int64_t passes = 0;             // passes begun, the failing one included
    std::optional<SumFailure> failure;   // empty when the loop ended normally
};

// The plain loop of formula F, pass after pass: the reference for every
// faster way. Writes somma, termine and valore as the passes do. Built for
// F = 1 to 8; the formula table holds them.
template <int F>
SumOutcome sumSequential(double start, double end, const Exponents& e, Numbers& numbers);

Reason reasonOf(runtime::Fault fault);

}  // namespace engine
