// Geocentric ecliptic place of the Sun: mean longitude plus the equation of
// the centre, and the radius vector from the eccentricity and the true
// anomaly. Mean equinox of date: no nutation, no aberration.
//
// Valid range: any Julian Day; meant for -1000 to +4000. Accuracy: the
// geometric place, about 20.5" ahead of the apparent Sun (the aberration is
// left out); with solar_perturbations.h and the Moon of moon.h, measured
// through the canon's eclipses against the Swiss Ephemeris (moon.h).
#pragma once

struct SunPosition {
    double latitude;       // ecliptic latitude, degrees; always 0.0
    double longitude;      // ecliptic longitude, degrees, [0, 360)
    double radius_vector;  // distance from the Earth's centre, AU
};

// The Sun at jde, a Julian Day in dynamical time.
SunPosition sun_position(double jde);
