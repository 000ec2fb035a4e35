#pragma once
// The checks of a calculation's arithmetic. Every operand of a calculation is
// finite, so an operation has failed exactly when its result is not finite;
// these name the failure, in the order the operation itself would meet it.

#include <cmath>
#include <cstdint>

namespace runtime {

enum class Fault : std::uint8_t {
    None,
    LogOfZero,
    LogOfNegative,
    DivisionByZero,
    NegativeToFraction,
    ZeroToNegative,
    Overflow,
};

inline Fault logFault(double x) {
    if (x == 0.0) return Fault::LogOfZero;
    if (x < 0.0) return Fault::LogOfNegative;
    return Fault::None;
}

inline Fault divisionFault(double divisor, double quotient) {
    if (divisor == 0.0) return Fault::DivisionByZero;
    return std::isfinite(quotient) ? Fault::None : Fault::Overflow;
}

inline Fault powerFault(double base, double exponent, double result) {
    if (base < 0.0 && std::trunc(exponent) != exponent) return Fault::NegativeToFraction;
    if (base == 0.0 && exponent < 0.0) return Fault::ZeroToNegative;
    return std::isfinite(result) ? Fault::None : Fault::Overflow;
}

// Addition, subtraction and multiplication of finite operands.
inline Fault resultFault(double result) {
    return std::isfinite(result) ? Fault::None : Fault::Overflow;
}

}  // namespace runtime
