// Angles of the command line (--lat, --lon) read strictly: decimal degrees
// or degrees, minutes and seconds, with a sign or a trailing hemisphere
// letter, the whole text and nothing else. The forms are those of
// GeographicLib's utilities, less what could be misread: no blanks, no
// exponent, "inf" or "nan", no sign together with a letter, no leading
// letter, and every mark after the degrees given (48°08 is not taken for
// 48°08').
#pragma once

#include <optional>
#include <string_view>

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
