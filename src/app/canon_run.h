// The dialogue's run: banner, the five questions, the walk over the
// lunations with its progress display, and the report "umbrant.txt".
#pragma once

#include <cstdio>

#include "process/standard_output.h"

// The program. Reads the answers from `in`, writes the console text to
// `console` and error lines to `err`, the report to "umbrant.txt" in the
// current directory. Returns the exit status: 0 on success, 1 when the input
// ends or cannot be read before the five answers, when the report cannot be
// created or written, or when the console text cannot be written (before
// the commit: the report is then left as it was).
int run_canon(std::FILE* in, StandardOutput& console, std::FILE* err);
