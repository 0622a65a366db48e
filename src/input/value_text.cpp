// Strict reading of the command line's numbers in the C locale.
#include "input/value_text.h"

#include <charconv>
#include <system_error>

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!is_digit(c)) return false;
    }
    return true;
}

// An unsigned plain decimal: digits with at most one point and at least one
// digit ("48", "48.", ".5", "48.14"); no sign, exponent, "inf" or "nan".
std::optional<double> unsigned_decimal(std::string_view text) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (char c : text) {
        if (is_digit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double value = 0.0;
    // from_chars reads "48." and ".5" whole and does not depend on the locale.
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), value,
                        std::chars_format::fixed);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An optional sign, then the rest; `negative` tells which.
std::string_view take_sign(std::string_view text, bool& negative, bool& signed_) {
    negative = false;
    signed_ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        signed_ = true;
        text.remove_prefix(1);
    }
    return text;
}

// A signed plain decimal.
std::optional<double> signed_decimal(std::string_view text) {
    bool negative = false;
    bool signed_ = false;
    const auto value = unsigned_decimal(take_sign(text, negative, signed_));
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<std::int32_t> whole_number(std::string_view text, std::int32_t least,
                                         std::int32_t greatest) {
    bool negative = false;
    bool signed_ = false;
    const std::string_view digits = take_sign(text, negative, signed_);
    // Eight digits at most: far outside every range, and no overflow.
    if (!all_digits(digits) || digits.size() > 8) return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (negative) value = -value;
    if (value < least || value > greatest) return std::nullopt;
    return value;
}
