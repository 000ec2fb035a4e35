#include "engine/formulas.h"

#include <array>
#include <stdexcept>

#include "engine/parallel_sum.h"

namespace engine {

namespace {

constexpr Input kLimits[] = {Input::Z1, Input::Z2};
constexpr Input kLimitsAndN[] = {Input::Z1, Input::Z2, Input::N};
constexpr Input kLimitsNAndM[] = {Input::Z1, Input::Z2, Input::N, Input::M};

template <int F>
constexpr Formula row(std::span<const Input> inputs, double nsPerPass) {
    return {F, inputs, &integrand<F>, &diagnose<F>, &sumSequential<F>, &sumParallel<F>, nsPerPass};
}

// The costs are the plain loop's ns a pass as parallel_bench measures them
// (z from 1 to 101, n = 3 and m = 2): what the plain loop would spend
// decides where the threads start to pay.
constexpr std::array<Formula, 8> kFormulas{
    row<1>(kLimits, 2.0),
    row<2>(kLimits, 4.1),
    row<3>(kLimitsAndN, 5.8),
    row<4>(kLimitsNAndM, 6.0),
    row<5>(kLimits, 4.8),
    row<6>(kLimits, 4.9),
    row<7>(kLimits, 4.3),
    row<8>(kLimits, 4.6),
};

}  // namespace

std::span<const Formula> formulas() { return kFormulas; }

const Formula& formula(int number) {
    if (number < 1 || number > static_cast<int>(kFormulas.size()))
        throw std::invalid_argument("formula must be 1 to 8");
    return kFormulas[static_cast<std::size_t>(number - 1)];
}

}  // namespace engine
