#include "engine/sum_kernels.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/integrands.h"
#include "runtime/log_core.h"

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
struct U {
    typedef std::uint64_t type __attribute__((vector_size(8 * L)));
};

template <int L>
using vu = typename U<L>::type;

// Fused multiply-adds, one rounding each as std::fma: the vector
// instruction where the level has it, a call where not.
template <int L>
[[gnu::always_inline]] inline vd<L> fused(vd<L> a, vd<L> b, vd<L> c) {
    vd<L> r;
    for (int k = 0; k < L; ++k) r[k] = __builtin_fma(a[k], b[k], c[k]);
    return r;
}

template <int L>
[[gnu::always_inline]] inline vu<L> splatU(std::uint64_t x) {
    vu<L> v;
    for (int k = 0; k < L; ++k) v[k] = x;
    return v;
}

// runtime::detail::logQuick and the rounding test of runtime::logarithm in
// each lane, operation for operation, so that a decided lane has the same
// bits. Lanes that are not normal positive finite numbers, or 1, or
// undecided, get the scalar function.
template <int L>
[[gnu::always_inline]] inline vd<L> logarithmLanes(vd<L> x) {
    using runtime::detail::kLn2Hi42;
    using runtime::detail::kLn2Lo42;
    using runtime::detail::kLogTable;
    const vu<L> bits = (vu<L>)x;
    const vu<L> fraction = bits & splatU<L>((std::uint64_t{1} << 52) - 1);
    const vu<L> i = fraction >> 44;
    const vu<L> halved = (vu<L>)(i >= splatU<L>(106)) & splatU<L>(1);
    const vd<L> z = (vd<L>)(fraction | ((splatU<L>(0x3ff) - halved) << 52));
    // The biased exponent as a double, exactly: below 2^12, it fills the
    // low bits of 2^52.
    const vu<L> biased = (bits >> 52) + halved;
    const vd<L> de = ((vd<L>)(biased | splatU<L>(0x433ull << 52)) - 0x1p52) - 1023.0;
    vd<L> c, minusLogHi, minusLogLo;
    for (int k = 0; k < L; ++k) {
        const runtime::detail::LogEntry& entry = kLogTable[i[k]];
        c[k] = entry.c;
        minusLogHi[k] = entry.minusLogHi;
        minusLogLo[k] = entry.minusLogLo;
    }
    const vd<L> t = fused<L>(z, c, splat<L>(-1.0));
    const vd<L> a = de * kLn2Hi42 + minusLogHi;
    const vd<L> bHi = a + t;
    const vd<L> bLo = t - (bHi - a);
    const vd<L> t2 = t * t;
    const vd<L> half = -0.5 * t2;
    const vd<L> cHi = bHi + half;
    const vd<L> cLo = half - (cHi - bHi);
    const vd<L> t4 = t2 * t2;
    const vd<L> q01 = fused<L>(t, splat<L>(-0.25), splat<L>(1.0 / 3));
    const vd<L> q23 = fused<L>(t, splat<L>(-1.0 / 6), splat<L>(0.2));
    const vd<L> q45 = fused<L>(t, splat<L>(-0.125), splat<L>(1.0 / 7));
    const vd<L> q67 = fused<L>(t, splat<L>(-0.1), splat<L>(1.0 / 9));
    const vd<L> q03 = fused<L>(t2, q23, q01);
    const vd<L> q47 = fused<L>(t2, q67, q45);
    const vd<L> cubic = t2 * t * fused<L>(t4, q47, q03);
    const vd<L> lo0 = (bLo + cLo) + (de * kLn2Lo42 + minusLogLo) +
                      (cubic - 0.5 * fused<L>(t, t, -t2));
    const vd<L> hi = cHi + lo0;
    const vd<L> lo = lo0 - (hi - cHi);
    // The rounding test of runtime::logarithm, |hi| by clearing the sign.
    const vd<L> bound = runtime::detail::kQuickBound * (vd<L>)((vu<L>)hi & splatU<L>(~(std::uint64_t{1} << 63)));
    const vd<L> up = hi + (lo + bound);
    const vd<L> down = hi + (lo - bound);
    const auto fine = (up == down) & (x >= 0x1p-1022) & (x <= 0x1.fffffffffffffp1023) & (x != 1.0);
    vd<L> out = up;
    // One test for the whole vector first: the lanes are almost always fine.
    std::uint64_t allFine = ~std::uint64_t{0};
    for (int k = 0; k < L; ++k) allFine &= static_cast<std::uint64_t>(fine[k]);
    if (allFine != ~std::uint64_t{0}) [[unlikely]]
        for (int k = 0; k < L; ++k)
            if (!fine[k]) out[k] = runtime::logarithm(x[k]);
    return out;
}

