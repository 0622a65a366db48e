// Whether one site can see a modern candidate at all, decided before the
// Sun over its window is built and its window scanned, from the places its
// search window already holds. The geocentric apparent places of the Sun
// and the Moon at the window's two ends and at the candidate's epoch (the
// Sun at the ends carried from the centre, search_window.h) give each
// coordinate's parabola over the window; the site's topocentric separation
// of the centres and the Sun's altitude at an instant follow from them as
// vectors, with the site turned by the sidereal rate from the epoch, the
// Sun taken at an infinite distance (the model's measured error and the
// margin allowed for it are bound_one_site.h's). A walk over the window
// then proves, where it can, that at every instant the topocentric
// separation exceeds disjoint_separation_deg or the Sun is below the
// canon's horizon: each sample covers the next stretch in which neither can
// change enough, from the separation's fastest change (disc_reach.h) and
// the altitude's (bound_sun_altitude.h), less one_site_model_margin_deg on
// each. No stretch of such a window can give a row, and the candidate is
// not evaluated further.
#pragma once

#include "canon/bound_one_site.h"
#include "canon/search_window.h"
#include "local/circumstances.h"

// The model at one instant, for the walk and its test.
struct OneSiteSample {
    double separation_deg;    // topocentric separation of the centres
    double sun_altitude_deg;  // the Sun's geometric altitude, geocentric direction
};

// The geocentric apparent places at the window's begin, the candidate's
// epoch and the window's end (offsets in days from the epoch), degrees:
// right ascensions unwrapped next to the epoch's.
struct OneSitePlaces {
    double offset[3];
    double sun_ra[3];
    double sun_dec[3];
    double moon_ra[3];
    double moon_dec[3];
    double moon_parallax[3];  // equatorial horizontal parallax
};

// The places of the candidate's modern_search.
OneSitePlaces one_site_places(const ModernSearch& search);

// The model at offset_days from the candidate's epoch (within the window,
// or a scan step beyond its end) at the site. local_sidereal_hours: the
// site's local apparent sidereal time at the epoch, hours (as sun_at_epoch
// leaves it in e.last).
OneSiteSample one_site_sample(const SiteGeometry& site, const OneSitePlaces& places,
                              double local_sidereal_hours, double offset_days);

// False when the walk proves that no instant from the window's first sample
// to the scan's last position (a scan step beyond the window's end) has the
// discs within disjoint_separation_deg with the Sun above the canon's
// horizon: then no daylight stretch of the window can give a row at any
// least phase. True when it may (the full evaluation decides).
bool one_site_may_see(const SiteGeometry& site, const ModernSearch& search,
                      double local_sidereal_hours);

// The walk of one_site_may_see over any places: from begin_days to a scan
// step beyond end_days (offsets from the epoch, days), with margin_deg
// allowed for the places' error on the separation and on the altitude.
bool one_site_walk_may_see(const SiteGeometry& site, const OneSitePlaces& places,
                           double local_sidereal_hours, double begin_days, double end_days,
                           double margin_deg);
