// Nanoseconds per call of the correctly rounded logarithm against the
// library's log, on the engine's kind of arguments (z in [1, 2]) and on a
// wide range: run it by hand, it checks nothing.
#include "runtime/logarithm.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

template <typename Log>
double nanosecondsPerCall(const std::vector<double>& xs, Log log, double& sink) {
    constexpr int kRounds = 20;
    const auto start = std::chrono::steady_clock::now();
    double sum = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        for (double x : xs) sum += log(x);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    sink += sum;
    return elapsed.count() / (static_cast<double>(xs.size()) * kRounds);
}

}  // namespace

int main() {
    std::mt19937_64 random(1);
    std::vector<double> near(1'000'000);
    std::uniform_real_distribution<double> oneToTwo(1.0, 2.0);
    for (double& x : near) x = oneToTwo(random);
    std::vector<double> wide(1'000'000);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    for (double& x : wide) x = std::exp2(exponent(random)) * oneToTwo(random);

    double sink = 0.0;
    std::printf("%12s %14s %14s %8s\n", "arguments", "logarithm ns", "std::log ns", "ratio");
    const struct {
        const char* name;
        const std::vector<double>& xs;
    } sets[] = {{"[1, 2]", near}, {"2^+-300", wide}};
    for (const auto& set : sets) {
        // Alternated a few times: the machine is shared and noisy.
        double ours = 1e300, library = 1e300;
        for (int run = 0; run < 3; ++run) {
            ours = std::fmin(ours, nanosecondsPerCall(set.xs, runtime::logarithm, sink));
            library = std::fmin(library, nanosecondsPerCall(set.xs, [](double x) { return std::log(x); }, sink));
        }
        std::printf("%12s %14.2f %14.2f %8.2f\n", set.name, ours, library, ours / library);
    }
    std::printf("(checksum %g)\n", sink);
}
