// The bound that leaves a modern candidate without its accurate places at
// one site (coarse_site_may_see, coarse_site_reach.h): the walk of
// one_site_reach.h over places from the cheap series, across a span that
// holds every search window and the scan's step beyond it, allowing
// coarse_model_margin_deg for the cheap places' error. Guard tests
// (tests/canon/coarse_site_reach_test.cpp): the cheap model against the
// evaluation over seven spans of 40 years from -1000 to 4000 at seven
// sites, and every candidate of -1000..4000 the walk skips at those sites
// skipped by the accurate screens too and evaluated in full (no row).
#pragma once

#include "canon/bound_search_window.h"
#include "canon/scan_grid.h"

// Half-width of the span walked, days: beyond the widest search window
// (max_window_reach_days and one widening step) and a scan step.
inline constexpr double coarse_reach_days = 0.56;
static_assert(coarse_reach_days >
              max_window_reach_days + window_widening_days + scan_step_days);

// The largest error of the cheap model's separation and Sun's altitude
// against the evaluation's (the accurate model), degrees, as measured over
// candidates of seven spans of 40 years from -1000 to 4000 at seven sites
// and instants across the span walked (the test measures it again): the
// largest near 4000, 0.0207 near -1000, 0.011 today; most of it is the parabola
// through three places a day apart and the truncated Moon's own error in
// antiquity. The bound the tests hold it to, and the margin the walk
// allows: five times the bound, nearly seven times the measured error.
inline constexpr double coarse_model_error_measured_deg = 0.0224;
inline constexpr double coarse_model_error_deg = 0.03;
inline constexpr double coarse_model_margin_deg = 0.15;
static_assert(coarse_model_error_measured_deg < coarse_model_error_deg);
static_assert(5.0 * coarse_model_error_deg <= coarse_model_margin_deg);
