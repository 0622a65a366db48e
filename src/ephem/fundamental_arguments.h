// Mean elements of the Sun and the Moon: secular polynomials in T, Julian
// centuries from 1900 January 0.5 (JD 2415020.0), after Meeus's formulae for
// calculators. Each takes a Julian Day in dynamical time. Angles are degrees, NOT reduced to one turn: callers that need
// [0, 360) apply normalize_degrees(x, 360.0).
#pragma once

// Mean obliquity of the ecliptic, degrees.
double mean_obliquity(double jde);
// Sun's mean longitude L, degrees.
double sun_mean_longitude(double jde);
// Moon's mean longitude L', degrees.
double moon_mean_longitude(double jde);
// Sun's mean anomaly M, degrees.
double sun_mean_anomaly(double jde);
// Moon's mean anomaly M', degrees.
double moon_mean_anomaly(double jde);
// Moon's mean elongation from the Sun D, degrees.
double moon_mean_elongation(double jde);
// Moon's mean argument of latitude F, degrees.
double moon_argument_of_latitude(double jde);
// Longitude of the Moon's mean ascending node, degrees.
double moon_ascending_node(double jde);
// Eccentricity of the Earth's orbit, dimensionless.
double earth_orbit_eccentricity(double jde);
