// The unit sums, formula 1's reciprocal units and the rough sums at every
// processor level this machine has, against their definitions. The unit
// sums add whole numbers below 2^53, so every order gives the same bits.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/formulas.h"
#include "engine/sum_kernels.h"
#include "levels_here.h"

namespace {

using engine::Level;
using engine::UnitSums;

std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Each term in units rounded half to even by the library, and the exact
// halves counted.
UnitSums unitsByDefinition(const double* t, int n, double scale) {
    UnitSums u;
    for (int i = 0; i < n; ++i) {
        const double x = t[i] * scale;
        const double r = std::nearbyint(x);
        if (x - std::floor(x) == 0.5) ++u.ties;
        (r < 0 ? u.neg : u.pos) += r;
    }
    return u;
}

// The same bits, or both NaN: a term that is not finite shows in pos or neg.
bool same(double a, double b) { return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b)); }

void expectUnits(const UnitSums& got, const UnitSums& want, Level level, const char* what) {
    EXPECT_TRUE(same(got.pos, want.pos)) << nameOf(level) << " " << what << ": pos " << got.pos
                                         << " instead of " << want.pos;
    EXPECT_TRUE(same(got.neg, want.neg)) << nameOf(level) << " " << what << ": neg " << got.neg
                                         << " instead of " << want.neg;
    EXPECT_EQ(got.ties, want.ties) << nameOf(level) << " " << what;
}

// Terms of whole units, of exact halves (ties, to even up and down) and of
// other fractions, of both signs and up to 2^51 units, at scale 2^40.
std::vector<double> termsInUnits() {
    std::vector<double> units;
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 40), std::int64_t{1} << 40);
    const double fractions[] = {0, 0.5, -0.5, 0.25, 0.75, 0x1p-20, 0.5 - 0x1p-12};
    for (int i = 0; i < 4096 + 7; ++i)
        units.push_back(static_cast<double>(whole(rng) >> (i % 40)) + fractions[i % 7]);
    for (double u : {0x1p51, -0x1p51, 0.0, -0.0, 1.5, 2.5, -1.5, -2.5}) units.push_back(u);
    std::vector<double> terms;
    for (double u : units) terms.push_back(u * 0x1p-40);
    return terms;
}

TEST(UnitSumsLanes, AsTheDefinitionAtEveryLevel) {
    const std::vector<double> terms = termsInUnits();
    for (Level level : levelsHere()) {
        const engine::Kernels& k = engine::kernels(level);
        // Every start and length, so that each term meets every lane and the tail.
        for (int offset : {0, 1, 3, 5})
            for (int n : {0, 1, 7, 15, 16, 17, 33, static_cast<int>(terms.size()) - offset})
                for (double scale : {0x1p40, -0x1p40}) {
                    const double* t = terms.data() + offset;
                    expectUnits(k.unitSums(t, n, scale), unitsByDefinition(t, n, scale), level, "units");
                }
    }
}

TEST(UnitSumsLanes, ATermNotFiniteShows) {
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")})
        for (int at : {0, 5, 16, 100}) {
            std::vector<double> terms = termsInUnits();
            terms.resize(101);
            terms[static_cast<std::size_t>(at)] = bad;
            for (Level level : levelsHere()) {
                const UnitSums got = engine::kernels(level).unitSums(terms.data(), 101, 0x1p40);
                expectUnits(got, unitsByDefinition(terms.data(), 101, 0x1p40), level, "a bad term");
                EXPECT_FALSE(std::isfinite(got.pos) && std::isfinite(got.neg)) << nameOf(level);
            }
        }
}

// Counter runs z_i = (first + i * step) * unit, with a scale that keeps
// every finite term within 2^51 units and their sums below 2^53.
struct CounterRun {
    double first, step, unit;
    int n;
    double scale;
};

