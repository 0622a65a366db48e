// The one character class that both readers of numbers share, the
// dialogue's answers (answer_parsing.h) and the command line's values
// (value_text.h): the decimal digits, whatever the process locale.
#pragma once

// True for '0' to '9'.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
