// How far apart the centres of the Sun and the Moon can be while an
// observer still sees the discs touch, how far the observer's place moves
// them, and how fast their topocentric separation can change: the figures
// every skipping bound that follows the separation rests on
// (bound_disjoint_stretches.h, bound_search_window.h, bound_one_site.h,
// bound_site_reach.h). Each is stated with its derivation and, where the
// canon can meet it, with the largest value met over whole canons of both
// models, which the row evaluation's guard test measures again
// (tests/canon/row_evaluation_test.cpp) and holds below the bound.
#pragma once

#include "eclipse/shadow_point.h"
#include "ephem/numeric.h"
#include "ephem/observer_site.h"
#include "local/circumstances.h"
#include "time/time_units.h"

// The two discs together never span more than this: the Sun's radius at
// perihelion and the Moon's topocentric radius at the closest perigee with
// the Moon in the zenith of a site at highest_elevation_m, 33.38' to four
// places of a degree.
inline constexpr double max_sun_radius_arcmin = 16.27;
inline constexpr double max_moon_radius_arcmin = 17.11;
inline constexpr double max_radii_sum_deg = 0.5563;
static_assert((max_sun_radius_arcmin + max_moon_radius_arcmin) / arcmin_per_degree -
                  max_radii_sum_deg < 0.00005);
// The largest sum met, degrees: at the least separation of every daylight
// stretch of -1000..4000 at a polar, a northern, an equatorial and a
// southern site, both models.
inline constexpr double max_radii_sum_measured_deg = 0.55475;
static_assert(max_radii_sum_measured_deg < max_radii_sum_deg);

// The largest parallactic displacements, degrees: the Moon's horizontal
// parallax at the closest perigee for a site at highest_elevation_m above
// the equator (1.02687 deg, rounded up), and the Sun's at perihelion with
// the same height (8.96", rounded up).
inline constexpr double closest_perigee_km = 356400.0;
inline constexpr double perihelion_au = 0.98329;
inline constexpr double max_moon_parallax_deg = 1.0269;
inline constexpr double max_sun_parallax_deg = 0.0025;
// Both checked through sin p >= p - p^3 / 6: a parallax whose sine's lower
// bound exceeds the sine reached exceeds the parallax reached.
constexpr bool parallax_exceeds(double parallax_deg, double sine) {
    const double p = parallax_deg * deg_to_rad;
    return p - p * p * p / 6.0 > sine;
}
inline constexpr double highest_site_radii =
    1.0 + highest_elevation_m / 1000.0 / earth_equatorial_radius_km;
static_assert(parallax_exceeds(max_moon_parallax_deg, highest_site_radii *
                                                          earth_equatorial_radius_km /
                                                          closest_perigee_km));
static_assert(parallax_exceeds(max_sun_parallax_deg,
                               highest_site_radii * sun_sin_parallax_1au / perihelion_au));

// How fast the topocentric separation can change, degrees per day: the
// Moon's geocentric motion relative to the Sun (at most
// max_moon_relative_motion_deg_per_day) plus the turning of its parallactic
// displacement (at most max_moon_parallax_deg at the sidereal rate, 6.47
// deg/day), with a margin of 1.5 deg/day.
inline constexpr double max_moon_relative_motion_deg_per_day = 15.4;
inline constexpr double max_separation_rate_deg_per_day = 23.4;
static_assert(max_separation_rate_deg_per_day >
              max_moon_relative_motion_deg_per_day +
                  max_moon_parallax_deg * sidereal_rate_deg_per_day * deg_to_rad + 1.5);
// The fastest change met, degrees per day, over the same stretches
// (central differences over two minutes, every 0.02 day).
inline constexpr double max_separation_rate_measured_deg_per_day = 16.7;
static_assert(max_separation_rate_measured_deg_per_day < max_separation_rate_deg_per_day);