TEST(ReciprocalUnitsLanes, FormulaOnesTermsAndTheirUnitsAtEveryLevel) {
    const CounterRun runs[] = {
        {0x1p20, 1, 0x1p-20, 4096, 0x1p59},       // the usual grid from 1
        {0x1p20 + 3, 7, 0x1p-20, 4099, -0x1p59},  // a sum below zero
        {-1000, 1, 0x1p-10, 2001, 0x1p50},        // through 0: 1/0 is infinite
        {-0x1p30, 3, 0x1p-10, 1027, 0x1p80},      // negative terms only
        {0x1p40, 1, 0x1p-40, 4095, 0x1p59},       // just above 1
        {12345, 1, 0x1p-30, 0, 0x1p40},           // nothing
        {12345, 1, 0x1p-30, 5, 0x1p40},           // only a tail
    };
    const double passo = engine::kPasso;
    for (Level level : levelsHere())
        for (const CounterRun& r : runs) {
            std::vector<double> want(static_cast<std::size_t>(r.n));
            for (int i = 0; i < r.n; ++i)
                want[static_cast<std::size_t>(i)] =
                    engine::formula(1).integrand((r.first + i * r.step) * r.unit, {}) * passo;
            std::vector<double> got(want.size());
            const engine::Kernels& k = engine::kernels(level);
            const UnitSums units =
                k.reciprocalUnits(r.first, r.step, r.unit, r.n, passo, r.scale, got.data());
            const UnitSums alone =
                k.reciprocalUnits(r.first, r.step, r.unit, r.n, passo, r.scale, nullptr);
            const UnitSums byDefinition = unitsByDefinition(want.data(), r.n, r.scale);
            expectUnits(units, byDefinition, level, "reciprocal units");
            expectUnits(alone, byDefinition, level, "reciprocal units without the terms");
            int wrong = 0;
            for (std::size_t i = 0; i < want.size() && wrong < 3; ++i)
                if (!same(got[i], want[i])) {
                    ++wrong;
                    ADD_FAILURE() << nameOf(level) << " term " << i << " of the run from " << r.first << ": "
                                  << got[i] << " instead of " << want[i];
                }
        }
}

// The rough sums only guess a binade, in any order of addition; what the
// parallel sum reads from them exactly is whether every term is ±0 and
// whether one is not finite. Terms of whole multiples of 2^-10 below 2^40
// keep every partial sum exact, so any order gives the exact sums.
TEST(RoughSumsLanes, ExactSumsZerosAndFailuresAtEveryLevel) {
    std::vector<double> terms;
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 36), std::int64_t{1} << 36);
    for (int i = 0; i < 4103; ++i) terms.push_back(static_cast<double>(whole(rng)) * 0x1p-10);
    for (Level level : levelsHere()) {
        const engine::Kernels& k = engine::kernels(level);
        for (int offset : {0, 1, 3})
            for (int n : {0, 1, 7, 16, 17, static_cast<int>(terms.size()) - offset}) {
                double sum = 0, abs = 0;
                for (int i = 0; i < n; ++i) {
                    sum += terms[static_cast<std::size_t>(offset + i)];
                    abs += std::fabs(terms[static_cast<std::size_t>(offset + i)]);
                }
                const engine::RoughSums got = k.roughSums(terms.data() + offset, n);
                EXPECT_EQ(got.sum, sum) << nameOf(level) << " offset " << offset << " n " << n;
                EXPECT_EQ(got.abs, abs) << nameOf(level) << " offset " << offset << " n " << n;
            }

        const std::vector<double> zeros = {0.0, -0.0, -0.0, 0.0, -0.0, 0.0, 0.0, -0.0, -0.0, 0.0, 0.0};
        for (int n = 0; n <= static_cast<int>(zeros.size()); ++n)
            EXPECT_EQ(k.roughSums(zeros.data(), n).abs, 0.0) << nameOf(level) << " n " << n;
        std::vector<double> nearlyZeros = zeros;
        nearlyZeros[9] = -0x1p-1074;
        EXPECT_GT(k.roughSums(nearlyZeros.data(), 11).abs, 0.0) << nameOf(level);

        for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")})
            for (int at : {0, 7, 16, 40}) {
                std::vector<double> some(terms.begin(), terms.begin() + 41);
                some[static_cast<std::size_t>(at)] = bad;
                const engine::RoughSums got = k.roughSums(some.data(), 41);
                EXPECT_FALSE(std::isfinite(got.sum) && std::isfinite(got.abs)) << nameOf(level) << " at " << at;
            }
    }
}

}  // namespace
