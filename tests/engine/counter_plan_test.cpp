// The planned counter against the repeated addition, value by value.
#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "engine/counter_plan.h"
#include "engine/fixed_step_sum.h"

namespace {

using engine::kPasso;

// Every planned value equals the counter's, bit for bit, and the plan ends
// where the loop ends.
void expectSameCounter(double start, double end) {
    const engine::CounterPlan plan = engine::planCounter(start, end);
    ASSERT_LE(plan.passes, 3'000'000) << start << " " << end;
    double z = start;
    std::int64_t pass = 0;
    bool stuck = false;
    for (; z <= end; ++pass) {
        const double planned = plan.zAt(pass);
        ASSERT_EQ(std::memcmp(&planned, &z, sizeof z), 0)
            << std::hexfloat << "from " << start << " to " << end << ", pass " << pass << ": "
            << planned << " instead of " << z;
        if (z + kPasso == z) {
            stuck = true;
            ++pass;
            break;
        }
        z += kPasso;
    }
    EXPECT_EQ(plan.passes, pass) << std::hexfloat << start << " " << end;
    EXPECT_EQ(plan.stuck, stuck) << std::hexfloat << start << " " << end;
}

TEST(CounterPlan, FollowsTheRepeatedAdditionEverywhere) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 300; ++i) {
        // Any magnitude from 2^-24 to 2^35, either sign, up to about 10^6 passes.
        const double start = std::ldexp(unit(rng), static_cast<int>(rng() % 60) - 24);
        const double length = std::ldexp(std::fabs(unit(rng)), static_cast<int>(rng() % 4) - 3);
        expectSameCounter(start, start + length);
        // Across a power of two, from below and from above.
        const double b = std::ldexp(rng() % 2 ? 1.0 : -1.0, static_cast<int>(rng() % 38) - 4);
        expectSameCounter(b - length / 3, b + length / 3);
        expectSameCounter(std::nextafter(b, 0), b + 50 * kPasso);
    }
}

TEST(CounterPlan, EdgesOfTheCounter) {
    expectSameCounter(-1e-4, 1e-4);                     // through 0
    expectSameCounter(0, 0);                            // one pass
    expectSameCounter(1, 0);                            // none
    expectSameCounter(0x1p34 - 5 * 0x1p-19, 0x1p35);    // climbs to 2^34, then stuck
    expectSameCounter(0x1p40, 0x1p41);                  // stuck at once
    expectSameCounter(-0x1p34, -0x1p34 + 0.1);          // -2^34 itself moves
    expectSameCounter(-0x1p34 - 0x1p-18, 0);            // below it, stuck at once
    expectSameCounter(0x1p-19, 0x1p-19 + 64 * kPasso);  // the binade of the ties
}

}  // namespace
