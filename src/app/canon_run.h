// The whole run: banner, dialogue, the walk over the lunations with its
// progress display, and the report.
#pragma once

#include <cstdint>
#include <cstdio>

// Lunation number, with fraction, at which `year` begins:
// (year - 1900.0) * 12.3685. Not rounded.
double lunation_for_year(double year);

// The console progress display, in tenths of a percent.
struct ProgressMeter {
    std::int32_t counter;     // steps taken so far
    std::int32_t total;       // end_lunation - first_lunation + 1
    std::int16_t last_shown;  // last value shown; -1 before the first step
};

// One progress step: prints "\b\b\b\b\b\b%5.1f%%" to `out` when the value in
// tenths of a percent changes.
void advance_progress(ProgressMeter& progress, std::FILE* out);

// The program. Reads the answers from `in`, writes the console text to
// `out` and error lines to `err`, the report to "umbrant.txt" in the current
// directory. Returns the exit status: 0 on success, 1 when the input ends
// before the five answers or the report cannot be created or written.
int run_canon(std::FILE* in, std::FILE* out, std::FILE* err);
