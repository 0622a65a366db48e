// How one answer line of the dialogue becomes a number: only the leading
// number of the line counts, the rest is ignored, and a line without a
// number there reads as zero.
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
