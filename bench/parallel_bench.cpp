// The plain loop and the parallel sum side by side over 1 to 101 (about 10^8
// passes), each formula: seconds, speed-up, whether the two agree bit for
// bit, and one thread's nanoseconds a pass on the parallel engine (the cost
// the formula table keeps). The parallel sum runs with every thread and then
// with two.
//   parallel_bench [formula ...]
// With --short, the two on sums of 2^12 to 2^21 passes instead, beside the
// engine's own choice between them: where the threads start to pay.
//   parallel_bench --short [formula ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "engine/core.h"
#include "engine/formulas.h"

namespace {

constexpr double kStart = 1 + engine::kOffset;
constexpr double kEnd = 101;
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

void sideBySide(const std::vector<int>& formulas) {
    const int threads = tbb::this_task_arena::max_concurrency();
    const auto passes = static_cast<double>(engine::planCounter(kStart, kEnd).passes);
    std::printf("seconds, best of 3 plain and of 5 parallel runs\n");
    std::printf("%-8s %9s %9s %7s %9s %7s %7s  %s\n", "formula", "plain", "parallel", "ratio",
                "2 threads", "ratio", "ns/pass", "somma, termine, valore");
    for (int number : formulas) {
        const engine::Formula& formula = engine::formula(number);
        auto plain = [&](engine::Numbers& n) { formula.sequential(kStart, kEnd, kExponents, n); };
        auto all = [&](engine::Numbers& n) { parallel(formula, kStart, kEnd, n); };
        engine::Numbers byPlain, byAll, byTwo;
        const double tPlain = best(3, byPlain, plain);
        const double tAll = best(5, byAll, all);
        double tTwo;
        {
            tbb::global_control two(tbb::global_control::max_allowed_parallelism, 2);
            tTwo = best(5, byTwo, all);
        }
        const bool same = std::memcmp(&byPlain, &byAll, sizeof byPlain) == 0 &&
                          std::memcmp(&byPlain, &byTwo, sizeof byPlain) == 0;
        std::printf("%-8d %9.3f %9.4f %7.2f %9.4f %7.2f %7.2f  %s\n", number, tPlain, tAll,
                    tPlain / tAll, tTwo, tPlain / tTwo, tAll * threads / passes * 1e9,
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

}  // namespace

int main(int argc, char** argv) {
    bool shortOnes = false;
    std::vector<int> formulas;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--short")
            shortOnes = true;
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
    if (shortOnes)
        shortSums(formulas);
    else
        sideBySide(formulas);
}
