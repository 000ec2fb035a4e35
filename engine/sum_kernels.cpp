#include "engine/sum_kernels.h"

#include <cstring>

// Each loop is built three times, for the processor levels with 512-bit,
// 256-bit and 128-bit vectors, and the widest the processor has is used.
// Every operation is exact or the same correctly rounded IEEE operation in
// each build, so all three give the same results.

namespace engine {

namespace {

template <int L>
struct V {
    typedef double type __attribute__((vector_size(8 * L)));
};

template <int L>
using vd = typename V<L>::type;

template <int L>
[[gnu::always_inline]] inline vd<L> splat(double x) {
    vd<L> v;
    for (int k = 0; k < L; ++k) v[k] = x;
    return v;
}

// A term's unit count r and whether it was a tie; a non-finite term makes
// r infinite or NaN, which lands in pos or neg and shows there.
template <int L>
struct Lanes {
    vd<L> pos = splat<L>(0), neg = splat<L>(0), ties = splat<L>(0);

    [[gnu::always_inline]] void add(vd<L> t, vd<L> scale) {
        const vd<L> zero = splat<L>(0);
        const InUnits<vd<L>> u = inUnits(t, scale);
        ties += u.tie() ? splat<L>(1) : zero;
        const auto below = u.r < zero;
        neg += below ? u.r : zero;
        pos += below ? zero : u.r;
    }
};

struct Scalar {
    UnitSums out;

    [[gnu::always_inline]] void add(double t, double scale) {
        const InUnits<double> u = inUnits(t, scale);
        if (u.tie()) ++out.ties;
        if (u.r < 0)
            out.neg += u.r;
        else
            out.pos += u.r;
    }

    template <int L>
    [[gnu::always_inline]] UnitSums finish(const Lanes<L>& v) {
        for (int k = 0; k < L; ++k) {
            out.pos += v.pos[k];
            out.neg += v.neg[k];
            out.ties += static_cast<long long>(v.ties[k]);
        }
        return out;
    }
};

template <int L>
[[gnu::always_inline]] inline UnitSums unitSumsOf(const double* terms, int n, double scale) {
    const vd<L> vscale = splat<L>(scale);
    // Two sets of lanes, so that their sums do not wait on each other.
    Lanes<L> lanes, more;
    int i = 0;
    for (; i + 2 * L <= n; i += 2 * L) {
        vd<L> t, u;
        std::memcpy(&t, terms + i, sizeof t);
        std::memcpy(&u, terms + i + L, sizeof u);
        lanes.add(t, vscale);
        more.add(u, vscale);
    }
    Scalar rest;
    for (; i < n; ++i) rest.add(terms[i], scale);
    rest.finish(more);
    return rest.finish(lanes);
}

template <int L>
[[gnu::always_inline]] inline UnitSums reciprocalUnitsOf(double first, double step, double unit,
                                                         int n, double passo, double scale,
                                                         double* out) {
    const vd<L> vscale = splat<L>(scale);
    // Whole numbers below 2^53 times a power of two: every z is exact.
    vd<L> k;
    for (int j = 0; j < L; ++j) k[j] = first + j * step;
    const vd<L> advance = splat<L>(L * step);
    Lanes<L> lanes;
    int i = 0;
    for (; i + L <= n; i += L, k += advance) {
        const vd<L> z = k * unit;
        const vd<L> t = (1.0 / z) * passo;
        if (out) std::memcpy(out + i, &t, sizeof t);
        lanes.add(t, vscale);
    }
    Scalar rest;
    for (; i < n; ++i) {
        const double z = (first + static_cast<double>(i) * step) * unit;
        const double t = (1.0 / z) * passo;
        if (out) out[i] = t;
        rest.add(t, scale);
    }
    return rest.finish(lanes);
}

template <int L>
[[gnu::always_inline]] inline RoughSums roughSumsOf(const double* terms, int n) {
    const vd<L> zero = splat<L>(0);
    vd<L> sum = zero, abs = zero;
    int i = 0;
    for (; i + L <= n; i += L) {
        vd<L> t;
        std::memcpy(&t, terms + i, sizeof t);
        sum += t;
        abs += t < zero ? -t : t;
    }
    RoughSums out;
    for (int k = 0; k < L; ++k) {
        out.sum += sum[k];
        out.abs += abs[k];
    }
    for (; i < n; ++i) {
        out.sum += terms[i];
        out.abs += terms[i] < 0 ? -terms[i] : terms[i];
    }
    return out;
}

enum class Level { V4, V3, Base };

Level level() {
    static const Level l = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("x86-64-v4")) return Level::V4;
        if (__builtin_cpu_supports("x86-64-v3")) return Level::V3;
        return Level::Base;
    }();
    return l;
}

#define ENGINE_LEVELS(name, params, args)                                            \
    [[gnu::target("arch=x86-64-v4")]] auto name##V4 params { return name##Of<8> args; } \
    [[gnu::target("arch=x86-64-v3")]] auto name##V3 params { return name##Of<4> args; } \
    auto name##Base params { return name##Of<2> args; }

ENGINE_LEVELS(unitSums, (const double* terms, int n, double scale), (terms, n, scale))
ENGINE_LEVELS(reciprocalUnits,
              (double first, double step, double unit, int n, double passo, double scale, double* out),
              (first, step, unit, n, passo, scale, out))
ENGINE_LEVELS(roughSums, (const double* terms, int n), (terms, n))

}  // namespace

UnitSums unitSums(const double* terms, int n, double scale) {
    switch (level()) {
    case Level::V4: return unitSumsV4(terms, n, scale);
    case Level::V3: return unitSumsV3(terms, n, scale);
    default: return unitSumsBase(terms, n, scale);
    }
}

UnitSums reciprocalUnits(double first, double step, double unit, int n, double passo,
                         double scale, double* out) {
    switch (level()) {
    case Level::V4: return reciprocalUnitsV4(first, step, unit, n, passo, scale, out);
    case Level::V3: return reciprocalUnitsV3(first, step, unit, n, passo, scale, out);
    default: return reciprocalUnitsBase(first, step, unit, n, passo, scale, out);
    }
}

RoughSums roughSums(const double* terms, int n) {
    switch (level()) {
    case Level::V4: return roughSumsV4(terms, n);
    case Level::V3: return roughSumsV3(terms, n);
    default: return roughSumsBase(terms, n);
    }
}

}  // namespace engine
