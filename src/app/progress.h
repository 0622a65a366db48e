// What a run shows on the console: the banner that opens it, the
// progress display in tenths of a percent and the last words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "ephem/ephemeris_model.h"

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

// The command line's banner on standard error: the program, its version
// and the model that computes the run, then an empty line:
// "umbrant 1.2.0: local circumstances of solar eclipses, modern model\n\n"
// (the dialogue keeps canon_banner, whatever the model).
std::string command_line_banner(EphemerisModel model);

// The command line's last words after its progress display, naming what
// was written: "\b\b\b\b\b\b Done: wrote munich.ics\n" (the name as
// shown_text shows it), "... Done: wrote standard output\n" for "-".
std::string command_line_done(const std::string& output_path);

// One progress step: prints "\b\b\b\b\b\b%5.1f%%" to `out` when the value in
// tenths of a percent changes.
void advance_progress(ProgressMeter& progress, std::FILE* out);

// A progress display that starts at 0.0 % for the range.
ProgressMeter progress_for(LunationRange range);
