#include "runtime/exact.h"

#include <mpfr.h>

#include <atomic>
#include <bit>
#include <cstdint>

namespace runtime::detail {
namespace {

std::atomic<unsigned long> powerCalls{0};

// operation(result, x, y) with x and y exact, its result rounded once to
// the nearest double: in double's own exponent range, subnormals included.
template <class Operation>
double rounded(Operation operation, double x, double y) {
    mpfr_t a, b, result;
    mpfr_inits2(53, a, b, result, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);  // exact: 53 bits hold any double
    mpfr_set_d(b, y, MPFR_RNDN);
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);  // 2^-1074 is 0.5 * 2^-1073
    mpfr_set_emax(1024);
    int inexact = operation(result, a, b);
    inexact = mpfr_subnormalize(result, inexact, MPFR_RNDN);
    const double d = mpfr_get_d(result, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_clears(a, b, result, static_cast<mpfr_ptr>(nullptr));
    // MPFR keeps constants (log 2) and pools per thread, which a worker
    // thread would never give back: free them, the call being rare.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    return d;
}

}  // namespace

double exactLogarithm(double x) {
    return rounded([](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr) { return mpfr_log(r, a, MPFR_RNDN); }, x, 0);
}

unsigned long exactPowerCalls() { return powerCalls.load(std::memory_order_relaxed); }

double exactPower(double x, double y) {
    powerCalls.fetch_add(1, std::memory_order_relaxed);
    return rounded([](mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b) { return mpfr_pow(r, a, b, MPFR_RNDN); }, x,
                   y);
}

double exactWholePower(double x, double y, double powered) {
    // The significant bits of x: its significand but the trailing zeros.
    const std::uint64_t significand = (std::bit_cast<std::uint64_t>(x) & ((std::uint64_t{1} << 52) - 1)) |
                                      (std::uint64_t{1} << 52);
    const int bits = 53 - std::countr_zero(significand);
    if (y > 0.0 && (y - 1.0) * bits <= 53.0) {
        powerCalls.fetch_add(1, std::memory_order_relaxed);
        return powered;
    }
    return exactPower(x, y);
}

}  // namespace runtime::detail
