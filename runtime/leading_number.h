#pragma once
#include <optional>
#include <string_view>

namespace runtime {

// Reads the number at the start of a field's text: blanks, tabs and line
// feeds are skipped wherever they stand, then an optional sign, digits and
// one '.', up to the first character that cannot continue the number. No
// number reads as 0. The result is the nearest double (subnormal or zero
// below the smallest one); nullopt when the number lies beyond the range
// of a double. Linear in the length of the text.
std::optional<double> readLeadingNumber(std::string_view text);

}  // namespace runtime
