// The bound that leaves a modern candidate unevaluated at one site
// (one_site_may_see, one_site_reach.h): a model of the site's topocentric
// separation and Sun's altitude from the places the search window already
// holds, and a walk over the window that allows one_site_model_margin_deg
// for the model's error on each. Guard tests
// (tests/canon/one_site_reach_test.cpp): the model against the evaluation
// at instants across the windows of four spans of 40 years at six sites,
// and every candidate of -1000..4000 the walk skips at those sites
// evaluated in full (no row, the discs apart in daylight).
#pragma once

#include "canon/bound_disjoint_stretches.h"
#include "canon/bound_sun_altitude.h"

// The model's largest error against the evaluation, degrees, on the
// separation and on the Sun's altitude: mostly the Sun taken at an infinite
// distance (its parallax, up to max_sun_parallax_deg); the parabolas of the
// Moon add little more over half a day. The bound the guard tests hold it
// to, and the margin the walk allows: four times the bound, more than seven
// times the measured error.
inline constexpr double one_site_model_error_measured_deg = 0.00265;
inline constexpr double one_site_model_error_deg = 0.005;
inline constexpr double one_site_model_margin_deg = 0.02;
static_assert(one_site_model_error_measured_deg < one_site_model_error_deg);
static_assert(4.0 * one_site_model_error_deg <= one_site_model_margin_deg);

// A window that would need more samples than this is left to the full
// evaluation.
inline constexpr int one_site_max_samples = 48;
