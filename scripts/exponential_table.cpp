// Prints the table of runtime/power.cpp's exponential: 2^(j/64) for j < 64 as
// double-doubles, and ln(2)/64, computed with MPFR.
// Build: g++ -O2 exponential_table.cpp -lmpfr -lgmp
#include <mpfr.h>
#include <cstdio>
int main() {
    mpfr_t v, lo; mpfr_inits2(400, v, lo, (mpfr_ptr)0);
    for (int j = 0; j < 64; ++j) {
        mpfr_set_ui(v, j, MPFR_RNDN); mpfr_div_ui(v, v, 64, MPFR_RNDN); mpfr_exp2(v, v, MPFR_RNDN);
        double h = mpfr_get_d(v, MPFR_RNDN); mpfr_sub_d(lo, v, h, MPFR_RNDN);
        printf("    {%a, %a},\n", h, mpfr_get_d(lo, MPFR_RNDN));
    }
    mpfr_const_log2(v, MPFR_RNDN); mpfr_div_ui(v, v, 64, MPFR_RNDN);
    double h = mpfr_get_d(v, MPFR_RNDN); mpfr_sub_d(lo, v, h, MPFR_RNDN);
    printf("ln2/64 %a %a\n", h, mpfr_get_d(lo, MPFR_RNDN));
    mpfr_const_log2(v, MPFR_RNDN); mpfr_ui_div(v, 64, v, MPFR_RNDN);
    printf("64/ln2 %a\n", mpfr_get_d(v, MPFR_RNDN));
}
