// Nanoseconds per call of the power operation against the library's pow,
// over a million bases between 0.5 and 2: run it by hand, it checks nothing.
#include "runtime/power.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Calls power on every base kRounds times with one exponent, then divides the elapsed time by the
// call count: 1,000,000 bases × 10 rounds gives 10^7 calls.
template <typename Power>
double nanosecondsPerCall(const std::vector<double>& bases, double exponent, Power power, double& sink) {
    constexpr int kRounds = 10;
    const auto start = std::chrono::steady_clock::now();
    double sum = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        for (double z : bases) sum += power(z, exponent);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    // The results go into the printed checksum, so the calls have an effect that can be seen.
    sink += sum;
    return elapsed.count() / (static_cast<double>(bases.size()) * kRounds);
}

}  // namespace

int main() {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> uniform(0.5, 2.0);
    std::vector<double> bases(1'000'000);
    for (double& z : bases) z = uniform(random);

    double sink = 0.0;
    // Whole exponents up to 2^31 come first, then fractional ones, then the special cases 0.5 and
    // 2.0.
    const double exponents[] = {3.0, -1.0, 7.0, 100.0, -100.0, 400.0, -400.0, 4096.0, 1048576.0, 2147483648.0,
                                2.5, 0.3, -0.7, 1000.5, 0.5, 2.0};
    std::printf("%10s %14s %14s\n", "exponent", "power ns", "std::pow ns");
    // A volatile loop variable is read at run time, so neither call can be specialised on a
    // constant exponent.
    for (volatile double exponent : exponents) {
        const double ours = nanosecondsPerCall(bases, exponent, runtime::power, sink);
        const double library = nanosecondsPerCall(bases, exponent, [](double x, double y) { return std::pow(x, y); }, sink);
        std::printf("%10g %14.1f %14.1f\n", static_cast<double>(exponent), ours, library);
    }
    std::printf("(checksum %g)\n", sink);
}
