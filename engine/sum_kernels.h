#pragma once
// The loops of the parallel sum that must vectorise for the cheap integrands.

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

UnitSums unitSums(const double* terms, int n, double scale);

// Formula 1 at z_i = (first + i * step) * unit: the unit sums of the terms
// (1 / z_i) * passo, and the terms into out unless it is null.
UnitSums reciprocalUnits(double first, double step, double unit, int n, double passo,
                         double scale, double* out);

// Plain sums of a chunk's terms, only to guess the binade of the running sum.
struct RoughSums {
    double sum = 0;
    double abs = 0;
};

RoughSums roughSums(const double* terms, int n);

}  // namespace engine
