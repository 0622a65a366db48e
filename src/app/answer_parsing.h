// How one answer line of the dialogue becomes a number: only the leading
// number of the line counts, the rest is ignored, and a line without a
// number there reads as zero. The exceptions, answers that the leading
// number alone would misread: a latitude or longitude whose number is
// followed by a hemisphere letter ("11.58E") is no answer, since the
// dialogue counts west and north positive and would otherwise read 11.58
// degrees east as 11.58 degrees west; and no answer is one whose number is
// followed by a colon ("42:20:24" would read as 42) or an era word ("585
// BC" would read as the year 585 AD).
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

// Which reading of the line's leading number: parse_integer_answer's
// (the years) or parse_real_answer's (the other answers).
enum class AnswerNumber : unsigned char { integer, real };

// Whether the leading number of the line, as `number` reads it, is
// followed (after any blanks or tabs) by a colon, as in the sexagesimal
// "42:20:24" or "3:42", or by an era word: BC, BCE, AD or CE in either
// case, each letter perhaps followed by a dot, ending the line or followed
// by anything but a letter ("585 BC", "585bc", "585 B.C.", "2000 AD"; not
// "585 CET" or "585 BCX"). A
// line without a number has neither.
bool colon_or_era_follows(std::string_view line, AnswerNumber number);
