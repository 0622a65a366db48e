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

// The banner that opens a run, and the progress line around the percentage.
inline constexpr char canon_banner[] =
    "Local circumstances of solar eclipses.\n"
    "Based on J.Meeus formulae.\n"
    "v 1.1.\n"
    "\n";
inline constexpr char progress_start[] = "Calculating canon...       ";
inline constexpr char progress_done[] = "\b\b\b\b\b\b Done.\n";

// The lunations of a canon of whole years: from the lunation at which
// first_year begins up to, not including, the one at which last_year + 1
// begins, both truncated toward zero (toward 1900), as the canon has always
// counted its range.
struct LunationRange {
    std::int32_t first;
    std::int32_t end;
};
LunationRange lunation_range(std::int32_t first_year, std::int32_t last_year);

// One progress step: prints "\b\b\b\b\b\b%5.1f%%" to `out` when the value in
// tenths of a percent changes.
void advance_progress(ProgressMeter& progress, std::FILE* out);

// A progress display that starts at 0.0 % for the range.
ProgressMeter progress_for(LunationRange range);

// The program. Reads the answers from `in`, writes the console text to
// `out` and error lines to `err`, the report to "umbrant.txt" in the current
// directory. Returns the exit status: 0 on success, 1 when the input ends
// before the five answers or the report cannot be created or written.
int run_canon(std::FILE* in, std::FILE* out, std::FILE* err);
