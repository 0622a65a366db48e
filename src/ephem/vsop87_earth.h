// Heliocentric place of the Earth from VSOP87 version D (P. Bretagnon and
// G. Francou 1988) as truncated by Jean Meeus, Astronomical Algorithms, 2nd
// ed. (1998), appendix III, and the geometric Sun seen from the Earth.
//
// Both are referred to the mean ecliptic and mean equinox of date (VSOP87D's
// dynamical frame; the conversion to FK5, nutation and aberration are left to
// apparent_places.h).
//
// Accuracy (Meeus): the truncated series give the Earth, and so the Sun, to
// about 1" from -2000 to +6000. No range is enforced; outside that one the
// error grows with the powers of tau.
#pragma once

struct EarthHeliocentric {
    double longitude_rad;  // L, radians, NOT reduced (the series' sum)
    double latitude_rad;   // B, radians
    double radius_au;      // R, AU
};

struct GeometricSun {
    double longitude;  // L + 180 degrees, [0, 360)
    double latitude;   // -B, degrees
    double radius_au;  // R, AU
};

// L, B, R at jde, a Julian Day in dynamical time (TD). Pure. Meeus's example
// 25.b (JDE 2448908.5): L = -43.63484796 rad, B = -0.00000312 rad,
// R = 0.99760775 AU.
EarthHeliocentric earth_heliocentric(double jde);

// The geometric Sun from the Earth's place: longitude L + 180 degrees,
// latitude -B, the same R. Example 25.b: 199.907372 degrees.
GeometricSun geometric_sun(EarthHeliocentric earth);
