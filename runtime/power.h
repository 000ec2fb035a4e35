#pragma once
#include <cmath>

namespace runtime {

// x^y correctly rounded: the exact power rounded to the nearest double, ties
// to even, for every x and y, overflow giving infinity and underflow the
// rounded subnormal or zero. Special operands (zeros, infinities, NaN, a
// negative base to a non-integral power) give the library pow's values.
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
