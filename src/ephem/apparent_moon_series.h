// The modern model's apparent Moon over a stretch of about a day, for the
// many instants of the Delta T band's minimisations: Chebyshev fits
// (chebyshev.h) of its geocentric right ascension, declination and sine of
// the horizontal parallax, and of the equation of the equinoxes, through
// direct evaluations (apparent_places.h, nutation.h) at the fit's nodes.
//
// Error. Each quantity is a smooth function of time whose n-th derivative
// stays within M_n = sum of A w^n over its periodic terms (amplitude A,
// angular frequency w a day), and the fit of n nodes over a half-width h
// departs from it by at most 2 M_n (h / 2)^n / n! (chebyshev.h). The
// Moon's terms of any size turn at most 1.2 rad a day; 7 nodes over the
// longest stretch, 1.2 days, were measured 3e-8 deg off in right ascension,
// and 9 nodes bring the fit's own error below 1e-12 deg (9e-13 deg met near
// 2000). The direct evaluation is itself not that smooth: its mean
// arguments, hundreds of thousands of degrees a few centuries from J2000,
// round to some 1e-9 deg, which the terms carry into the places as noise of
// up to 5e-9 deg at -1000 and 4000. The bounds below hold both (the series'
// test measures them across the canon's years); 1e-8 deg is what the Moon
// moves in 7e-10 day, over a thousand times less than the minimisations'
// tolerance of 1e-6 day.
inline constexpr double apparent_moon_series_angle_bound_deg = 1e-8;   // RA, declination
inline constexpr double apparent_moon_series_parallax_bound_deg = 1e-11;
inline constexpr double apparent_moon_series_equation_bound_hours = 1e-14;

#pragma once

#include "ephem/chebyshev.h"
#include "ephem/coordinates.h"

// Nodes of each fit, and the longest stretch they are meant for, days.
inline constexpr int apparent_moon_series_nodes = 9;
inline constexpr double apparent_moon_series_max_days = 1.2;

struct ApparentMoonSeries {
    ChebyshevFit right_ascension;  // degrees, unwrapped across 0/360
    ChebyshevFit declination;      // degrees
    ChebyshevFit parallax;         // equatorial horizontal, degrees
    ChebyshevFit sin_parallax;     // its sine
    ChebyshevFit equation_of_equinoxes_hours;
    // The geocentric vector of the Moon, Earth equatorial radii, in the
    // true equator and equinox of date (x toward the equinox, z toward the
    // pole): distance 1 / sin(parallax) along the apparent place.
    ChebyshevFit x, y, z;
};

// The fits over [jde_begin, jde_end], Julian Ephemeris Days, with
// 0 < jde_end - jde_begin <= apparent_moon_series_max_days. Costs
// apparent_moon_series_nodes evaluations of the Moon and the nutation.
ApparentMoonSeries make_apparent_moon_series(double jde_begin, double jde_end);

// What the series gives for one instant.
struct SeriesMoon {
    EquatorialCoordinates equatorial;  // geocentric apparent; right
                                       // ascension in [0, 360)
    double parallax;                   // equatorial horizontal, degrees
    double sin_parallax;
    double equation_of_equinoxes_hours;
};

// The Moon at jde, within the fits' interval.
SeriesMoon apparent_moon_from_series(const ApparentMoonSeries& series, double jde);

// The Moon's geocentric vector at jde (Earth equatorial radii) and the
// equation of the equinoxes, hours, within the fits' interval.
struct SeriesMoonVector {
    double x, y, z;
    double equation_of_equinoxes_hours;
};
SeriesMoonVector moon_vector_from_series(const ApparentMoonSeries& series, double jde);
