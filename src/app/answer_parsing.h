// How one answer line of the dialogue becomes a number: only the leading
// number of the line counts, the rest is ignored, and a line without a
// number there reads as zero. One exception: a latitude or longitude whose
// number is followed by a hemisphere letter ("11.58E") is no answer, since
// the dialogue counts west and north positive and would otherwise read
// 11.58 degrees east as 11.58 degrees west.
#pragma once

#include <cstdint>
#include <string_view>

// Leading blanks and tabs, an optional sign, decimal digits. The value is
// taken whole: a number with more digits than fit saturates to the int64
// limits (far outside any accepted range) instead of wrapping.
std::int64_t parse_integer_answer(std::string_view line);

// Leading white space, an optional sign, digits with at most one decimal
// point, an optional exponent (e or E, optional sign, digits). Plain decimal
// forms only: "inf", "nan" and hexadecimal forms read as 0.0 (or as their
// leading decimal digits). The result may be infinite for a huge exponent;
// the dialogue's range checks reject it.
double parse_real_answer(std::string_view line);

// Whether the leading number of the line, as parse_real_answer reads it, is
// followed (after any blanks or tabs) by a hemisphere letter: N, S, E or W
// in either case, as in "11.58E", "11.58 e", "48.14N" or "33.9 south". A
// line without a number ("north") has none; a complete exponent is part of
// the number ("1e1" is ten), an incomplete one is not ("11.58E+" has the
// letter).
bool hemisphere_letter_follows(std::string_view line);
