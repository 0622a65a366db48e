// Which sites can see a candidate at all, decided for many sites at the
// cost of a few products each. The geocentric places of the Sun and the
// Moon (the model's own) are sampled once over the candidate's window; a
// site's topocentric separation at a sample follows from them exactly, as
// the difference of two vectors, without the ephemeris. Between samples
// the separation changes by at most max_separation_rate_deg_per_day, so
// when every sample stays above the largest sum of the radii by that much
// over half a sample step (and a margin), the discs never touch at the site
// within the window. Nor can a row come from an instant at which the Sun is
// below the canon's horizon (horizon_depression_deg down, where the daylight
// stretches end): a sample whose Sun stays below that by its altitude's
// fastest change over half a step (the daylight scan's bound) and the
// margin counts as night. When every sample is apart or night, no daylight
// stretch can give a row, and the site's scan and evaluation of the
// candidate are skipped: the rows that remain are bit for bit those of the
// full evaluation.
#pragma once

#include <vector>

#include "canon/bound_site_reach.h"
#include "canon/scan_grid.h"
#include "local/circumstances.h"

struct ReachSample {
    double sun[3];   // geocentric equatorial (of date), Earth equatorial radii
    double moon[3];
    double cos_sidereal;  // of the sidereal time at Greenwich, as the model
    double sin_sidereal;  // takes it (mean or apparent)
};

struct CandidateReach {
    std::vector<ReachSample> samples;
    double window_begin_days;  // offset of samples[0]
};

// The samples of a candidate begun in `e` (epoch and, in the modern model,
// the Sun over the window, as begin_scan leaves them; e.site is ignored)
// over its search window.
CandidateReach candidate_reach(const Evaluation& e, SearchWindow window);

// False when the site cannot see the candidate anywhere in the window: at
// every instant the topocentric separation of the centres exceeds
// max_radii_sum_deg or the Sun is below the canon's horizon. True when it
// may (then the full evaluation decides).
bool may_see_candidate(const CandidateReach& reach, const SiteGeometry& site);

// The topocentric separation at sample i from the site, degrees: the
// quantity the bound is made of, for tests against separation_function.
double reach_separation_deg(const CandidateReach& reach, std::size_t i,
                            const SiteGeometry& site);

// The Sun's topocentric geometric altitude at sample i from the site,
// degrees (sun_altitude_function less the horizon's depression).
double reach_sun_altitude_deg(const CandidateReach& reach, std::size_t i,
                              const SiteGeometry& site);
