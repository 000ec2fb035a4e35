// The plain loop and the parallel sum side by side over 1 to 101 (about 10^8
// passes), each formula: seconds, speed-up, and whether the two agree bit
// for bit. The parallel sum runs with every thread and then with two.
//   parallel_bench [formula ...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "engine/parallel_sum.h"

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> formulas;
    for (int i = 1; i < argc; ++i) formulas.push_back(std::atoi(argv[i]));
    if (formulas.empty()) formulas = {1, 2, 3, 4, 5, 6, 7, 8};

    std::printf("cores: %u (threads available here: %d); z from 1 to 101, n = 3, m = 2\n",
                std::thread::hardware_concurrency(), tbb::this_task_arena::max_concurrency());
    std::printf("seconds, best of 3 plain and of 5 parallel runs\n");
    std::printf("%-8s %9s %9s %7s %9s %7s  %s\n", "formula", "plain", "parallel", "ratio",
                "2 threads", "ratio", "somma, termine, valore");

    {   // Start the thread pool before timing anything.
        engine::Numbers warm{engine::kPasso, 0, 0, 0};
        engine::sumParallel(1, 1, 2, {}, warm);
    }
    for (int formula : formulas) {
        auto plain = [&](engine::Numbers& n) {
            engine::sumSequential(formula, kStart, kEnd, kExponents, n);
        };
        auto parallel = [&](engine::Numbers& n) {
            engine::sumParallel(formula, kStart, kEnd, kExponents, n);
        };
        engine::Numbers byPlain, byAll, byTwo;
        const double tPlain = best(3, byPlain, plain);
        const double tAll = best(5, byAll, parallel);
        double tTwo;
        {
            tbb::global_control two(tbb::global_control::max_allowed_parallelism, 2);
            tTwo = best(5, byTwo, parallel);
        }
        const bool same = std::memcmp(&byPlain, &byAll, sizeof byPlain) == 0 &&
                          std::memcmp(&byPlain, &byTwo, sizeof byPlain) == 0;
        std::printf("%-8d %9.3f %9.4f %7.2f %9.4f %7.2f  %s\n", formula, tPlain, tAll,
                    tPlain / tAll, tTwo, tPlain / tTwo, same ? "same bits" : "DIFFERENT");
    }
}
