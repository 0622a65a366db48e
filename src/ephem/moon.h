// Geocentric place of the Moon from the mean elements and the periodic-term
// series of Meeus's formulae for calculators. No nutation.
#pragma once

struct MoonPosition {
    double latitude;   // ecliptic latitude, degrees, north positive
    double longitude;  // ecliptic longitude, degrees, [0, 360)
    double parallax;   // equatorial horizontal parallax, degrees (0.9 to 1.0)
};

// The Moon at jde, a Julian Day in dynamical time.
MoonPosition moon_position(double jde);
