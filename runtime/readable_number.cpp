/*
 * Turns a double into display text. std::to_chars gives the shortest scientific form that reads
 * back as the value, and readableNumber splits it into sign, significant digits and decimal
 * exponent. It then writes either plain digits with the given separator or a mantissa times 10
 * with a superscript exponent.
 */
#include "runtime/readable_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace runtime {
namespace {

constexpr int kLowestPlain = -6;   // 0,000001 still reads at a glance
constexpr int kHighestPlain = 15;  // and so does a counter near 2^34

std::string superscript(int exponent) {
    static constexpr std::string_view digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    const std::string decimal = std::to_string(std::abs(exponent));
    // Each decimal digit indexes its superscript string, so a negative exponent like -12 becomes
    // "⁻¹²".
    for (char c : decimal) text += digits[c - '0'];
    return text;
}

}  // namespace

std::string readableNumber(double value, std::string_view decimalSeparator) {
    if (value == 0.0) return "0";
    char buffer[64];
    const auto end = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (!std::isfinite(value)) return std::string(text);

    // "-d.ddde+XX": the sign, the significant digits and the exponent apart.
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(negative, e - negative))
        if (c != '.') digits += c;
    int exponent = 0;
    // Skips the '+' after 'e', because std::from_chars does not accept a leading plus sign.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent < kLowestPlain || exponent > kHighestPlain) {
        out += digits.front();
        if (digits.size() > 1) out.append(decimalSeparator).append(digits, 1);
        return out + " × 10" + superscript(exponent);
    }
    if (exponent < 0) {
        // Example: 1.5e-3 gives "0", the separator, two zeros, then "15", which reads 0,0015.
        out.append("0").append(decimalSeparator).append(static_cast<std::size_t>(-exponent - 1), '0');
        return out + digits;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    // Example: digits "12" with exponent 3 give whole = 4, so two zeros are padded to make "1200".
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + std::string(decimalSeparator) + digits.substr(whole);
}

}  // namespace runtime
