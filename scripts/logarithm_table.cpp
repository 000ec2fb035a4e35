// Prints the table of runtime/log_core.h: for each of 256 intervals of the
// significand, a reciprocal c of its midpoint with 8 bits after the point
// (so that z c - 1 is exact), and -log(c) as hi + lo, hi a multiple of 2^-43
// (so that e ln(2) + hi is exact), computed with MPFR.
// Build: g++ -O2 logarithm_table.cpp -lmpfr -lgmp
#include <mpfr.h>

#include <cmath>
#include <cstdio>

int main() {
    mpfr_t v, hi, lo;
    mpfr_inits2(400, v, hi, lo, static_cast<mpfr_ptr>(nullptr));
    for (int i = 0; i < 256; ++i) {
        double mid = 1.0 + (i + 0.5) / 256.0;
        if (i >= 106) mid /= 2.0;  // the significand is halved from sqrt(2) on
        // The two intervals next to 1 keep c = 1, so that log(z) is log1p(t)
        // with no cancellation when x is near 1.
        const double c = (i == 0 || i == 255) ? 1.0 : std::ldexp(std::nearbyint(std::ldexp(1.0 / mid, 8)), -8);
        mpfr_set_d(v, c, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        mpfr_mul_2si(hi, v, 43, MPFR_RNDN);
        mpfr_rint(hi, hi, MPFR_RNDN);
        mpfr_div_2si(hi, hi, 43, MPFR_RNDN);
        const double h = mpfr_get_d(hi, MPFR_RNDN) + 0.0;  // +0, not -0, for c = 1
        mpfr_sub_d(lo, v, h, MPFR_RNDN);
        const double l = mpfr_get_d(lo, MPFR_RNDN);
        std::printf("    {%a, %a, %a},\n", c, h, l);
    }
    mpfr_clears(v, hi, lo, static_cast<mpfr_ptr>(nullptr));
}
