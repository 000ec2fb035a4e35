#pragma once
// The loops of the parallel sum that must vectorise for the cheap integrands.

namespace engine {

// A chunk of terms t_i read in units w of a running sum's binade, each
// rounded to a whole number of units: r_i = round(t_i * scale), scale = ±1/w.
struct UnitSums {
    double pos = 0;      // sum of the positive r_i (exact while below 2^53)
    double neg = 0;      // sum of the negative r_i
    double maxAbs = 0;   // largest |t_i * scale|
    long long ties = 0;  // terms exactly half-way between two units
};

UnitSums unitSums(const double* terms, int n, double scale);

// Plain sums of a chunk's terms, only to guess the binade of the running sum.
struct RoughSums {
    double sum = 0;
    double abs = 0;
};

RoughSums roughSums(const double* terms, int n);

// The terms of formula 1 at z_i = (first + i * step) * unit: (1 / z_i) * passo.
void reciprocalTerms(double first, double step, double unit, int n, double passo, double* out);

}  // namespace engine
