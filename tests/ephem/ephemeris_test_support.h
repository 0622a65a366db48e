// Helpers shared by the tests of the modern ephemerides.
#pragma once

#include <cmath>

// Julian Day of the instant read as the Julian epoch year y.
inline double jd_of_year(double y) { return 2451545.0 + (y - 2000.0) * 365.25; }

// a - b in degrees, brought into (-180, 180]: the difference of two
// longitudes or right ascensions across 0/360.
inline double angle_between(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}
