// The plain loop and the parallel sum side by side over 1 to 101 (about 10^8
// passes), each formula: seconds, speed-up, and whether the sums agree bit
// for bit. Run with all threads and with two.
//   parallel_bench [formula ...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <tbb/global_control.h>

#include "engine/parallel_sum.h"

namespace {

constexpr double kStart = 1 + engine::kOffset;
constexpr double kEnd = 101;
const engine::Exponents kExponents{3, 2};

template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double bestParallel(int formula, int repeats, engine::Numbers& numbers) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        numbers = {engine::kPasso, 0, 0, 0};
        best = std::min(best, seconds([&] {
            engine::sumParallel(formula, kStart, kEnd, kExponents, numbers);
        }));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> formulas;
    for (int i = 1; i < argc; ++i) formulas.push_back(std::atoi(argv[i]));
    if (formulas.empty()) formulas = {1, 2, 3, 4, 5, 6, 7, 8};

    const unsigned cores = std::thread::hardware_concurrency();
    std::printf("cores: %u; range 1 to 101, n = 3, m = 2; parallel: best of 3\n", cores);
    std::printf("%-8s %10s %10s %8s %10s %8s  %s\n", "formula", "plain s", "all s", "ratio",
                "2 thr s", "ratio", "bits");

    {   // Start the thread pool before timing anything.
        engine::Numbers warm{engine::kPasso, 0, 0, 0};
        engine::sumParallel(1, 1, 2, {}, warm);
    }
    for (int formula : formulas) {
        engine::Numbers plain{engine::kPasso, 0, 0, 0};
        const double tPlain = seconds([&] {
            engine::sumSequential(formula, kStart, kEnd, kExponents, plain);
        });
        engine::Numbers all, two;
        const double tAll = bestParallel(formula, 3, all);
        double tTwo;
        {
            tbb::global_control limit(tbb::global_control::max_allowed_parallelism, 2);
            tTwo = bestParallel(formula, 3, two);
        }
        const bool same = std::memcmp(&plain, &all, sizeof plain) == 0 &&
                          std::memcmp(&plain, &two, sizeof plain) == 0;
        std::printf("%-8d %10.3f %10.4f %8.2f %10.4f %8.2f  %s\n", formula, tPlain, tAll,
                    tPlain / tAll, tTwo, tPlain / tTwo, same ? "same" : "DIFFERENT");
    }
}
