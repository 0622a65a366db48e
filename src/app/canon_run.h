// The dialogue's run: banner, the five questions, the walk over the
// lunations with its progress display, and the report "umbrant.txt".
#pragma once

#include <cstdio>

// The program. Reads the answers from `in`, writes the console text to
// `out` and error lines to `err`, the report to "umbrant.txt" in the current
// directory. Returns the exit status: 0 on success, 1 when the input ends
// before the five answers or the report cannot be created or written.
int run_canon(std::FILE* in, std::FILE* out, std::FILE* err);