template <int L>
[[gnu::always_inline]] inline void logarithmsOf(const double* z, int n, double* out) {
    int i = 0;
    for (; i + L <= n; i += L) {
        vd<L> x;
        std::memcpy(&x, z + i, sizeof x);
        const vd<L> l = logarithmLanes<L>(x);
        std::memcpy(out + i, &l, sizeof l);
    }
    for (; i < n; ++i) out[i] = runtime::logarithm(z[i]);
}

// integrand<F> after its logarithm, lane by lane the same operations; a
// lane of formula 5 whose product is not finite is NaN, as there.
template <int F, int L>
[[gnu::always_inline]] inline vd<L> afterLogarithm(vd<L> z, vd<L> l) {
    if constexpr (F == 2) {
        return l;
    } else if constexpr (F == 5) {
        const vd<L> p = z * l;
        const vd<L> r = 1.0 / p;
        // p - p is 0 exactly when p is finite.
        return (p - p) == 0.0 ? r : std::numeric_limits<double>::quiet_NaN();
    } else if constexpr (F == 7) {
        const vd<L> d = 1.0 - z;
        return l / d;
    } else {
        static_assert(F == 8);
        const vd<L> d = 1.0 + z;
        return l / d;
    }
}

// Square roots, each correctly rounded as std::sqrt (errno is not set here,
// see CMakeLists.txt, so this is one vector instruction).
template <int L>
[[gnu::always_inline]] inline vd<L> squareRoots(vd<L> x) {
    vd<L> r;
    for (int k = 0; k < L; ++k) r[k] = __builtin_sqrt(x[k]);
    return r;
}

// A lane mask: all ones where a comparison held.
template <int L>
using vm = decltype(vd<L>{} < vd<L>{});

// hi + lo in each lane, with runtime::detail's double-double operations.
template <int L>
struct Pairs {
    vd<L> hi, lo;
};

template <int L>
[[gnu::always_inline]] inline Pairs<L> fastTwoSums(vd<L> a, vd<L> b) {
    const vd<L> s = a + b;
    return {s, b - (s - a)};
}

template <int L>
[[gnu::always_inline]] inline Pairs<L> products(Pairs<L> a, Pairs<L> b) {
    const vd<L> p = a.hi * b.hi;
    const vd<L> error = fused<L>(a.hi, b.hi, -p);
    return fastTwoSums<L>(p, error + (a.hi * b.lo + a.lo * b.hi));
}

// runtime::power(x, y) in each lane, for a y shared by all, with the same
// operations, where it is a product, a square root, a quotient or the
// binary powering of a whole y whose steps all stay between 2^-256 and
// 2^256 (where the scalar one never rescales). 'done' is clear in the other
// lanes: their power is the scalar function's business.
template <int L>
[[gnu::always_inline]] inline vd<L> powerLanes(vd<L> x, double y, vm<L>& done) {
    const vd<L> zero = splat<L>(0);
    done = zero == zero;
    if (y == 2.0) return x * x;
    if (y == 0.5) {
        done = x > 0.0;
        return squareRoots<L>(x);
    }
    if (y == 1.0) return x;
    if (y == -1.0) return 1.0 / x;
    if (!(std::fabs(y) <= 0x1p31) || std::trunc(y) != y || y == 0.0) {
        done = zero != zero;
        return x;
    }
    const auto whole = static_cast<std::uint64_t>(std::fabs(y));
    const vd<L> magnitude = x < 0.0 ? -x : x;
    auto inRange = [](vd<L> v) { return (v >= 0x1p-256) & (v <= 0x1p256); };
    // The squares only move away from 1, and the last one is a factor of
    // the result: checking the partial results covers them too.
    done = inRange(magnitude) & (magnitude != 1.0);
    Pairs<L> base{magnitude, zero}, result = base;
    bool first = true;
    for (std::uint64_t n = whole;;) {
        if (n & 1) {
            result = first ? base : products<L>(result, base);
            done &= inRange(result.hi);
            first = false;
        }
        n >>= 1;
        if (n == 0) break;
        base = products<L>(base, base);
    }
    if (y < 0.0) {
        // runtime's reciprocal of a double-double.
        const vd<L> q = 1.0 / result.hi;
        const vd<L> residual = fused<L>(-q, result.hi, splat<L>(1.0)) - q * result.lo;
        result = fastTwoSums<L>(q, q * residual);
    }
    if ((whole & 1) == 0) return result.hi;
    return x < 0.0 ? -result.hi : result.hi;
}

