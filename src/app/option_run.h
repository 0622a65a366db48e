// A canon run from the command line: no question asked, the output in the
// format and to the place the options name.
#pragma once

#include <cstdio>

#include "app/command_line.h"
#include "process/standard_output.h"

// Runs the canon the options describe and writes it to options.output_path
// ("-": to `out`). The banner and the progress display go to `err`, and
// only when err is a terminal and options.quiet is false. Returns the exit
// status: 0 on success, 1 when the output cannot be written (standard
// output too: closed, full or failing), 2 when
// UMBRANT_JOBS (without --jobs) is not a thread count.
int run_from_options(const CommandLineOptions& options, StandardOutput& out, std::FILE* err);
