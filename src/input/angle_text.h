// Angles of the command line (--lat, --lon) read strictly: decimal degrees
// or degrees, minutes and seconds, with a sign or a trailing hemisphere
// letter, the whole text and nothing else. The forms are those of
// GeographicLib's utilities, less what could be misread: no blanks, no
// exponent, "inf" or "nan", no sign together with a letter, no leading
// letter, and every mark after the degrees given (48°08 is not taken for
// 48°08').
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The sexagesimal magnitude of an angle without sign or hemisphere, in
// degrees: "48.14", "48:08", "48:08:24.5", "48°08'24\"", "48°08′24″",
// "48°08.4'", "48°", also with "d" for the degree sign. The minutes' mark
// is the prime ′ (U+2032), ' or a lookalike (’ U+2019, ʹ U+02B9), the
// seconds' the double prime ″ (U+2033), " or a lookalike (” U+201D, ʺ
// U+02BA). Only the last component may have a fraction; minutes and
// seconds are below 60. The value is the double nearest to the exact
// D + M/60 + S/3600 (76:40:30 is 76.675), the last component's decimals
// past the ninth dropped.
std::optional<double> unsigned_angle(std::string_view text);

// The first character of `text` beyond ASCII that is none of the marks
// unsigned_angle takes, as its code point (the ordinal º, U+00BA, typed for
// a degree sign; a left quotation mark ‘ U+2018 for a prime), or 0 when
// there is none or the text is not UTF-8 there; for an error line that
// names what was not understood.
std::uint32_t foreign_mark(std::string_view text);

// An angle in degrees: a sign or a hemisphere letter (`positive`,
// `negative_letter`, upper case; either case accepted), not both, and
// unsigned_angle; at most `greatest` degrees either way. "-0" keeps its
// sign, as the dialogue's answer "-0" does.
std::optional<double> angle(std::string_view text, char positive, char negative_letter,
                            double greatest);
