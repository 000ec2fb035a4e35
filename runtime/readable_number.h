#pragma once
#include <string>
#include <string_view>

namespace runtime {

// A finite double as a person reads it at a glance: the shortest decimal
// that reads back as it, with the given decimal separator and no grouping;
// written out from 10^-6 up to below 10^16, else as a mantissa times a power
// of ten ("1,5 × 10³⁰⁵"). Zero is "0", whatever its sign.
std::string readableNumber(double value, std::string_view decimalSeparator);

}  // namespace runtime
