// The double-double stages against MPFR at 256 bits: each within the error
// bound its rounding decision is made with (error_bounds.h). A stage beyond
// its bound could round to the wrong double without any other test noticing
// until that argument came up.
#include "runtime/error_bounds.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "runtime/double_double.h"
#include "runtime/exponential.h"
#include "runtime/log_core.h"

namespace {

using runtime::detail::DoubleDouble;

// |(hi + lo) * 2^exponent - exact| / (|hi| * 2^exponent), worked out in MPFR.
class Error {
public:
    Error() { mpfr_inits2(256, approx_, bound_, static_cast<mpfr_ptr>(nullptr)); }
    ~Error() { mpfr_clears(approx_, bound_, static_cast<mpfr_ptr>(nullptr)); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    // Whether r, scaled by 2^exponent, lies within relativeBound * |r.hi| of exact.
    bool within(DoubleDouble r, long exponent, mpfr_srcptr exact, double relativeBound) {
        mpfr_set_d(approx_, r.hi, MPFR_RNDN);  // exact, and so is the sum at 256 bits
        mpfr_add_d(approx_, approx_, r.lo, MPFR_RNDN);
        mpfr_mul_2si(approx_, approx_, exponent, MPFR_RNDN);
        mpfr_sub(approx_, approx_, exact, MPFR_RNDN);
        mpfr_abs(approx_, approx_, MPFR_RNDN);
        mpfr_set_d(bound_, std::fabs(r.hi), MPFR_RNDN);
        mpfr_mul_d(bound_, bound_, relativeBound, MPFR_RNDN);
        mpfr_mul_2si(bound_, bound_, exponent, MPFR_RNDN);
        return mpfr_lessequal_p(approx_, bound_) != 0;
    }

    // log2 of |(hi + lo) * 2^exponent - exact| / |exact|: the error met.
    double log2Relative(DoubleDouble r, long exponent, mpfr_srcptr exact) {
        mpfr_set_d(approx_, r.hi, MPFR_RNDN);
        mpfr_add_d(approx_, approx_, r.lo, MPFR_RNDN);
        mpfr_mul_2si(approx_, approx_, exponent, MPFR_RNDN);
        mpfr_sub(approx_, approx_, exact, MPFR_RNDN);
        mpfr_div(approx_, approx_, exact, MPFR_RNDN);
        mpfr_abs(approx_, approx_, MPFR_RNDN);
        if (mpfr_zero_p(approx_)) return -INFINITY;
        return mpfr_get_d(approx_, MPFR_RNDN) == 0 ? -INFINITY : std::log2(mpfr_get_d(approx_, MPFR_RNDN));
    }

private:
    mpfr_t approx_, bound_;
};

// The worst error a test met, beside the bound it holds the stage to.
void report(const char* stage, double worst, double bound) {
    std::printf("%s: worst error 2^%.2f, bound 2^%.2f\n", stage, worst, std::log2(bound));
}

// Positive doubles where a logarithm stage is at its weakest or used most.
std::vector<double> logarithmArguments() {
    std::vector<double> xs;
    std::mt19937_64 random(15);
    for (int k = 0; k < 40'000; ++k) {
        const double x = std::bit_cast<double>(random() % std::bit_cast<std::uint64_t>(HUGE_VAL));
        if (x > 0.0) xs.push_back(x);
    }
    // Next to 1, where the result is tiny and every bit of it counts.
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int k = 0; k < 40'000; ++k) xs.push_back(1.0 + std::ldexp(unit(random), -1 - k % 60));
    // The engine's grid, and both ends of each interval of the table.
    for (int k = 0; k < 2'000'000; k += 50) xs.push_back(1.0001 + k * 0.000001);
    for (int i = 0; i <= 256; ++i) {
        const double m = 1.0 + i / 256.0;
        for (double x : {m, std::nextafter(m, 0.0), m / 2, std::nextafter(m / 2, 0.0)}) xs.push_back(x);
    }
    for (double x : {0x1p-1074, 0x1.8p-1070, 0x1p-1022, 0x1.fffffffffffffp1023, 1.0}) xs.push_back(x);
    return xs;
}

// Holds a logarithm to relativeBound on the arguments that `take` accepts.
template <class Logarithm, class Take>
void expectLogarithmWithin(const char* stage, Logarithm logarithm, double relativeBound, Take take) {
    Error error;
    mpfr_t exact;
    mpfr_init2(exact, 256);
    int misses = 0;
    double worst = -INFINITY;
    for (double x : logarithmArguments()) {
        if (!take(x) || x == 1.0) continue;
        mpfr_set_d(exact, x, MPFR_RNDN);
        mpfr_log(exact, exact, MPFR_RNDN);
        const DoubleDouble l = logarithm(x);
        worst = std::max(worst, error.log2Relative(l, 0, exact));
        if (!error.within(l, 0, exact, relativeBound) && ++misses <= 5)
            ADD_FAILURE() << std::hexfloat << "log(" << x << ") beyond " << relativeBound;
    }
    mpfr_clear(exact);
    EXPECT_EQ(misses, 0);
    report(stage, worst, relativeBound);
}

// x = 2^e z, z in [0.707, 1.414): the quick logarithm's tighter class.
bool awayFromOne(double x) { return x < 0x1.6a09e667f3bcdp-1 || x >= 0x1.6a09e667f3bcdp+0; }

TEST(ErrorBounds, QuickLogarithm) {
    expectLogarithmWithin("logQuick", runtime::detail::logQuick, runtime::detail::kQuickLogBound,
                          [](double) { return true; });
    expectLogarithmWithin("logQuick, e != 0", runtime::detail::logQuick,
                          runtime::detail::kQuickLogBoundAwayFromOne, awayFromOne);
}

TEST(ErrorBounds, FastLogarithm) {
    expectLogarithmWithin("logFast", runtime::detail::logFast, runtime::detail::kFastLogBound,
                          [](double) { return true; });
}

TEST(ErrorBounds, Exponential) {
    // w = hi + lo over the range the power meets, lo within half an ulp of
    // hi as the power's y * log|x| makes it; and next to 0.
    std::vector<DoubleDouble> ws;
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> range(-745.14, 709.79);
    std::uniform_real_distribution<double> unit(-0.5, 0.5);
    for (int k = 0; k < 60'000; ++k) {
        const double hi = k % 4 == 0 ? std::ldexp(unit(random), -(k % 70)) : range(random);
        // Up to 2.01u |hi|, as y log|x| comes unsummed; half an ulp of hi
        // as a summed one would.
        const double lo = k % 3 == 0 ? 2.01 * 0x1p-53 * hi * 2.0 * unit(random)
                                     : unit(random) * (std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi));
        ws.push_back({hi, lo});
    }
    ws.push_back({0.0, 0.0});

