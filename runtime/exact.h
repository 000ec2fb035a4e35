#pragma once
// The slow paths of the correctly rounded functions: MPFR's results, for
// the rare arguments the double-double stages leave undecided.

namespace runtime::detail {

// log(x) rounded to the nearest double, for a positive finite x.
double exactLogarithm(double x);

// x^y rounded to the nearest double, subnormals rounded once, for a
// positive finite x and a finite y.
double exactPower(double x, double y);

// x^y for a whole 2 <= y <= 256 and a positive x, given the high part of
// its binary powering in double-double, which was left undecided: that
// high part where the powering was exact (every power x^m, m < y, a double,
// so that the result, on a half-way point or not, was rounded once, ties to
// even), else exactPower.
double exactWholePower(double x, double y, double powered);

// How often the exact stage (exactPower or exactWholePower) has been
// entered, by any thread: the tests' evidence that a power near a half-way
// point was decided here.
unsigned long exactPowerCalls();

}  // namespace runtime::detail
