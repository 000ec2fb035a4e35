#include "engine/sum_kernels.h"

#include <cstring>
#include <limits>

// Every operation here is exact or the same correctly rounded IEEE operation
// in every clone, so the AVX2 and AVX-512 clones give the default one's results.
#define ENGINE_CLONES \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))

namespace engine {

namespace {

constexpr int kLanes = 8;
typedef double vd __attribute__((vector_size(8 * kLanes)));

// Adding and taking away 1.5 * 2^52 rounds |x| <= 2^51 to a whole number,
// half-way cases to even.
constexpr double kRound = 0x1.8p52;

inline vd splat(double x) {
    vd v;
    for (int k = 0; k < kLanes; ++k) v[k] = x;
    return v;
}

// A term's unit count r and whether it was a tie; a non-finite term makes
// r infinite or NaN, which lands in pos or neg and shows there.
struct Lanes {
    vd pos = splat(0), neg = splat(0), ties = splat(0);

    __attribute__((always_inline)) void add(vd t, vd scale) {
        const vd zero = splat(0);
        const vd x = t * scale;
        const vd r = (x + splat(kRound)) - splat(kRound);
        const vd off = x - r;
        // |off| <= 1/2, and off * off is 1/4 exactly when |off| is 1/2.
        ties += off * off == splat(0.25) ? splat(1) : zero;
        const auto below = r < zero;
        neg += below ? r : zero;
        pos += below ? zero : r;
    }
};

struct Scalar {
    UnitSums out;

    void add(double t, double scale) {
        const double x = t * scale;
        const double r = (x + kRound) - kRound;
        const double off = x - r;
        if (off * off == 0.25) ++out.ties;
        if (r < 0)
            out.neg += r;
        else
            out.pos += r;
    }

    UnitSums finish(const Lanes& v) {
        for (int k = 0; k < kLanes; ++k) {
            out.pos += v.pos[k];
            out.neg += v.neg[k];
            out.ties += static_cast<long long>(v.ties[k]);
        }
        return out;
    }
};

}  // namespace

ENGINE_CLONES
UnitSums unitSums(const double* terms, int n, double scale) {
    const vd vscale = splat(scale);
    Lanes lanes;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        vd t;
        std::memcpy(&t, terms + i, sizeof t);
        lanes.add(t, vscale);
    }
    Scalar rest;
    for (; i < n; ++i) rest.add(terms[i], scale);
    return rest.finish(lanes);
}

ENGINE_CLONES
UnitSums reciprocalUnits(double first, double step, double unit, int n, double passo,
                         double scale, double* out) {
    const vd vscale = splat(scale);
    // Whole numbers below 2^53 times a power of two: every z is exact.
    vd k;
    for (int j = 0; j < kLanes; ++j) k[j] = first + j * step;
    const vd advance = splat(kLanes * step);
    Lanes lanes;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes, k += advance) {
        const vd z = k * unit;
        const vd t = (1.0 / z) * passo;
        std::memcpy(out + i, &t, sizeof t);
        lanes.add(t, vscale);
    }
    Scalar rest;
    for (; i < n; ++i) {
        const double z = (first + static_cast<double>(i) * step) * unit;
        out[i] = (1.0 / z) * passo;
        rest.add(out[i], scale);
    }
    return rest.finish(lanes);
}

ENGINE_CLONES
RoughSums roughSums(const double* terms, int n) {
    const vd zero = splat(0);
    vd sum = zero, abs = zero;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        vd t;
        std::memcpy(&t, terms + i, sizeof t);
        sum += t;
        abs += t < zero ? -t : t;
    }
    RoughSums out;
    for (int k = 0; k < kLanes; ++k) {
        out.sum += sum[k];
        out.abs += abs[k];
    }
    for (; i < n; ++i) {
        out.sum += terms[i];
        out.abs += terms[i] < 0 ? -terms[i] : terms[i];
    }
    return out;
}

}  // namespace engine
