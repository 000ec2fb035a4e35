#include "runtime/pattern_format.h"

#include <charconv>
#include <clocale>
#include <cmath>

namespace runtime {
namespace {

// A double has at most 1074 binary, hence 1074 decimal, fractional digits,
// and at most 309 integer digits: at this precision the fixed text is the
// exact value, never rounded.
constexpr int kExactDecimals = 1074;
constexpr int kShownDecimals = 5;

}  // namespace

std::string formatFiveDecimals(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return {};  // no number to show

    char buffer[1 + 309 + 1 + kExactDecimals + 8];
    const double magnitude = std::fabs(value);
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                      std::chars_format::fixed, kExactDecimals);
    const std::string_view exact(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = exact.find('.');

    // Integer digits and the first five decimals, rounded half away from zero:
    // the value being exact, the sixth decimal alone tells whether the rest is
    // at least half a unit of the fifth.
    std::string digits(exact.substr(0, point));
    digits.append(exact.substr(point + 1, kShownDecimals));
    if (exact[point + 1 + kShownDecimals] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }

    const std::size_t integerLength = digits.size() - kShownDecimals;
    std::string decimals = digits.substr(integerLength);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();

    std::string text;
    const bool isZero = decimals.empty() && digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !isZero) text.push_back('-');
    text.append(digits, 0, integerLength);
    if (!decimals.empty()) {
        text.append(decimalSeparator);
        text.append(decimals);
    }
    return text;
}

std::string localeDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr ||
        conventions->decimal_point[0] == '\0') {
        return ".";
    }
    return conventions->decimal_point;
}

}  // namespace runtime
