#include "engine/fixed_step_sum.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Reason reasonOf(runtime::Fault fault) {
    using runtime::Fault;
    switch (fault) {
    case Fault::LogOfZero: return Reason::LogOfZero;
    case Fault::LogOfNegative: return Reason::LogOfNegative;
    case Fault::DivisionByZero: return Reason::DivisionByZero;
    case Fault::NegativeToFraction: return Reason::NegativeToFraction;
    case Fault::ZeroToNegative: return Reason::ZeroToNegative;
    case Fault::Overflow:
    case Fault::None: break;
    }
    return Reason::Overflow;
}

namespace {

template <int F>
SumOutcome run(double start, double end, const Exponents& e, Numbers& numbers) {
    SumOutcome out;
    double somma = numbers.somma;
    double termine = numbers.termine;
    double valore = numbers.valore;
    const double passo = numbers.passo;

    auto keep = [&] {
        numbers.somma = somma;
        numbers.termine = termine;
        numbers.valore = valore;
    };
    auto fail = [&](Reason reason, double z) {
        keep();
        out.failure = PassFailure{reason, out.passes, z};
        return out;
    };

    // Below 2^34 the counter always moves, so the loop proper needs one
    // comparison a pass; a counter that starts below -2^34 or climbs to 2^34
    // is stuck after the pass at it.
    const double stuckBelow = start < kCounterBottom ? start : kCounterTop;
    const double loopEnd = std::fmin(end, std::nextafter(stuckBelow, -INFINITY));

    double z = start;
    for (; z <= loopEnd; z += kPasso) {
        ++out.passes;
        const double v = integrand<F>(z, e);
        if (!std::isfinite(v)) [[unlikely]]
            return fail(reasonOf(diagnose<F>(z, e)), z);
        valore = v;
        termine = valore * passo;
        somma = termine + somma;
        if (!std::isfinite(somma)) [[unlikely]]
            return fail(Reason::Overflow, z);
    }
    if (z <= end) {
        // The last pass, at a counter that cannot advance.
        ++out.passes;
        const double v = integrand<F>(z, e);
        if (!std::isfinite(v)) return fail(reasonOf(diagnose<F>(z, e)), z);
        valore = v;
        termine = valore * passo;
        somma = termine + somma;
        if (!std::isfinite(somma)) return fail(Reason::Overflow, z);
        return fail(Reason::CounterStuck, z);
    }
    keep();
    return out;
}

}  // namespace

SumOutcome sumSequential(int formula, double start, double end, const Exponents& e,
                         Numbers& numbers) {
    switch (formula) {
    case 1: return run<1>(start, end, e, numbers);
    case 2: return run<2>(start, end, e, numbers);
    case 3: return run<3>(start, end, e, numbers);
    case 4: return run<4>(start, end, e, numbers);
    case 5: return run<5>(start, end, e, numbers);
    case 6: return run<6>(start, end, e, numbers);
    case 7: return run<7>(start, end, e, numbers);
    case 8: return run<8>(start, end, e, numbers);
    }
    throw std::invalid_argument("formula must be 1 to 8");
}

}  // namespace engine
