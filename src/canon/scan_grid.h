// The grid the daylight scan samples the Sun on: the window of offsets
// from the candidate's epoch it runs over, the traditional model's window
// and the step between samples. Every skipping bound counts in these.
#pragma once

#include <algorithm>

#include "time/time_units.h"

// The offsets from the candidate's epoch, days, between which the scan
// samples the Sun: the first sample is at begin_days, the last before
// end_days.
struct SearchWindow {
    double begin_days;
    double end_days;
};

// The window's farther end from the candidate, days.
inline double reach_of(SearchWindow window) {
    return std::max(-window.begin_days, window.end_days);
}

// Half-width of the traditional window around the candidate's greatest
// eclipse, days, and the window itself.
inline constexpr double window_half_width_days = 0.14;
inline constexpr SearchWindow traditional_search_window{-window_half_width_days,
                                                        window_half_width_days};

// Sampling step of the Sun's altitude: 5 minutes.
inline constexpr double scan_step_minutes = 5.0;
inline constexpr double scan_step_days = scan_step_minutes / minutes_per_day;
static_assert(scan_step_days == 0.003472222222222222);
