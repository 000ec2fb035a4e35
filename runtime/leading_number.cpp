#include "runtime/leading_number.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace runtime {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Deciding the nearest double never needs more than 767 significant digits;
// the digits kept beyond them, plus one sticky digit for whatever non-zero
// digits are dropped, keep every longer number on the same side of each
// half-way point, so the text handed to from_chars stays short however long
// the field's text is.
constexpr std::size_t kKeptDigits = 800;

// The number read, as 0.<digits> x 10^exponent with no leading zero in
// digits (empty digits: the number is zero).
struct Decimal {
    bool negative = false;
    bool anyDigit = false;
    std::string digits;
    std::int64_t exponent = 0;
    bool droppedNonZero = false;
};

Decimal scan(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool afterPoint = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size()) break;
        const char c = text[i];
        if (c == '.') {
            if (afterPoint) break;
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        d.anyDigit = true;
        if (d.digits.empty() && c == '0') {
            // A leading zero only moves the point.
            if (afterPoint) --d.exponent;
            continue;
        }
        if (!afterPoint) ++d.exponent;
        if (d.digits.size() < kKeptDigits) {
            d.digits.push_back(c);
        } else if (c != '0') {
            d.droppedNonZero = true;
        }
    }
    // Trailing zeros say nothing, unless a sticky digit is to follow them.
    if (!d.droppedNonZero) {
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    }
    return d;
}

}  // namespace

std::optional<double> readLeadingNumber(std::string_view text) {
    const Decimal d = scan(text);
    const double zero = d.negative && d.anyDigit ? -0.0 : 0.0;
    if (d.digits.empty()) return zero;

    // The number lies in [10^(exponent-1), 10^exponent).
    if (d.exponent - 1 > 308) return std::nullopt;  // at least 1e309
    if (d.exponent < -330) return zero;             // below half the least subnormal

    std::string canonical = "0." + d.digits;
    if (d.droppedNonZero) canonical.push_back('1');
    canonical += 'e';
    canonical += std::to_string(d.exponent);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it overflows or rounds to zero.
        if (d.exponent > 0) return std::nullopt;
        return zero;
    }
    if (ec != std::errc{} || end != canonical.data() + canonical.size()) return std::nullopt;
    return d.negative ? -value : value;
}

}  // namespace runtime