// withPowers<F> in each lane; the lanes whose powers powerLanes leaves to
// the scalar function, or whose logarithm failed, get withPowers itself.
template <int L, int F>
[[gnu::always_inline]] inline vd<L> withPowersLanes(vd<L> z, vd<L> l, const Exponents& e) {
    vm<L> done;
    vd<L> v;
    if constexpr (F == 3) {
        const vd<L> p = powerLanes<L>(z, e.n, done);
        v = p * l;
    } else {
        vm<L> alsoDone;
        const vd<L> p = powerLanes<L>(z, e.n, done);
        const vd<L> q = powerLanes<L>(l, e.m, alsoDone);
        // l - l is 0 exactly when l is finite.
        done &= alsoDone & ((l - l) == 0.0);
        v = p * q;
    }
    std::uint64_t allDone = ~std::uint64_t{0};
    for (int k = 0; k < L; ++k) allDone &= static_cast<std::uint64_t>(done[k]);
    if (allDone != ~std::uint64_t{0}) [[unlikely]]
        for (int k = 0; k < L; ++k)
            if (!done[k]) v[k] = withPowers<F>(z[k], l[k], e);
    return v;
}

// integrand<F> in each lane, the same operations in the same order; for
// formulas 3 and 4 only their logarithm, the rest follows lane by lane.
template <int L, int F>
[[gnu::always_inline]] inline vd<L> integrandLanes(vd<L> z) {
    if constexpr (F == 1) {
        return 1.0 / z;
    } else if constexpr (F == 3 || F == 4) {
        return logarithmLanes<L>(z);
    } else if constexpr (F == 6) {
        // power(z, 2) is the product z * z, and power(b, 1/2) the square
        // root, b being at least 1.
        const vd<L> a = z * z;
        const vd<L> b = a + 1.0;
        const vd<L> c = squareRoots<L>(b);
        const vd<L> d = z + c;
        return logarithmLanes<L>(d);
    } else {
        return afterLogarithm<F, L>(z, logarithmLanes<L>(z));
    }
}

// integrand<F> * factor in each lane.
template <int L, int F>
[[gnu::always_inline]] inline vd<L> valuesLanes(vd<L> z, const Exponents& e, vd<L> factor) {
    vd<L> v = integrandLanes<L, F>(z);
    if constexpr (F == 3 || F == 4) v = withPowersLanes<L, F>(z, v, e);
    return v * factor;
}

template <int L, int F>
[[gnu::always_inline]] inline void integrandsOf(const double* z, int n, const Exponents& e,
                                                double factor, double* out) {
    const vd<L> vfactor = splat<L>(factor);
    int i = 0;
    for (; i + L <= n; i += L) {
        vd<L> x;
        std::memcpy(&x, z + i, sizeof x);
        const vd<L> v = valuesLanes<L, F>(x, e, vfactor);
        std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < n; ++i) out[i] = integrand<F>(z[i], e) * factor;
}

