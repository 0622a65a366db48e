// Geocentric place of the Moon from the mean elements and the periodic-term
// series of Meeus's formulae for calculators. No nutation.
//
// Valid range: any Julian Day; meant for -1000 to +4000. Accuracy, with the
// Sun of sun.h, measured through the canon's eclipses against the Swiss
// Ephemeris 2.10 with the same Delta T (tools/accuracy): the maxima of
// 1900-2100 come 0.79 min late (the Sun's missing aberration) with a scatter
// of 0.3 min, and the phase is good to 0.003 in the median (about 6" in the
// distance of the centres). The mean elements' quadratic terms drift away
// from 1900: maxima 0.4 min late in 1600-1900 and 2100-2400, 5.6 min early in
// 900-1100, 42 min early around -600.
#pragma once

struct MoonPosition {
    double latitude;   // ecliptic latitude, degrees, north positive
    double longitude;  // ecliptic longitude, degrees, [0, 360)
    double parallax;   // equatorial horizontal parallax, degrees (0.9 to 1.0)
};

// The Moon at jde, a Julian Day in dynamical time.
MoonPosition moon_position(double jde);
