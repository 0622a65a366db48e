// The bound on how fast the Sun's altitude can change, and the work it
// lets the canon skip: the daylight scan leaves out the samples that cannot
// have changed sign (samples_of_same_sign, daylight_scan.h); a modern
// candidate whose Sun cannot come up over its window is not begun at the
// site (sun_stays_down, daylight_scan.h); and the walks of bound_one_site.h
// and bound_site_reach.h count the time the Sun needs to climb to the
// horizon as night. Guard tests (tests/canon/daylight_scan_test.cpp): every
// skipped sample of whole canons at three sites in both models is computed
// and has the sign that let it be skipped, and the largest change met
// between samples is held below the site's bound; every candidate left
// unbegun at six sites is scanned in full and has no daylight.
#pragma once

#include <cmath>

#include "canon/scan_grid.h"
#include "local/circumstances.h"
#include "time/time_units.h"

// How fast the Sun's altitude can change, degrees per minute. With
// sin h = sin phi sin delta + cos phi cos delta cos H, the rate is
//   dh/dt = -cos phi sin A dH/dt + (a factor of at most 1) d(delta)/dt,
// so |dh/dt| <= cos phi |dH/dt| + |d(delta)/dt|. The hour angle turns at the
// sidereal rate less the Sun's least motion in right ascension
// (sun_least_right_ascension_motion_deg_per_day): at most 0.25006 deg/min;
// the declination moves by at most sun_declination_rate_deg_per_min, and
// the Sun's topocentric parallax changes these by
// sun_parallax_rate_deg_per_min more. The bound keeps a margin of half a
// percent on the turning term and of 0.0006 deg/min on the rest.
inline constexpr double sun_least_right_ascension_motion_deg_per_day = 0.9;
inline constexpr double sun_declination_rate_deg_per_min = 0.00028;
inline constexpr double sun_parallax_rate_deg_per_min = 0.00004;
inline constexpr double max_hour_angle_rate_deg_per_min = 0.2517;
inline constexpr double max_declination_rate_deg_per_min = 0.0010;
static_assert(max_hour_angle_rate_deg_per_min >
              1.005 * (sidereal_rate_deg_per_day - sun_least_right_ascension_motion_deg_per_day) /
                  minutes_per_day);
static_assert(max_declination_rate_deg_per_min >
              sun_declination_rate_deg_per_min + sun_parallax_rate_deg_per_min + 0.0006);

// The bound per scan step at the site (cos phi from its geometry), degrees.
inline double max_sun_altitude_change_per_step(const SiteGeometry& site) {
    return (std::fabs(site.latitude.cosine) * max_hour_angle_rate_deg_per_min +
            max_declination_rate_deg_per_min) *
           scan_step_minutes;
}
// The largest change met between consecutive samples, as a share of the
// site's bound: over every candidate window of -1000..4000 in both models
// at 78.22 N, 0.5 N and 45.9 S (the daylight scan's guard test measures it
// and holds it below 1).
inline constexpr double sun_altitude_change_measured_share = 0.9896;
static_assert(sun_altitude_change_measured_share < 1.0);

// What a sample's distance from zero must exceed beyond the bound for the
// samples after it to be skipped, and how far below the canon's horizon
// sun_stays_down keeps the highest altitude it allows: far more than the
// rounding of the altitude (1e-12 deg) and of the repeatedly added sample
// offsets, and than the interpolated Sun's error over the widest window
// (below 1e-6 deg, apparent_places.h).
inline constexpr double scan_skip_margin_deg = 0.01;
