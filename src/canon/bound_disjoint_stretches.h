// The bound that leaves a daylight stretch unminimised (discs_stay_apart,
// row_evaluation.h): a walk over the stretch proves that the topocentric
// separation of the centres stays above disjoint_separation_deg, each
// separation s computed covering the next (s - disjoint_separation_deg) /
// max_separation_rate_deg_per_day days (disc_reach.h). Such a stretch
// cannot give a row whatever the least phase (at least 0). The same floor
// serves the walks of bound_one_site.h and bound_coarse_site.h. Guard test:
// DiscsStayApart in tests/canon/row_evaluation_test.cpp minimises every
// stretch the walk skips over whole canons of both models.
#pragma once

#include "canon/disc_reach.h"

// The separation floor, degrees: more than 0.06 above the largest sum of
// the radii (max_radii_sum_deg) and 0.065 above the largest met.
inline constexpr double disjoint_separation_deg = 0.62;
static_assert(disjoint_separation_deg > max_radii_sum_deg + 0.06);
static_assert(disjoint_separation_deg > max_radii_sum_measured_deg + 0.065);
