// Splits a candidate's window, 0.14 days on either side of its greatest
// eclipse, into the stretches with the Sun above the observer's horizon.
#pragma once

#include <cstddef>

#include "local/solvers.h"

// One stretch of daylight; offsets in days from candidate_epoch.jde.
struct DaylightInterval {
    double start;    // sunrise root, or the window's first sample
    double end;      // sunset root, or the scan position after the last sample
    double maximum;  // least Sun-Moon separation; set by the row evaluation
};

// Sunrise, sunset, greatest eclipse and the contacts are all found to
// 1e-6 day (about 0.09 s).
inline constexpr double solver_tolerance_days = 1e-6;

// At most this many stretches per window; further ones are ignored.
inline constexpr std::size_t max_daylight_intervals = 10;

struct DaylightIntervals {
    DaylightInterval entries[max_daylight_intervals];
    std::size_t count;
};

// Sets candidate_epoch (greatest_time and its Delta T) and returns the
// daylight stretches of the window in time order. greatest_time: JDE.
DaylightIntervals scan_daylight_window(double greatest_time);

// The scan itself over an altitude function of the offset (positive: the
// Sun counts as up), with candidate_epoch already set.
DaylightIntervals scan_window(Objective altitude);
