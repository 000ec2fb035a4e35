#pragma once
// Points of the counter that the engine tests aim at.

#include <cmath>
#include <optional>

#include "engine/fixed_step_sum.h"

namespace engine::testing {

// A start from which the counter reaches target exactly after the given
// number of additions, found by stepping back from it.
inline std::optional<double> startReaching(double target, int passes) {
    double z = target;
    for (int k = 0; k < passes; ++k) {
        const double guess = z - kPasso;
        std::optional<double> before;
        for (double c = std::nextafter(std::nextafter(guess, -INFINITY), -INFINITY);
             c <= std::nextafter(std::nextafter(guess, INFINITY), INFINITY);
             c = std::nextafter(c, INFINITY)) {
            if (c + kPasso == z) {
                before = c;
                break;
            }
        }
        if (!before) return std::nullopt;
        z = *before;
    }
    return z;
}

}  // namespace engine::testing
