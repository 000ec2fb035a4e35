#pragma once
// The slow paths of the correctly rounded functions: MPFR's results, for
// the rare arguments the double-double stages leave undecided.

namespace runtime::detail {

// log(x) rounded to the nearest double, for a positive finite x.
double exactLogarithm(double x);

// x^y rounded to the nearest double, subnormals rounded once, for a
// positive finite x and a finite y.
double exactPower(double x, double y);

// How often exactPower has been called, by any thread: the tests' evidence
// that a power near a half-way point was decided here.
unsigned long exactPowerCalls();

}  // namespace runtime::detail
