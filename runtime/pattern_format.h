#pragma once
#include <string>
#include <string_view>

namespace runtime {

// Formats a finite double by the pattern "0.#####": the exact value rounded
// to five decimals, halves away from zero; trailing zeros dropped, and the
// separator with them for a whole value; never a minus sign on a zero; never
// an exponent, so huge values show all their integer digits.
std::string formatFiveDecimals(double value, std::string_view decimalSeparator);

// The decimal separator of the current LC_NUMERIC locale.
std::string localeDecimalSeparator();

}  // namespace runtime
