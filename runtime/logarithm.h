#pragma once

namespace runtime {

// The natural logarithm of x correctly rounded: the exact log(x) rounded to
// the nearest double, ties to even, for every positive double (subnormals
// included); log(1) is +0. As the library's log: -infinity for zero, NaN
// for a negative x or NaN, +infinity for +infinity, so that a failed
// operation still shows as a non-finite result.
double logarithm(double x);

}  // namespace runtime
