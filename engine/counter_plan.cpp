#include "engine/counter_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/fixed_step_sum.h"

namespace engine {

namespace {

// Below this magnitude the step spans whole binades (and one binade holds
// the only ties of the addition), so the counter is stepped one by one: a
// few dozen passes around 0.
constexpr double kLinearFrom = 0x1p-17;

constexpr std::int64_t k2p52 = std::int64_t{1} << 52;
constexpr std::int64_t k2p53 = std::int64_t{1} << 53;

}  // namespace

std::size_t CounterPlan::pieceOf(std::int64_t pass) const {
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), pass,
                                        [](std::int64_t p, const CounterPiece& c) { return p < c.pass; });
    return static_cast<std::size_t>(after - pieces.begin()) - 1;
}

double CounterPlan::zAt(std::int64_t pass) const {
    const CounterPiece& c = pieces[pieceOf(pass)];
    return c.at(pass - c.pass);
}

CounterPlan planCounter(double start, double end) {
    CounterPlan plan;
    auto single = [&](double z) {
        plan.pieces.push_back({plan.passes, 1, z, 0, 1});
        ++plan.passes;
    };

    double z = start;
    while (z <= end) {
        if (z >= kCounterTop || z < kCounterBottom) {
            // z + kPasso == z: this pass is the last one.
            single(z);
            plan.stuck = true;
            break;
        }
        const double size = std::fabs(z);
        if (size < kLinearFrom) {
            single(z);
            z += kPasso;
            continue;
        }
        // |z| = K * unit with K in [2^52, 2^53). Within the binade z + kPasso
        // rounds to z + d * unit, d the step rounded to the unit (never a tie
        // here). A move is taken as exact only when its result keeps at least
        // one unit away from the binade's edges, so that the exact sum is
        // rounded on this binade's grid.
        const int e = std::ilogb(size);
        const double unit = std::ldexp(1.0, e - 52);
        const auto d = static_cast<std::int64_t>(std::nearbyint(kPasso / unit));
        const auto s = static_cast<std::int64_t>(z / unit);
        std::int64_t moves;  // exact moves from z onwards
        if (z > 0) {
            moves = (k2p53 - 1 - s) / d;
        } else {
            const std::int64_t room = -s - k2p52 - 1;
            moves = room < 0 ? 0 : room / d;
        }
        std::int64_t count = moves + 1;
        const double last = static_cast<double>(s + moves * d) * unit;
        bool ends = false;
        if (last > end) {
            // The end lies in this binade, so it is a whole number of units.
            const auto e_units = static_cast<std::int64_t>(end / unit);
            count = (e_units - s) / d + 1;
            ends = true;
        }
        if (count == 1) {
            single(z);
        } else {
            plan.pieces.push_back({plan.passes, count, static_cast<double>(s),
                                   static_cast<double>(d), unit});
            plan.passes += count;
        }
        if (ends) break;
        z = last + kPasso;
    }
    return plan;
}

}  // namespace engine
