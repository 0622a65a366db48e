// The bounds of the modern model's search window (search_window.h): how far
// apart the geocentric centres may be at an end before no observer can see
// the discs touch there, how the window widens and how far, and how close
// the places carried from the window's centre come to the direct ones at
// its ends, which lets the search test most ends without the accurate
// series. Guard tests (tests/canon/search_window_test.cpp), over every
// candidate of -1000..4000: beyond both ends the separation exceeds
// eclipse_reach_deg and keeps growing, the widest window stays a widening
// step inside its limit, the carried places stay within a tenth of their
// reach and every window is the one direct evaluations give.
#pragma once

#include "canon/disc_reach.h"
#include "canon/scan_grid.h"

// The geocentric separation of the apparent places beyond which no observer
// sees the discs touch, degrees: the largest sum of the radii plus both
// parallaxes (disc_reach.h), with a margin of 0.03 deg for the parallax's
// and the radii's roundings. The modern model's own places decide it
// (search_window.h leaves to the carried places only the tests they decide
// beyond their reach).
inline constexpr double eclipse_reach_margin_deg = 0.03;
inline constexpr double eclipse_reach_deg =
    max_radii_sum_deg + max_moon_parallax_deg + max_sun_parallax_deg + eclipse_reach_margin_deg;
static_assert(eclipse_reach_deg > max_radii_sum_deg + max_moon_parallax_deg +
                                      max_sun_parallax_deg);

// The window grows by this much at a time: six scan steps, 30 minutes.
inline constexpr double window_widening_days = 6.0 * scan_step_days;
// And never beyond this offset from the candidate, days.
inline constexpr double max_window_reach_days = 0.5;
// The widest reach met over every candidate of -1000..4000, days; the
// guard test holds it a widening step inside the limit, so that no window
// stops at the limit instead of where the separation says.
inline constexpr double widest_window_measured_days = 0.2025;
static_assert(widest_window_measured_days < max_window_reach_days - window_widening_days);
static_assert(window_half_width_days < max_window_reach_days);

// How far the separation from the places carried from the centre (the
// modern Sun moved as the traditional Sun moves, the modern Moon as the
// truncated series moves: search_window.h) may lie from the direct one at
// an end, degrees. Measured over every candidate of -1000..4000 at offsets
// up to carried_places_span_days: at most carried_places_measured_deg
// (largest near -1000, where the truncated Moon's tidal term and
// eccentricity factor drift most); the guard test holds it below a tenth of
// the reach, a twelvefold margin over the measured figure.
inline constexpr double carried_places_reach_deg = 1e-2;
inline constexpr double carried_places_measured_deg = 8.1e-4;
inline constexpr double carried_places_span_days = 0.53;
static_assert(carried_places_measured_deg < carried_places_reach_deg / 10.0);
// An end can lie a widening step beyond the limit.
static_assert(max_window_reach_days + window_widening_days < carried_places_span_days);
