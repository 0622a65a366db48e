// The bound that skips a candidate at one of many sites (may_see_candidate,
// site_reach.h): the geocentric places sampled every reach_step_days over
// the window give each site's topocentric separation and Sun's altitude at
// a sample exactly, as differences of vectors; between samples the
// separation changes by at most max_separation_rate_deg_per_day
// (disc_reach.h) and the altitude by the daylight scan's bound
// (bound_sun_altitude.h). Guard tests (tests/canon/site_reach_test.cpp):
// the vectors' separation and altitude against the evaluation's at grid
// sites, and every (candidate, site) pair the bound skips over spans of
// both models evaluated in full (no row).
#pragma once

#include "canon/bound_sun_altitude.h"
#include "canon/disc_reach.h"

// Samples of the geocentric places, one step apart, from a step before the
// window's first sample to a step after the scan's last position.
inline constexpr double reach_step_days = 0.005;

// The largest difference met between the vectors' separation or Sun's
// altitude at a sample and the evaluation's, degrees (the geocentric places
// taken at the Earth's centre with the topocentric formulae, and the
// roundings of the vectors), over the candidates of -650 at the sites of a
// 45 by 60 degree grid in both models; the bound the guard test holds it
// to; and the margin, a thousand times that bound.
inline constexpr double reach_rounding_measured_deg = 2.4e-9;
inline constexpr double reach_rounding_deg = 1e-6;
inline constexpr double reach_margin_deg = 0.001;
static_assert(reach_rounding_measured_deg < reach_rounding_deg);
static_assert(1000.0 * reach_rounding_deg <= reach_margin_deg);

// The separation at a sample may come no closer to the radii's sum than
// this, degrees: half a step at the fastest change, and the margin.
inline constexpr double reach_limit_deg =
    max_radii_sum_deg + max_separation_rate_deg_per_day * reach_step_days / 2.0 +
    reach_margin_deg;
