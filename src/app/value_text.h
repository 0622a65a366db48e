// The command line's values read strictly: the whole text must be the
// value, in the C locale, with no exponent, "inf" or "nan". Decimal numbers,
// whole numbers and sexagesimal angles with a sign or a hemisphere letter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/decimal_digit.h"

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

// The sexagesimal magnitude of an angle without sign or hemisphere, in
// degrees: "48.14", "48:08", "48:08:24.5", "48°08'24\"", "48°08.4'", "48°",
// also with "d" for the degree sign. Only the last component may have a
// fraction; minutes and seconds are below 60.
std::optional<double> unsigned_angle(std::string_view text);

// An angle in degrees: a sign or a hemisphere letter (`positive`,
// `negative_letter`, upper case; either case accepted), not both, and
// unsigned_angle; at most `greatest` degrees either way. "-0" keeps its
// sign, as the dialogue's answer "-0" does.
std::optional<double> angle(std::string_view text, char positive, char negative_letter,
                            double greatest);
