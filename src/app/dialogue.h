// The dialogue that asks for the five settings of a canon.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "app/canon_settings.h"

// Reads one whole line (any length) from `in` into `line`, without its
// newline. False at end of input when nothing was read.
bool read_answer_line(std::FILE* in, std::string& line);

// Asks the five questions on `out` (each prompt flushed before the answer is
// read from `in`), prints "Incorrect value.\n" and asks again for every
// rejected answer. Returns the settings, or nothing when `in` ends before
// five answers are accepted.
std::optional<CanonSettings> read_settings(std::FILE* in, std::FILE* out);
