#pragma once
// The counter of the counted loop, worked out before the passes run: while
// |z| stays inside one binade the repeated addition of the step adds the same
// multiple of the binade's unit every pass, so a whole run of counter values
// follows from its first value by integer arithmetic. Only the passes next to
// a binade boundary and those near 0 are stepped one by one.

#include <cstdint>
#include <vector>

namespace engine {

// Counter values z_k = (first + k * step) * unit for k = 0 .. count-1. first
// and step are integers held exactly in doubles (|first + k * step| < 2^53)
// and unit is a power of two, so every z_k is computed exactly. A value
// reached by a plain addition is a piece of its own: step 0, unit 1, first z.
struct CounterPiece {
    std::int64_t pass = 0;  // 0-based number of its first pass
    std::int64_t count = 0;
    double first = 0;
    double step = 0;
    double unit = 1;

    double at(std::int64_t k) const {
        return step == 0 ? first : (first + static_cast<double>(k) * step) * unit;
    }
};

struct CounterPlan {
    std::vector<CounterPiece> pieces;  // in pass order, without gaps
    std::int64_t passes = 0;           // every pass the loop begins
    bool stuck = false;                // the last pass is at a counter that cannot advance

    // The counter at the 0-based pass.
    double zAt(std::int64_t pass) const;
    // The piece holding the 0-based pass.
    std::size_t pieceOf(std::int64_t pass) const;
};

// The passes of the loop from start to end, as the repeated addition of
// kPasso makes them. Holds a few hundred pieces at most whatever the range.
CounterPlan planCounter(double start, double end);

}  // namespace engine
