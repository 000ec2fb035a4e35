#include "engine/fixed_step_sum.h"

#include <algorithm>
#include <cmath>

#include "engine/sum_kernels.h"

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

template <int F>
SumOutcome sumSequential(double start, double end, const Exponents& e, Numbers& numbers) {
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
        out.failure = SumFailure{reason, out.passes, z};
        return out;
    };

    // Below 2^34 the counter always moves, so the loop proper needs one
    // comparison a pass; a counter that starts below -2^34 or climbs to 2^34
    // is stuck after the pass at it.
    const double stuckBelow = start < kCounterBottom ? start : kCounterTop;
    const double loopEnd = std::fmin(end, std::nextafter(stuckBelow, -INFINITY));

    // The integrand values are worked out a block of passes ahead, several
    // at once: integrands() gives each one the bits of integrand<F>. The
    // passes still take them one at a time, in order, while the counter
    // moves on for the next block beside them: two chains of additions that
    // overlap. The counter only grows, so the next block ends where it first
    // passes loopEnd. Formula 1's one division gains nothing from lanes: it
    // is worked out pass by pass, beside the two chains.
    constexpr int kBlock = 256;
    constexpr bool kAhead = F != 1;
    double counters[2][kBlock];
    double values[kBlock];
    double z = start;
    int n = 0;
    for (; n < kBlock && z <= loopEnd; ++n, z += kPasso) counters[0][n] = z;
    for (int b = 0; n > 0; b ^= 1) {
        const double* block = counters[b];
        double* next = counters[b ^ 1];
        if constexpr (kAhead) kernels().integrands[F - 1](block, n, e, 1.0, values);
        for (int i = 0; i < n; ++i) {
            next[i] = z;
            z += kPasso;
            ++out.passes;
            const double v = kAhead ? values[i] : integrand<F>(block[i], e);
            if (!std::isfinite(v)) [[unlikely]]
                return fail(reasonOf(diagnose<F>(block[i], e)), block[i]);
            valore = v;
            termine = valore * passo;
            somma = termine + somma;
            if (!std::isfinite(somma)) [[unlikely]]
                return fail(Reason::Overflow, block[i]);
        }
        // A short block was the last one: nothing of the next is taken.
        const int m = n < kBlock ? 0 : static_cast<int>(std::upper_bound(next, next + n, loopEnd) - next);
        if (m < n) z = next[m];
        n = m;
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

template SumOutcome sumSequential<1>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<2>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<3>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<4>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<5>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<6>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<7>(double, double, const Exponents&, Numbers&);
template SumOutcome sumSequential<8>(double, double, const Exponents&, Numbers&);

}  // namespace engine