template <int L, int F>
[[gnu::always_inline]] inline void counterTermsOf(double first, double step, double unit, int n,
                                                  const Exponents& e, double passo, double* out) {
    const vd<L> vpasso = splat<L>(passo);
    // Whole numbers below 2^53 times a power of two: every z is exact.
    vd<L> k;
    for (int j = 0; j < L; ++j) k[j] = first + j * step;
    const vd<L> advance = splat<L>(L * step);
    int i = 0;
    for (; i + L <= n; i += L, k += advance) {
        const vd<L> v = valuesLanes<L, F>(k * unit, e, vpasso);
        std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < n; ++i) out[i] = integrand<F>((first + i * step) * unit, e) * passo;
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

#define ENGINE_LEVELS(name, params, args)                                            \
    [[gnu::target("arch=x86-64-v4")]] auto name##V4 params { return name##Of<8> args; } \
    [[gnu::target("arch=x86-64-v3")]] auto name##V3 params { return name##Of<4> args; } \
    auto name##Base params { return name##Of<2> args; }

// The same with 256-bit vectors at the top level too.
#define ENGINE_LEVELS_256(name, params, args)                                        \
    [[gnu::target("arch=x86-64-v4")]] auto name##V4 params { return name##Of<4> args; } \
    [[gnu::target("arch=x86-64-v3")]] auto name##V3 params { return name##Of<4> args; } \
    auto name##Base params { return name##Of<2> args; }

ENGINE_LEVELS(unitSums, (const double* terms, int n, double scale), (terms, n, scale))
ENGINE_LEVELS(reciprocalUnits,
              (double first, double step, double unit, int n, double passo, double scale, double* out),
              (first, step, unit, n, passo, scale, out))
ENGINE_LEVELS(roughSums, (const double* terms, int n), (terms, n))
ENGINE_LEVELS_256(logarithms, (const double* z, int n, double* out), (z, n, out))
// The kernels over formulas, at each level: 256-bit vectors at the top one
// too, as for the logarithm alone, where they measured faster than 512-bit.
#define ENGINE_FORMULA_LEVELS(name, params, args)                                        \
    template <int F>                                                                      \
    [[gnu::target("arch=x86-64-v4")]] void name##V4 params { name##Of<4, F> args; }      \
    template <int F>                                                                      \
    [[gnu::target("arch=x86-64-v3")]] void name##V3 params { name##Of<4, F> args; }      \
    template <int F>                                                                      \
    void name##Base params { name##Of<2, F> args; }

ENGINE_FORMULA_LEVELS(integrands,
                      (const double* z, int n, const Exponents& e, double factor, double* out),
                      (z, n, e, factor, out))
ENGINE_FORMULA_LEVELS(counterTerms,
                      (double first, double step, double unit, int n, const Exponents& e,
                       double passo, double* out),
                      (first, step, unit, n, e, passo, out))

}  // namespace

Level level() {
    static const Level l = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("x86-64-v4")) return Level::V4;
        if (__builtin_cpu_supports("x86-64-v3")) return Level::V3;
        return Level::Base;
    }();
    return l;
}

void logarithms(const double* z, int n, double* out, Level at) {
    switch (at) {
    case Level::V4: return logarithmsV4(z, n, out);
    case Level::V3: return logarithmsV3(z, n, out);
    default: return logarithmsBase(z, n, out);
    }
}

template <int F>
void integrands(const double* z, int n, const Exponents& e, double factor, double* out, Level at) {
    switch (at) {
    case Level::V4: return integrandsV4<F>(z, n, e, factor, out);
    case Level::V3: return integrandsV3<F>(z, n, e, factor, out);
    default: return integrandsBase<F>(z, n, e, factor, out);
    }
}

template <int F>
void counterTerms(double first, double step, double unit, int n, const Exponents& e, double passo,
                  double* out, Level at) {
    switch (at) {
    case Level::V4: return counterTermsV4<F>(first, step, unit, n, e, passo, out);
    case Level::V3: return counterTermsV3<F>(first, step, unit, n, e, passo, out);
    default: return counterTermsBase<F>(first, step, unit, n, e, passo, out);
    }
}

#define ENGINE_FORMULA(F)                                                                          \
    template void integrands<F>(const double*, int, const Exponents&, double, double*, Level);     \
    template void counterTerms<F>(double, double, double, int, const Exponents&, double, double*, \
                                  Level);
ENGINE_FORMULA(1)
ENGINE_FORMULA(2)
ENGINE_FORMULA(3)
ENGINE_FORMULA(4)
ENGINE_FORMULA(5)
ENGINE_FORMULA(6)
ENGINE_FORMULA(7)
ENGINE_FORMULA(8)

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
