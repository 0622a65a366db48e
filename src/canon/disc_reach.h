// How far apart the centres of the Sun and the Moon can be while some
// observer still sees the discs touch: the constants the skipping bounds
// share (row_evaluation.h's disjoint stretches, search_window.h's window,
// one_site_reach.h's walk), each with its derivation, and the relations
// between them checked at compile time.
#pragma once

// The two discs together never span more than this: the Sun's radius at
// perihelion (16.27') and the Moon's topocentric radius at the closest
// perigee with the Moon in the zenith (17.11'), 33.38' = 0.5563 deg.
inline constexpr double max_radii_sum_deg = 0.5563;

// A stretch whose separation of the centres stays above this everywhere
// cannot give a row whatever the least phase (at least 0): 0.06 deg of
// margin above the largest sum of the radii.
inline constexpr double disjoint_separation_deg = 0.62;
static_assert(disjoint_separation_deg > max_radii_sum_deg + 0.05);

// The largest parallactic displacements, degrees: the Moon's horizontal
// parallax at the closest perigee (356,400 km, 1.0254 deg) for a site 9000 m
// above the ellipsoid, and the Sun's (8.8" with the same height, rounded up).
inline constexpr double max_moon_parallax_deg = 1.0269;
inline constexpr double max_sun_parallax_deg = 0.0025;

// The geocentric separation of the apparent places beyond which no observer
// sees the discs touch, degrees: the largest sum of the radii plus both
// parallaxes, with a margin of 0.03 deg for the parallax's and the radii's
// roundings. The modern model's own places decide it (search_window.h
// leaves to the carried places only the tests they decide beyond their
// reach).
inline constexpr double eclipse_reach_margin_deg = 0.03;
inline constexpr double eclipse_reach_deg =
    max_radii_sum_deg + max_moon_parallax_deg + max_sun_parallax_deg + eclipse_reach_margin_deg;
static_assert(eclipse_reach_deg > max_radii_sum_deg + max_moon_parallax_deg +
                                      max_sun_parallax_deg);
