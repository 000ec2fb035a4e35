#include "engine/sum_kernels.h"

#include "engine/sum_levels.h"

// Picks the level of the vector loops: the widest the processor has.

namespace engine {

template <int F>
double scalarIntegrand(double z, const Exponents& e) {
    return integrand<F>(z, e);
}

template <int F>
double scalarWithPowers(double z, double l, const Exponents& e) {
    return withPowers<F>(z, l, e);
}

template double scalarWithPowers<3>(double, double, const Exponents&);
template double scalarWithPowers<4>(double, double, const Exponents&);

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
    case Level::V4: return v4::logarithms(z, n, out);
    case Level::V3: return v3::logarithms(z, n, out);
    default: return base::logarithms(z, n, out);
    }
}

template <int F>
void integrands(const double* z, int n, const Exponents& e, double factor, double* out, Level at) {
    switch (at) {
    case Level::V4: return v4::integrands<F>(z, n, e, factor, out);
    case Level::V3: return v3::integrands<F>(z, n, e, factor, out);
    default: return base::integrands<F>(z, n, e, factor, out);
    }
}

template <int F>
void counterTerms(double first, double step, double unit, int n, const Exponents& e, double passo,
                  double* out, Level at) {
    switch (at) {
    case Level::V4: return v4::counterTerms<F>(first, step, unit, n, e, passo, out);
    case Level::V3: return v3::counterTerms<F>(first, step, unit, n, e, passo, out);
    default: return base::counterTerms<F>(first, step, unit, n, e, passo, out);
    }
}

#define ENGINE_FORMULA(F)                                                                          \
    template double scalarIntegrand<F>(double, const Exponents&);                                  \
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
    case Level::V4: return v4::unitSums(terms, n, scale);
    case Level::V3: return v3::unitSums(terms, n, scale);
    default: return base::unitSums(terms, n, scale);
    }
}

UnitSums reciprocalUnits(double first, double step, double unit, int n, double passo,
                         double scale, double* out) {
    switch (level()) {
    case Level::V4: return v4::reciprocalUnits(first, step, unit, n, passo, scale, out);
    case Level::V3: return v3::reciprocalUnits(first, step, unit, n, passo, scale, out);
    default: return base::reciprocalUnits(first, step, unit, n, passo, scale, out);
    }
}

RoughSums roughSums(const double* terms, int n) {
    switch (level()) {
    case Level::V4: return v4::roughSums(terms, n);
    case Level::V3: return v3::roughSums(terms, n);
    default: return base::roughSums(terms, n);
    }
}

}  // namespace engine
