// The modern model's apparent Moon over a stretch of about a day, for the
// many instants of the Delta T band's minimisations: Chebyshev fits
// (chebyshev.h) of its geocentric right ascension, declination and sine of
// the horizontal parallax, and of the apparent sidereal time less the Earth
// rotation angle (true_of_date.h), through
// direct evaluations (apparent_places.h, true_of_date.h) at the fit's nodes.
//
// Error. Each quantity is a smooth function of time whose n-th derivative
// stays within M_n = sum of A w^n over its periodic terms (amplitude A,
// angular frequency w a day), and the fit of n nodes over a half-width h
// departs from it by at most 2 M_n (h / 2)^n / n! (chebyshev.h): the error
// falls as the n-th power of the stretch's length, so a short stretch needs
// fewer nodes (apparent_moon_series_nodes_for below). The Moon's terms of any
// size turn at most 1.2 rad a day. The direct evaluation is itself not that
// smooth: its mean arguments, hundreds of thousands of degrees a few
// centuries from J2000, round to some 1e-9 deg, which the terms carry into
// the places as noise of up to 5e-9 deg at -1000 and 4000. The bounds below
// hold both (the series' test measures them across the canon's years at the
// longest stretch of each number of nodes); 1e-8 deg is what the Moon moves
// in 7e-10 day, over a thousand times less than the minimisations'
// tolerance of 1e-6 day.
inline constexpr double apparent_moon_series_angle_bound_deg = 1e-8;   // RA, declination
inline constexpr double apparent_moon_series_parallax_bound_deg = 1e-11;
inline constexpr double apparent_moon_series_equation_bound_hours = 2e-14;

#pragma once

#include "ephem/chebyshev.h"
#include "ephem/coordinates.h"

// The nodes of each fit by the stretch's length: the fewest whose own error,
// measured over stretches of the longest length each is taken for, lies
// well below the direct evaluation's noise (largest departure met, all
// quantities, -1000 to 4000; at the next shorter number of nodes over the
// same length the fit's own error shows):
//   5 nodes to 0.2 day: 4.7e-9 deg (4 nodes: 2.4e-7 deg)
//   6 nodes to 0.45 day: 4.4e-9 deg (5 nodes: 7.0e-8 deg)
//   7 nodes to 0.75 day: 5.0e-9 deg (6 nodes: 4.1e-8 deg)
//   9 nodes to the longest stretch, 1.2 days: 4.5e-9 deg (7 nodes: 2.8e-8 deg)
// The Delta T band's stretches are mostly the two or three hours of an
// eclipse: five nodes.
struct SeriesNodes {
    double max_days;  // the longest stretch this many nodes are taken for
    int nodes;
};
inline constexpr SeriesNodes apparent_moon_series_nodes_by_length[] = {
    {0.2, 5}, {0.45, 6}, {0.75, 7}, {1.2, 9}};
inline constexpr double apparent_moon_series_max_days = 1.2;
inline constexpr int apparent_moon_series_nodes = 9;  // the most

// The nodes for a stretch of `days` (0 to apparent_moon_series_max_days).
constexpr int apparent_moon_series_nodes_for(double days) {
    for (const SeriesNodes& n : apparent_moon_series_nodes_by_length) {
        if (days <= n.max_days) return n.nodes;
    }
    return apparent_moon_series_nodes;
}

struct ApparentMoonSeries {
    ChebyshevFit right_ascension;  // degrees, unwrapped across 0/360
    ChebyshevFit declination;      // degrees
    ChebyshevFit parallax;         // equatorial horizontal, degrees
    ChebyshevFit sin_parallax;     // its sine
    ChebyshevFit sidereal_less_era_hours;
    // The geocentric vector of the Moon, Earth equatorial radii, in the
    // true equator and equinox of date (x toward the equinox, z toward the
    // pole): distance 1 / sin(parallax) along the apparent place.
    ChebyshevFit x, y, z;
};

// The fits over [jde_begin, jde_end], Julian Ephemeris Days, with
// 0 < jde_end - jde_begin <= apparent_moon_series_max_days, through the
// nodes apparent_moon_series_nodes_for the length. Costs one evaluation of
// the Moon and the nutation per node.
ApparentMoonSeries make_apparent_moon_series(double jde_begin, double jde_end);

// What the series gives for one instant.
struct SeriesMoon {
    EquatorialCoordinates equatorial;  // geocentric apparent; right
                                       // ascension in [0, 360)
    double parallax;                   // equatorial horizontal, degrees
    double sin_parallax;
    double sidereal_less_era_hours;
};

// The Moon at jde, within the fits' interval.
SeriesMoon apparent_moon_from_series(const ApparentMoonSeries& series, double jde);

// The Moon's geocentric vector at jde (Earth equatorial radii) and the
// apparent sidereal time less the rotation angle, hours, within the fits' interval.
struct SeriesMoonVector {
    double x, y, z;
    double sidereal_less_era_hours;
};
SeriesMoonVector moon_vector_from_series(const ApparentMoonSeries& series, double jde);
