// The properties that must hold for whatever arrives on standard input at
// the dialogue: shared by the libFuzzer target (tests/fuzz/dialogue_fuzz.cpp)
// and the corpus and seeded-input replay in tests/hardening.
#pragma once

#include <string>
#include <string_view>

// Feeds `input` to the line reader, to both number parsers (line by line
// and as one piece) and to the whole dialogue, twice. Returns an empty
// string when every property holds, otherwise a description of the first
// one that fails. The properties:
// - the line reader returns exactly the '\n'-separated lines, NUL bytes and
//   carriage returns included, a very long line cut to its first
//   answer_line_limit bytes;
// - each parser gives the same value (bit for bit) every time, never NaN,
//   the value of the standard library's conversion of the same leading
//   number, and ignores leading white space and what follows the number;
// - a colon or an era word after the leading number is seen where it is
//   (for both readings of the number);
// - the dialogue's transcript and settings are those that the parsers, the
//   refused forms (a hemisphere letter after a latitude or longitude, a
//   colon or an era word after any number) and the inclusive bounds of the
//   five questions predict, and every setting is
//   finite and within its bounds; a second run on the same input agrees.
std::string check_dialogue_properties(std::string_view input);
