// The parallel sum against the plain loop on many generated ranges: the same
// somma, termine and valore bit for bit, the same number of passes, and on a
// failure the same pass, point and reason.
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include "counter_points.h"
#include "engine/counter_plan.h"
#include "engine/formulas.h"
#include "engine/parallel_sum.h"

namespace {

using engine::Exponents;
using engine::kPasso;
using engine::Reason;
using engine::testing::startReaching;

struct Range {
    int formula;
    double start, end;  // the first point and z2
    Exponents e{};
};

std::string describe(const Range& r) {
    std::ostringstream os;
    os << "formula " << r.formula << " from " << std::hexfloat << r.start << " to " << r.end
       << std::defaultfloat << " (" << r.start << " to " << r.end << ") n=" << r.e.n
       << " m=" << r.e.m;
    return os.str();
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a run ended with, for telling the generated cases apart.
enum class Ending { Normal, Stuck, FailedAtStart, FailedLater };

Ending compare(const Range& r) {
    // termine and valore hold a previous calculation's values until a pass writes them.
    engine::Numbers plain{kPasso, 0.0, -7.5, 3.25};
    engine::Numbers fast = plain;
    const engine::Formula& formula = engine::formula(r.formula);
    const engine::CounterPlan plan = engine::planCounter(r.start, r.end);
    const auto want = formula.sequential(r.start, r.end, r.e, plain);
    const auto got = formula.parallel(plan, r.e, fast, {});

    const std::string what = describe(r);
    EXPECT_TRUE(sameBits(fast.somma, plain.somma))
        << what << "\n somma " << std::hexfloat << fast.somma << " instead of " << plain.somma;
    EXPECT_TRUE(sameBits(fast.termine, plain.termine)) << what;
    EXPECT_TRUE(sameBits(fast.valore, plain.valore)) << what;
    EXPECT_EQ(got.passes, want.passes) << what;
    EXPECT_EQ(got.failure.has_value(), want.failure.has_value()) << what;
    if (got.failure && want.failure) {
        EXPECT_EQ(got.failure->reason, want.failure->reason) << what;
        EXPECT_EQ(got.failure->pass, want.failure->pass) << what;
        EXPECT_TRUE(sameBits(got.failure->z, want.failure->z)) << what;
    }
    if (!want.failure || want.failure->reason == Reason::CounterStuck) {
        EXPECT_EQ(plan.passes, want.passes) << what;
    }

    if (!want.failure) return Ending::Normal;
    if (want.failure->reason == Reason::CounterStuck) return Ending::Stuck;
    return want.failure->pass == 1 ? Ending::FailedAtStart : Ending::FailedLater;
}

class ParallelSum : public testing::Test {
protected:
    std::mt19937_64 rng{20261214};

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // A range length that gives about 10^4 to 10^6 passes.
    double shortLength() { return std::pow(10.0, uniform(-2, 0)); }
    Exponents someExponents() {
        static const double values[] = {0, 1, 2, 3, -1, 0.5, -2.5, 7, 0.25};
        return {values[between(0, 8)], values[between(0, 8)]};
    }
};

TEST_F(ParallelSum, RangesCrossingZero) {
    for (int i = 0; i < 100; ++i) {
        const int formula = i % 2 ? 1 : 6;
        const double start = -uniform(1e-6, 0.5);
        compare({formula, start, uniform(1e-6, 0.5)});
    }
    // A first point of exactly 0, and the grids that meet 0 later (from
    // further down the counter steps over 0).
    for (int formula = 1; formula <= 8; ++formula) compare({formula, 0.0, 0.3, {2, 2}});
    for (int passes : {1, 2}) {
        const auto start = startReaching(0.0, passes);
        ASSERT_TRUE(start) << passes;
        EXPECT_EQ(compare({1, *start, 0.2}), Ending::FailedLater) << passes;
        EXPECT_EQ(compare({6, *start, 0.2}), Ending::Normal) << passes;
    }
}

TEST_F(ParallelSum, RangesAcrossPowersOfTwo) {
    for (int k = -6; k <= 26; ++k) {
        for (double sign : {1.0, -1.0, 1.0, -1.0}) {
            const double b = sign * std::ldexp(1.0, k);
            const double before = shortLength() / 2, after = shortLength() / 2;
            const int formula = sign > 0 ? between(1, 8) : (k % 2 ? 1 : 6);
            compare({formula, b - before, b + after, someExponents()});
        }
        // Starting exactly on the power of two, and one unit below it.
        const double b = std::ldexp(1.0, k);
        compare({between(1, 8), b, b + shortLength(), someExponents()});
        compare({1, -b, -b + shortLength()});
        compare({2, std::nextafter(b, 0), b + shortLength()});
    }
}

TEST_F(ParallelSum, NegativeRanges) {
    for (int i = 0; i < 80; ++i) {
        const double start = -std::pow(10.0, uniform(-3, 7));
        const double end = std::fmin(start + shortLength(), -1e-9);
        compare({i % 2 ? 1 : 6, start, end});
    }
    // Formula 6 where its sum of z and (z^2 + 1)^0.5 is only a unit or two.
    compare({6, -60000000.0, -59999999.5});
    compare({6, -0x1p25 - 0.3, -0x1p25 + 0.4});
}

TEST_F(ParallelSum, LargeCounters) {
    for (int k = 29; k <= 33; ++k) {
        for (int i = 0; i < 12; ++i) {
            const double start = std::ldexp(uniform(1, 2), k);
            const double end = start + shortLength();
            compare({between(1, 8), start, end, someExponents()});
            compare({i % 2 ? 1 : 6, -start, -start + shortLength()});
        }
        // Across the binade boundary, up and down.
        const double b = std::ldexp(1.0, k);
        compare({2, b - 0.3, b + 0.2});
        compare({1, -b - 0.3, -b + 0.2});
    }
}

TEST_F(ParallelSum, CounterLimit) {
    // Climbing to 2^34 from below: the pass at 2^34 runs, then the counter is stuck.
    for (int units : {0, 1, 5, 1000, 300000}) {
        const double start = 0x1p34 - units * 0x1p-19;
        EXPECT_EQ(compare({1, start, 0x1p34 + 1}), Ending::Stuck) << units;
        EXPECT_EQ(compare({8, start, 0x1p34}), Ending::Stuck) << units;
        EXPECT_EQ(compare({2, start, std::nextafter(0x1p34, 0)}), Ending::Normal) << units;
    }
    EXPECT_EQ(compare({1, 0x1p40, 0x1p41}), Ending::Stuck);
    EXPECT_EQ(compare({1, -0x1p34 - 0x1p-18, 0}), Ending::Stuck);
    EXPECT_EQ(compare({1, -0x1p34, -0x1p34 + 0.5}), Ending::Normal);
    EXPECT_EQ(compare({6, -0x1p40, 0}), Ending::FailedAtStart);
    EXPECT_EQ(compare({5, 1e305, 1e305}), Ending::Stuck);
}

TEST_F(ParallelSum, SumsThatChangeSign) {
    for (int i = 0; i < 30; ++i) {
        const double a = uniform(0.05, 1), b = uniform(0.05, 1);
        compare({6, -a, b});                          // odd: nearly cancels
        compare({2, uniform(0.3, 0.9), uniform(1.1, 1.6)});  // ln z < 0, then > 0
        compare({8, uniform(0.3, 0.9), uniform(1.1, 1.6)});
        compare({3, uniform(0.3, 0.9), uniform(1.1, 1.6), {uniform(-3, 3), 0}});
        compare({1, -a, b});                          // steps over 0
    }
}

TEST_F(ParallelSum, ConstantTerms) {
    // Formula 4 with n = m = 0: every term is passo itself.
    for (int i = 0; i < 30; ++i) {
        const double start = std::pow(10.0, uniform(-4, 5));
        compare({4, start, start + shortLength(), {0, 0}});
    }
    compare({4, 0.0001, 10.0001, {0, 0}});
}

TEST_F(ParallelSum, FailuresInTheMiddle) {
    // A grid that lands exactly on 1: formula 5 divides by 0 there, formula 7
    // divides 0 by 0, formula 4 with m < 0 raises 0 to a negative power.
    for (int passes : {1, 700, 5000, 65536, 300000, 900000}) {
        const auto start = startReaching(1.0, passes);
        ASSERT_TRUE(start) << passes;
        for (int formula : {5, 7})
            EXPECT_EQ(compare({formula, *start, 1.5}), passes ? Ending::FailedLater : Ending::FailedAtStart);
        EXPECT_EQ(compare({4, *start, 1.5, {2, -1}}), Ending::FailedLater);
        EXPECT_EQ(compare({8, *start, 1.5}), Ending::Normal);
    }
    // Formula 6 where z + (z^2 + 1)^0.5 cancels to 0.
    for (int i = 0; i < 30; ++i) {
        const double start = -uniform(0x1p26, 0x1p27);
        compare({6, start, start + shortLength()});
    }
    compare({6, -0x1p26 - 0.5, -0x1p26 + 0.5});
    // z^n beyond the range of a double part way: z^n crosses it at z = c.
    for (int i = 0; i < 12; ++i) {
        const double c = uniform(2.1, 2.9);
        const double n = std::log(0x1.fffffffffffffp1023) / std::log(c);
        EXPECT_EQ(compare({3, c - uniform(0.01, 0.5), 3.0, {n, 0}}), Ending::FailedLater);
        EXPECT_EQ(compare({4, c - uniform(0.01, 0.5), 3.0, {n, 1}}), Ending::FailedLater);
    }
    // The running sum leaves the range of a double part way.
    for (int i = 0; i < 3; ++i) {
        const double n = uniform(61.58, 61.62);
        EXPECT_EQ(compare({4, 1e5, 1e5 + 3, {n, 0}}), Ending::FailedLater) << n;
    }
    EXPECT_EQ(compare({3, 1e6, 1e6 + 2, {51.15, 0}}), Ending::FailedLater);
}

TEST_F(ParallelSum, RandomRangesOfEveryFormula) {
    std::map<Ending, int> endings;
    for (int i = 0; i < 800; ++i) {
        const int formula = i % 8 + 1;
        const double start = uniform(-0.5, 1) * std::pow(10.0, uniform(-3, 3));
        ++endings[compare({formula, start, start + shortLength(), someExponents()})];
    }
    EXPECT_GT(endings[Ending::Normal], 400);
}

TEST_F(ParallelSum, LongRanges) {
    compare({1, 1.0001, 11});
    compare({4, 0.0001, 10, {0, 0}});
    compare({6, -4.9999, 5});
    compare({7, 0.0001, 10});
    compare({3, 0.5001, 8, {2, 0}});
    compare({2, 0.0001, 12});
    compare({5, 1.0001, 11});
    compare({8, 0.0001, 10});
    compare({1, -4.9999, 5});
    compare({6, -10000, -9990});
    compare({4, 1.0001, 11, {0.5, 1}});
}

// However many threads there are, and however the batches interleave.
TEST_F(ParallelSum, OneAndTwoThreads) {
    for (int threads : {1, 2}) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                  static_cast<std::size_t>(threads));
        for (int formula = 1; formula <= 8; ++formula) {
            const double start = uniform(0.1, 3);
            compare({formula, start, start + 2, {2, 1}});
        }
        compare({6, -1, 1.5});
        EXPECT_EQ(compare({5, *startReaching(1.0, 500000), 2}), Ending::FailedLater);
    }
}

TEST(ParallelSumControl, StopEndsALongSumAndProgressRises) {
    std::atomic<bool> stop{false};
    std::vector<std::int64_t> reports;
    engine::SumControl control;
    control.stop = &stop;
    control.progress = [&](std::int64_t done) {
        reports.push_back(done);
        if (reports.size() == 3) stop = true;
    };
    // About 10^11 passes: it cannot end by itself within the test.
    engine::Numbers numbers{kPasso, 0, 0, 0};
    EXPECT_THROW(engine::sumParallel<6>(engine::planCounter(1.0001, 100001), {}, numbers, control),
                 engine::Stopped);
    ASSERT_GE(reports.size(), 3u);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
    EXPECT_GT(reports.front(), 0);
}

TEST(ParallelSumControl, StopRaisedBeforehandEndsAtOnce) {
    std::atomic<bool> stop{true};
    engine::Numbers numbers{kPasso, 0, 0, 0};
    EXPECT_THROW(engine::sumParallel<1>(engine::planCounter(1.0001, 1e6), {}, numbers, {&stop, {}}),
                 engine::Stopped);
}

}  // namespace
