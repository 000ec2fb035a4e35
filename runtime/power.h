#pragma once
#include <cmath>

namespace runtime {

// x^y for exponents other than 2 and 1/2: the exact power rounded to the
// nearest double (see power.cpp for how far that is guaranteed).
double powerGeneral(double x, double y);

// The power operation of a calculation: the exact power rounded to the
// nearest double. For 2 and 1/2 the correctly rounded product and square
// root are exactly that; the library's pow is not always (it misses the
// nearest double now and then).
inline double power(double x, double y) {
    if (y == 2.0) return x * x;
    if (y == 0.5 && x > 0.0) return std::sqrt(x);
    return powerGeneral(x, y);
}

}  // namespace runtime
