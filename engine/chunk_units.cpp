#include "engine/chunk_units.h"

#include <cmath>

namespace engine {

double Chunk::scale() const { return sign * std::ldexp(1.0, 52 - binade); }

void guessBinade(Chunk& c, double s) {
    c.sign = 0;
    if (std::isfinite(s) && s != 0 && std::ilogb(s) >= kLowestBinade) {
        c.sign = s > 0 ? 1 : -1;
        c.binade = std::ilogb(s);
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
    const int f = std::ilogb(s);
    const int sign = s > 0 ? 1 : -1;
    if (f != c.binade || sign != c.sign) return false;
    const double s0 = std::fabs(s) * std::ldexp(1.0, 52 - f);  // whole units, in [2^52, 2^53)
    // Every partial sum lies between s0 + neg and s0 + pos, give or take one
    // unit for each tie; one unit of margin on each side keeps every exact
    // sum inside the binade.
    const auto ties = static_cast<double>(c.units.ties);
    if (!(s0 + c.units.neg - ties >= 0x1p52 + 1 && s0 + c.units.pos + ties <= 0x1p53 - 2))
        return false;
    const double total =
        c.units.ties == 0 ? c.units.pos + c.units.neg : c.tieTotal[static_cast<std::int64_t>(s0) & 1];
    s = static_cast<double>(sign) * ((s0 + total) * std::ldexp(1.0, f - 52));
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
            const double x = t[i] * scale;
            const double r = (x + 0x1.8p52) - 0x1.8p52;
            const double off = x - r;
            if (off * off == 0.25) {
                const double below = s + (x - 0.5);
                s = (static_cast<std::int64_t>(below) & 1) ? below + 1 : below;
            } else {
                s += r;
            }
        }
        c.tieTotal[parity] = s - parity;
    }
}

}  // namespace engine
