// The loops side by side, each formula: the plain loop as it was with the C
// library's logarithm (the yardstick), today's plain loop, and the parallel
// sum with every thread and with two. The plain loops run over 1 to 101
// (about 10^8 passes), the parallel sum over 1 to 1001 (about 10^9), all
// reported in ns a pass; the ratios are the yardstick's over each. The
// parallel sum must give the plain loop's bits over the shorter range. The
// formula table keeps the plain loop's figure; the last column is one
// thread's ns a pass on the parallel sum.
//   parallel_bench [formula ...]
// With --short, the plain loop and the parallel sum on sums of 2^12 to 2^21
// passes instead, beside the engine's own choice between them: where the
// threads start to pay.
//   parallel_bench --short [formula ...]
// With --kernels, what bounds the parallel sum: one thread's ns for each
// value of the vector kernel of the terms, and for each of their unit sums,
// over chunks of the counter from 1 to 101.
//   parallel_bench --kernels [formula ...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "engine/core.h"
#include "engine/formulas.h"
#include "engine/sum_kernels.h"
#include "library_loop.h"

namespace {

constexpr double kStart = 1 + engine::kOffset;
constexpr double kEnd = 101;
constexpr double kLongEnd = 1001;
const engine::Exponents kExponents{3, 2};

// The shortest of some runs, and the numbers the last one left.
double best(int runs, engine::Numbers& numbers, const std::function<void(engine::Numbers&)>& sum) {
    double shortest = 1e30;
    for (int i = 0; i < runs; ++i) {
        numbers = {engine::kPasso, 0, 0, 0};
        const auto t0 = std::chrono::steady_clock::now();
        sum(numbers);
        shortest = std::min(
            shortest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return shortest;
}

// The parallel engine as a calculation runs it: the counter planned first.
void parallel(const engine::Formula& formula, double start, double end, engine::Numbers& n) {
    formula.parallel(engine::planCounter(start, end), kExponents, n, {});
}

double nsPerPass(double seconds, double passes) { return seconds / passes * 1e9; }

void sideBySide(const std::vector<int>& formulas) {
    const int threads = tbb::this_task_arena::max_concurrency();
    const auto passes = static_cast<double>(engine::planCounter(kStart, kEnd).passes);
    const auto longPasses = static_cast<double>(engine::planCounter(kStart, kLongEnd).passes);
    std::printf("ns a pass; best of 3 runs; plain loops over %.3g passes, parallel over %.3g\n",
                passes, longPasses);
    std::printf("%-7s %7s %7s %6s | %8s %7s | %8s %7s | %7s  %s\n", "formula", "old", "plain",
                "ratio", "parallel", "speed", "2 thr.", "speed", "1 thr.", "somma, termine, valore");
    for (int number : formulas) {
        const engine::Formula& formula = engine::formula(number);
        const bench::LibraryLoop old = bench::libraryLoop(number);
        auto yardstick = [&](engine::Numbers& n) {
            std::int64_t done = 0;
            n.somma = old(kStart, kEnd, kExponents, done);
        };
        auto plain = [&](engine::Numbers& n) { formula.sequential(kStart, kEnd, kExponents, n); };
        auto all = [&](engine::Numbers& n) { parallel(formula, kStart, kEnd, n); };
        auto allLong = [&](engine::Numbers& n) { parallel(formula, kStart, kLongEnd, n); };
        engine::Numbers byOld, byPlain, byAll, ignored;
        // The two plain loops alternated, so that both meet the same load.
        double tOld = 1e30, tPlain = 1e30;
        for (int i = 0; i < 3; ++i) {
            tOld = std::min(tOld, nsPerPass(best(1, byOld, yardstick), passes));
            tPlain = std::min(tPlain, nsPerPass(best(1, byPlain, plain), passes));
        }
        best(1, byAll, all);
        const double tAll = nsPerPass(best(3, ignored, allLong), longPasses);
        double tTwo;
        {
            tbb::global_control two(tbb::global_control::max_allowed_parallelism, 2);
            tTwo = nsPerPass(best(3, ignored, allLong), longPasses);
        }
        const bool same = std::memcmp(&byPlain, &byAll, sizeof byPlain) == 0;
        std::printf("%-7d %7.2f %7.2f %6.2f | %8.3f %7.1f | %8.3f %7.1f | %7.2f  %s\n", number, tOld,
                    tPlain, tPlain / tOld, tAll, tOld / tAll, tTwo, tOld / tTwo, tAll * threads,
                    same ? "same bits" : "DIFFERENT");
    }
}

void shortSums(const std::vector<int>& formulas) {
    std::printf("microseconds, best of 20 runs each; 'engine' is the engine's own choice\n");
    std::printf("%-8s %9s %9s %9s %7s  %s\n", "formula", "passes", "plain", "parallel", "ratio",
                "engine");
    for (int number : formulas) {
        const engine::Formula& formula = engine::formula(number);
        for (int k = 12; k <= 21; ++k) {
            const double end = kStart + std::ldexp(1.0, k) * engine::kPasso;
            engine::Numbers n;
            const engine::Integration integration(number, {kStart - engine::kOffset, end, 3, 2}, n);
            auto plain = [&](engine::Numbers& m) { formula.sequential(kStart, end, kExponents, m); };
            auto all = [&](engine::Numbers& m) { parallel(formula, kStart, end, m); };
            const double tPlain = best(20, n, plain) * 1e6;
            const double tAll = best(20, n, all) * 1e6;
            std::printf("%-8d %9lld %9.1f %9.1f %7.2f  %s\n", number,
                        static_cast<long long>(integration.expectedPasses()), tPlain, tAll,
                        tPlain / tAll, integration.parallel() ? "parallel" : "plain");
        }
    }
}

void benchmarkUnits(const std::vector<double>& terms) {
    volatile double keep = engine::kernels().unitSums(terms.data(), static_cast<int>(terms.size()), 0x1p40).pos;
    (void)keep;
}

void benchmarkReciprocal(double first) {
    volatile double keep =
        engine::kernels().reciprocalUnits(first, 1, 0x1p-20, 4096, engine::kPasso, 0x1p40, nullptr).pos;
    (void)keep;
}

// One thread's ns a value of formula F's terms kernel and of the unit sums.
template <int F>
void kernelCosts() {
    constexpr int kChunk = 4096;
    constexpr int kChunks = 256;
    std::vector<double> terms(kChunk);
    // Chunks spread over the range, each a run of the counter k * 2^-20.
    const double stride = (kEnd - kStart) * 0x1p20 / kChunks;
    auto each = [&](const std::function<void(double)>& run) {
        double shortest = 1e30;
        for (int r = 0; r < 5; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int c = 0; c < kChunks; ++c) run(std::floor(0x1p20 + c * stride));
            shortest = std::min(shortest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return shortest / (kChunks * kChunk) * 1e9;
    };
    const double tTerms = each([&](double first) {
        engine::kernels().counterTerms[F - 1](first, 1, 0x1p-20, kChunk, kExponents, engine::kPasso,
                                              terms.data());
    });
    // The unit sums over the last chunk's terms, again and again.
    const double tUnits = each([&](double) { benchmarkUnits(terms); });
    std::printf("%-8d %9.2f %9.2f\n", F, tTerms, tUnits);
}

void kernels(const std::vector<int>& formulas) {
    std::printf("one thread, ns a value, best of 5 runs over 2^20 values\n");
    std::printf("%-8s %9s %9s\n", "formula", "terms", "units");
    for (int number : formulas)
        [&]<int... F>(std::integer_sequence<int, F...>) {
            ((number == F ? kernelCosts<F>() : void()), ...);
        }(std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8>{});
    // What formula 1's parallel sum runs instead: its terms' units as they
    // are computed, the terms kept only where needed.
    double shortest = 1e30;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = 0; c < 256; ++c)
            benchmarkReciprocal(std::floor(0x1p20 + c * (kEnd - kStart) * 0x1p20 / 256));
        shortest = std::min(shortest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::printf("formula 1 as the parallel sum runs it, terms and units together: %.2f\n",
                shortest / (256 * 4096) * 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    bool shortOnes = false;
    bool kernelsOnly = false;
    std::vector<int> formulas;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--short")
            shortOnes = true;
        else if (std::string(argv[i]) == "--kernels")
            kernelsOnly = true;
        else
            formulas.push_back(std::atoi(argv[i]));
    }
    if (formulas.empty()) formulas = {1, 2, 3, 4, 5, 6, 7, 8};

    std::printf("cores: %u (threads available here: %d); z from 1, n = 3, m = 2\n",
                std::thread::hardware_concurrency(), tbb::this_task_arena::max_concurrency());
    {   // Start the thread pool before timing anything.
        engine::Numbers warm{engine::kPasso, 0, 0, 0};
        parallel(engine::formula(1), 1, 2, warm);
    }
    if (kernelsOnly)
        kernels(formulas);
    else if (shortOnes)
        shortSums(formulas);
    else
        sideBySide(formulas);
}
