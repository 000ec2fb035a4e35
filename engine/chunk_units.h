#pragma once
// One chunk of terms added to somma as a whole number of somma's units.

#include <cstdint>

#include "engine/sum_kernels.h"

namespace engine {

// Smallest binade whose scale 1/w = 2^(52-f) is a finite double.
inline constexpr int kLowestBinade = -960;

struct Chunk {
    double estimate = 0;    // about the sum of its terms
    bool allZero = false;   // every term ±0 (known only without a guess)
    int bad = -1;           // offset of its first failing pass, or -1
    int sign = 0;           // guessed sign of somma at its start; 0: no guess
    int binade = 0;         // guessed binade exponent
    UnitSums units;         // its terms in units of the guessed binade
    double tieTotal[2] = {0, 0};  // with ties: the units' total from an even, an odd start
    bool stored = true;           // its terms are at hand

    // 1/w of the guessed binade, signed like somma.
    double scale() const;
};

// Sets the guess from somma's value s (no guess for 0, a non-finite or a
// tiny s).
void guessBinade(Chunk& c, double s);

// Adds the chunk's total in units to s when that is exactly what the
// additions one by one would give; false, and s unchanged, otherwise.
bool addInUnits(const Chunk& c, double& s);

// Fills in tieTotal for a chunk whose units have ties.
void addTies(const double* terms, int n, Chunk& c);

// The offset of the first term that is not finite, or -1.
int firstNonFinite(const double* terms, int n);

}  // namespace engine
