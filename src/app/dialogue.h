// The dialogue that asks for the five settings of a canon.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "canon/canon_settings.h"

// The most of one answer line that is kept: far more than any number needs
// (a double is settled by its first 768 significant digits), and a bound on
// the dialogue's memory whatever arrives on standard input.
inline constexpr std::size_t answer_line_limit = 4096;

// Reads one line from `in` into `line`, without its newline: its first
// answer_line_limit bytes; the rest of the line is read and dropped. False
// at end of input when nothing was read.
bool read_answer_line(std::FILE* in, std::string& line);

// Asks the five questions on `out` (each prompt flushed before the answer is
// read from `in`), prints "Incorrect value.\n" and asks again for every
// rejected answer. Returns the settings, or nothing when `in` ends before
// five answers are accepted.
std::optional<CanonSettings> read_settings(std::FILE* in, std::FILE* out);