    Error error;
    mpfr_t exact;
    mpfr_init2(exact, 256);
    int misses = 0;
    double worst = -INFINITY;
    for (const DoubleDouble& w : ws) {
        mpfr_set_d(exact, w.hi, MPFR_RNDN);
        mpfr_add_d(exact, exact, w.lo, MPFR_RNDN);
        mpfr_exp(exact, exact, MPFR_RNDN);
        const runtime::detail::Exponential e = runtime::detail::exponential(w);
        worst = std::max(worst, error.log2Relative(e.value, e.exponent, exact));
        if (!error.within(e.value, e.exponent, exact, runtime::detail::kExponentialBound) && ++misses <= 5)
            ADD_FAILURE() << std::hexfloat << "exp(" << w.hi << " + " << w.lo << ") beyond the bound";
    }
    mpfr_clear(exact);
    EXPECT_EQ(misses, 0);
    report("exponential", worst, runtime::detail::kExponentialBound);
}

// Binary powering of whole exponents, the reciprocal for negative ones, on
// bases whose powers stay in range: within poweringBound(|n|) of x^n, and
// so close to it as the bound grows with n (bases next to 1 for the large).
TEST(ErrorBounds, Powering) {
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Error error;
    mpfr_t exact;
    mpfr_init2(exact, 512);
    int misses = 0;
    const long exponents[] = {2, 3, 7, 10, 100, 255, -3, -100, 1L << 15, 1L << 20, (1L << 31) - 1, 1L << 31,
                              -(1L << 31)};
    for (long n : exponents) {
        const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
        const double bound = runtime::detail::poweringBound(static_cast<double>(magnitude));
        double worst = -INFINITY;
        for (int k = 0; k < 4'000; ++k) {
            // |log2 x| below 200 / |n|: every partial power within 2^+-200.
            const double x = std::exp2(unit(random) * 200.0 / static_cast<double>(magnitude));
            DoubleDouble p = runtime::detail::binaryPower(x, magnitude, [](const DoubleDouble&) {});
            if (n < 0) p = runtime::detail::reciprocal(p);
            mpfr_set_d(exact, x, MPFR_RNDN);
            mpfr_pow_si(exact, exact, n, MPFR_RNDN);
            worst = std::max(worst, error.log2Relative(p, 0, exact));
            if (!error.within(p, 0, exact, bound) && ++misses <= 5)
                ADD_FAILURE() << std::hexfloat << x << " ^ " << n << " beyond its bound";
        }
        report(("powering, n = " + std::to_string(n)).c_str(), worst, bound);
    }
    mpfr_clear(exact);
    EXPECT_EQ(misses, 0);
}

}  // namespace
