// Nanoseconds per pass of the plain loop, each formula over 1 to 2.
#include <benchmark/benchmark.h>

#include "engine/formulas.h"

namespace {

void plainLoop(benchmark::State& state) {
    const engine::Formula& formula = engine::formula(static_cast<int>(state.range(0)));
    const engine::Exponents e{3, 2};
    std::int64_t passes = 0;
    for (auto _ : state) {
        engine::Numbers numbers{engine::kPasso, 0, 0, 0};
        const auto out = formula.sequential(1 + engine::kOffset, 2, e, numbers);
        benchmark::DoNotOptimize(numbers.somma);
        passes += out.passes;
    }
    // Shown in seconds with an SI prefix: "6.2n" is 6.2 ns a pass.
    state.counters["per_pass"] = benchmark::Counter(
        static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(plainLoop)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
