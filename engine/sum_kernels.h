#pragma once
// The loops of the sums that must vectorise for the cheap integrands.

#include "engine/integrands.h"

namespace engine {

// A chunk of terms t_i read in units w of a running sum's binade, each
// rounded to a whole number of units: r_i = round(t_i * scale), scale = ±1/w.
// The rounding is right only for |t_i * scale| <= 2^51, which pos < 2^51 and
// neg > -2^51 guarantee. A term that is not finite makes pos or neg so.
struct UnitSums {
    double pos = 0;      // sum of the r_i >= 0 (exact while below 2^53)
    double neg = 0;      // sum of the r_i < 0
    long long ties = 0;  // terms exactly half-way between two units
};

// A term in units, x = t * scale, rounded to the whole number r, half-way
// cases to even: adding and taking away 1.5 * 2^52 does it for |x| <= 2^51.
// For doubles and for vectors of them alike; a non-finite term makes r so.
template <class T>
struct InUnits {
    T x, r;

    // Whether x lay exactly half-way between two whole numbers: |x - r| is
    // at most 1/2, and its square is 1/4 exactly then.
    [[gnu::always_inline]] auto tie() const {
        const T off = x - r;
        return off * off == 0.25;
    }
};

template <class T>
[[gnu::always_inline]] inline InUnits<T> inUnits(T t, T scale) {
    constexpr double kRound = 0x1.8p52;
    const T x = t * scale;
    return {x, (x + kRound) - kRound};
}

// Plain sums of a chunk's terms, only to guess the binade of the running sum.
struct RoughSums {
    double sum = 0;
    double abs = 0;
};

// The vector loops of one processor level, built for it. Every level gives
// the same bits, but for the rough sums, which add in the order of its lanes.
struct Kernels {
    // runtime::logarithm(z[i]) into out[i], bit for bit, by vector lanes: the
    // quick stage in every lane, the scalar function for a lane it leaves
    // undecided.
    void (*logarithms)(const double* z, int n, double* out);

    // The unit sums of terms[0] to terms[n - 1].
    UnitSums (*unitSums)(const double* terms, int n, double scale);

    // Formula 1 at z_i = (first + i * step) * unit: the unit sums of the
    // terms (1 / z_i) * passo, and the terms into out unless it is null.
    UnitSums (*reciprocalUnits)(double first, double step, double unit, int n, double passo,
                                double scale, double* out);

    RoughSums (*roughSums)(const double* terms, int n);

    // Formula F's at [F - 1]: integrand<F>(z[i], e) * factor into out[i],
    // i < n, with the bits of the scalar integrand: vector lanes for the
    // logarithm, the quotients, the products and the powers (products,
    // square roots and the powering of whole exponents), the scalar
    // functions for a lane they leave undecided and for the other powers.
    // out may be z.
    void (*integrands[8])(const double* z, int n, const Exponents& e, double factor, double* out);

    // The same with passo for the factor, at z_i = (first + i * step) * unit:
    // the terms of a run of the planned counter.
    void (*counterTerms[8])(double first, double step, double unit, int n, const Exponents& e,
                            double passo, double* out);
};

// The processor levels the loops are built for, widest first.
enum class Level { V4, V3, Base };

// The widest level this processor has.
Level level();

// The loops of level(), chosen once.
const Kernels& kernels();

// The loops of a level, for a test: only one this processor has, level()
// or a narrower one, may run.
const Kernels& kernels(Level at);

}  // namespace engine
