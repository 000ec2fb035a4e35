#include "engine/sum_kernels.h"

#include <cstring>

// Every operation here is exact or the same correctly rounded IEEE operation
// in every clone, so the AVX2 clone gives the default one's results.
#define ENGINE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))

namespace engine {

namespace {

typedef double v4d __attribute__((vector_size(32)));
typedef long long v4l __attribute__((vector_size(32)));

// Adding and taking away 1.5 * 2^52 rounds |x| <= 2^51 to a whole number,
// half-way cases to even.
constexpr double kRound = 0x1.8p52;

}  // namespace

ENGINE_CLONES
UnitSums unitSums(const double* terms, int n, double scale) {
    const v4d vscale = {scale, scale, scale, scale};
    const v4d vround = {kRound, kRound, kRound, kRound};
    const v4d zero = {0, 0, 0, 0};
    const v4d half = {0.5, 0.5, 0.5, 0.5};
    v4d pos = zero, neg = zero, big = zero;
    v4l ties = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        v4d t;
        std::memcpy(&t, terms + i, sizeof t);
        const v4d x = t * vscale;
        const v4d r = (x + vround) - vround;
        const v4d ax = x < zero ? -x : x;
        big = ax > big ? ax : big;
        const v4d off = x - r;
        const v4d aoff = off < zero ? -off : off;
        ties -= (aoff == half);
        pos += r > zero ? r : zero;
        neg += r < zero ? r : zero;
    }
    UnitSums out;
    for (int k = 0; k < 4; ++k) {
        out.pos += pos[k];
        out.neg += neg[k];
        if (big[k] > out.maxAbs) out.maxAbs = big[k];
        out.ties += ties[k];
    }
    for (; i < n; ++i) {
        const double x = terms[i] * scale;
        const double r = (x + kRound) - kRound;
        const double ax = x < 0 ? -x : x;
        if (ax > out.maxAbs) out.maxAbs = ax;
        const double off = x - r;
        if (off == 0.5 || off == -0.5) ++out.ties;
        if (r > 0) out.pos += r;
        if (r < 0) out.neg += r;
    }
    return out;
}

ENGINE_CLONES
RoughSums roughSums(const double* terms, int n) {
    const v4d zero = {0, 0, 0, 0};
    v4d sum = zero, abs = zero;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        v4d t;
        std::memcpy(&t, terms + i, sizeof t);
        sum += t;
        abs += t < zero ? -t : t;
    }
    RoughSums out;
    for (int k = 0; k < 4; ++k) {
        out.sum += sum[k];
        out.abs += abs[k];
    }
    for (; i < n; ++i) {
        out.sum += terms[i];
        out.abs += terms[i] < 0 ? -terms[i] : terms[i];
    }
    return out;
}

ENGINE_CLONES
void reciprocalTerms(double first, double step, double unit, int n, double passo, double* out) {
    for (int i = 0; i < n; ++i) {
        const double z = (first + static_cast<double>(i) * step) * unit;
        out[i] = (1.0 / z) * passo;
    }
}

}  // namespace engine
