// The command line's numbers read strictly: the whole text must be the
// value, in the C locale, with no exponent, "inf" or "nan". Decimal numbers
// and whole numbers, with or without a sign (angles: angle_text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "input/decimal_digit.h"

// True when `text` is one or more digits and nothing else.
bool all_digits(std::string_view text);

// An unsigned plain decimal: digits with at most one point and at least one
// digit ("48", "48.", ".5", "48.14"); no sign, exponent, "inf" or "nan".
std::optional<double> unsigned_decimal(std::string_view text);

// An optional sign, then the rest; `negative` tells which, `signed_`
// whether a sign was there.
std::string_view take_sign(std::string_view text, bool& negative, bool& signed_);

// A signed plain decimal.
std::optional<double> signed_decimal(std::string_view text);

// A whole number of at most eight digits with an optional sign, from
// `least` to `greatest`.
std::optional<std::int32_t> whole_number(std::string_view text, std::int32_t least,
                                         std::int32_t greatest);
