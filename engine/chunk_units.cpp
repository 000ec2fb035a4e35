#include "engine/chunk_units.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The fields of a double, read and written directly: the last stage does
// this for every chunk, one after the other.
constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;

// The binade of a normal s, or a number below kLowestBinade.
int binadeOf(double s) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(s) >> 52) & 0x7ff) - 1023;
}

double powerOfTwo(int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52); }

}  // namespace

double Chunk::scale() const { return sign * powerOfTwo(52 - binade); }

void guessBinade(Chunk& c, double s) {
    c.sign = 0;
    if (std::isfinite(s) && s != 0 && binadeOf(s) >= kLowestBinade) {
        c.sign = s > 0 ? 1 : -1;
        c.binade = binadeOf(s);
    }
}

int firstNonFinite(const double* t, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(t[i])) return i;
    return -1;
}

bool addInUnits(const Chunk& c, double& s) {
    if (c.sign == 0 || s == 0) return false;
    if (!(c.units.pos < 0x1p51 && c.units.neg > -0x1p51)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(s);
    const int sign = s > 0 ? 1 : -1;
    if (binadeOf(s) != c.binade || sign != c.sign) return false;
    // |s| in whole units, in [2^52, 2^53).
    const auto s0 = static_cast<double>(static_cast<std::int64_t>((bits & kFraction) | (kFraction + 1)));
    // Every partial sum lies between s0 + neg and s0 + pos, give or take one
    // unit for each tie; one unit of margin on each side keeps every exact
    // sum inside the binade.
    const auto ties = static_cast<double>(c.units.ties);
    if (!(s0 + c.units.neg - ties >= 0x1p52 + 1 && s0 + c.units.pos + ties <= 0x1p53 - 2))
        return false;
    const double total =
        c.units.ties == 0 ? c.units.pos + c.units.neg : c.tieTotal[static_cast<std::int64_t>(s0) & 1];
    // The same sign and binade, the new whole number of units.
    const auto s1 = static_cast<std::uint64_t>(static_cast<std::int64_t>(s0 + total));
    s = std::bit_cast<double>((bits & ~kFraction) | (s1 & kFraction));
    return true;
}

// The units of a chunk with ties, added one by one from an even and from an
// odd start: a tie rounds the partial sum to even, so only the parity of
// the start matters, and only up to the first tie.
void addTies(const double* t, int n, Chunk& c) {
    // Beyond these bounds the chunk goes term by term anyway, and the
    // rounding below would not be right.
    if (c.units.ties == 0 || !(c.units.pos < 0x1p51 && c.units.neg > -0x1p51)) return;
    const double scale = c.scale();
    for (int parity = 0; parity < 2; ++parity) {
        double s = parity;
        for (int i = 0; i < n; ++i) {
            const InUnits<double> u = inUnits(t[i], scale);
            if (u.tie()) {
                const double below = s + (u.x - 0.5);
                s = (static_cast<std::int64_t>(below) & 1) ? below + 1 : below;
            } else {
                s += u.r;
            }
        }
        c.tieTotal[parity] = s - parity;
    }
}

}  // namespace engine
