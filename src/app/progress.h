// What a run shows on the console: the banner that opens it and the
// progress display in tenths of a percent.
#pragma once

#include <cstdint>
#include <cstdio>

#include "canon/lunation_range.h"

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

// One progress step: prints "\b\b\b\b\b\b%5.1f%%" to `out` when the value in
// tenths of a percent changes.
void advance_progress(ProgressMeter& progress, std::FILE* out);

// A progress display that starts at 0.0 % for the range.
ProgressMeter progress_for(LunationRange range);
