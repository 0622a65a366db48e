// Geocentric place of the Moon from the ELP-2000/82 lunar theory of
// M. Chapront-Touze and J. Chapront as truncated by Jean Meeus, Astronomical
// Algorithms, 2nd ed. (1998), chapter 47: the mean elements of equations
// 47.1-47.5 (polynomials to T^4 in Julian centuries from J2000.0), the
// eccentricity factor E (47.6), the periodic terms of tables 47.A and 47.B
// and the additive terms in A1, A2, A3 (Venus, Jupiter, the flattening of
// the Earth).
//
// The place is referred to the mean ecliptic and mean equinox of date, WITHOUT
// nutation: the apparent-place code (apparent_places.h) adds the nutation in
// longitude, which is all Meeus adds to obtain the apparent longitude.
//
// Accuracy (Meeus): about 10" in longitude and 4" in latitude near the
// present. Far from it the error grows with the mean elements' secular terms:
// the chapter's Moon moves like an ephemeris with a tidal acceleration of
// -25.58"/cy^2, about 34" from the Swiss Ephemeris's Moshier Moon at -1000,
// 24" at -600, 7" at 1000 (the modern Delta T corrects for this, see
// delta_t_smh2016.h). No range is enforced: any instant gives a place, and
// the tests hold it to the Moon's orbit from -1000 to 4000.
#pragma once

struct ElpMoonPosition {
    double longitude;    // ecliptic longitude lambda, degrees, [0, 360), mean
                         // equinox of date, no nutation
    double latitude;     // ecliptic latitude beta, degrees, north positive
    double distance_km;  // Delta, centre of the Earth to centre of the Moon
    double parallax;     // equatorial horizontal parallax pi =
                         // asin(6378.14 km / Delta), degrees
};

// The Moon at jde, a Julian Day in dynamical time (TD). Pure: no state is
// kept between calls. Meeus's example 47.a (JDE 2448724.5) gives
// lambda = 133.162655, beta = -3.229126, Delta = 368409.7 km, pi = 0.991990.
ElpMoonPosition elp_moon_position(double jde);
