#pragma once
// Powers x^y near or on a half-way point between two doubles, with the
// nearest double to each: where a power without a rounding test, or with a
// wrong one, rounds the wrong way.

enum class Nearness { Miss, Near, Tie };

struct HardPower {
    double x, y, nearest;
    Nearness nearness;
};

inline constexpr HardPower kHardPowers[] = {
#include "power_hard_cases.inc"
};
