// The double-double stages against MPFR at 256 bits: each within the error
// bound its rounding decision is made with (error_bounds.h). A stage beyond
// its bound could round to the wrong double without any other test noticing
// until that argument came up.
#include "runtime/error_bounds.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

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

private:
    mpfr_t approx_, bound_;
};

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

template <class Logarithm>
void expectLogarithmWithin(Logarithm logarithm, double relativeBound) {
    Error error;
    mpfr_t exact;
    mpfr_init2(exact, 256);
    int misses = 0;
    for (double x : logarithmArguments()) {
        mpfr_set_d(exact, x, MPFR_RNDN);
        mpfr_log(exact, exact, MPFR_RNDN);
        if (!error.within(logarithm(x), 0, exact, relativeBound) && ++misses <= 5)
            ADD_FAILURE() << std::hexfloat << "log(" << x << ") beyond " << relativeBound;
    }
    mpfr_clear(exact);
    EXPECT_EQ(misses, 0);
}

TEST(ErrorBounds, QuickLogarithm) {
    expectLogarithmWithin(runtime::detail::logQuick, runtime::detail::kQuickLogBound);
}

TEST(ErrorBounds, FastLogarithm) {
    expectLogarithmWithin(runtime::detail::logFast, runtime::detail::kFastLogBound);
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
        const double ulp = std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi);
        ws.push_back({hi, unit(random) * ulp});
    }
    ws.push_back({0.0, 0.0});

    Error error;
    mpfr_t exact;
    mpfr_init2(exact, 256);
    int misses = 0;
    for (const DoubleDouble& w : ws) {
        mpfr_set_d(exact, w.hi, MPFR_RNDN);
        mpfr_add_d(exact, exact, w.lo, MPFR_RNDN);
        mpfr_exp(exact, exact, MPFR_RNDN);
        const runtime::detail::Exponential e = runtime::detail::exponential(w);
        if (!error.within(e.value, e.exponent, exact, runtime::detail::kExponentialBound) && ++misses <= 5)
            ADD_FAILURE() << std::hexfloat << "exp(" << w.hi << " + " << w.lo << ") beyond the bound";
    }
    mpfr_clear(exact);
    EXPECT_EQ(misses, 0);
}

}  // namespace
