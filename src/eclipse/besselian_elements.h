// Besselian elements of a solar eclipse: the Moon's shadow described on the
// fundamental plane, the plane through the Earth's centre perpendicular to
// the axis of the shadow (the line from the Sun's centre through the
// Moon's). After the Explanatory Supplement to the Astronomical Ephemeris
// (HMSO 1961, ch. 9) and Jean Meeus, Elements of Solar Eclipses 1951-2200
// (Willmann-Bell 1989):
//
//   x, y    the axis's intersection with the fundamental plane, equatorial
//           Earth radii; x toward the east, y toward the north (of the
//           plane's projection of the Earth's axis)
//   d       the declination of the axis's direction (toward the Sun), degrees
//   mu      the ephemeris hour angle of that direction at Greenwich, degrees:
//           the apparent sidereal time of the TT instant read as UT, minus
//           the direction's right ascension. As in the published elements,
//           mu does not depend on Delta T; the true Greenwich hour angle is
//           mu - 1.0027379 x 15"/s x Delta T (ut_hour_angle)
//   l1, l2  radii of the penumbra and the umbra on the fundamental plane,
//           Earth radii; l2 < 0 where the umbra's vertex lies beyond the
//           plane (a total eclipse there)
//   tan f1, tan f2  the half-angles of the penumbral and umbral cones
//
// The elements of one eclipse are cubic polynomials in t, hours of TT from
// t0, the whole TT hour nearest greatest eclipse, fitted by least squares to
// the elements at every half hour of t0 - 3 h .. t0 + 3 h. A cubic is what
// the field publishes; its error against the elements computed directly,
// measured every 7.5 minutes of that span on 257 eclipses of -1000..3000,
// is below 7e-8 Earth radii in x and y, 1e-9 degree in d, 4e-7 degree in
// mu and 2e-9 Earth radii in l1 and l2 (the tests hold it to 2e-7, 1e-8,
// 1e-6 and 1e-8).
#pragma once

#include "eclipse/geocentric_pair.h"

// The Moon's radius in equatorial Earth radii: k1 for the penumbra (the
// Moon's mean radius, IAU 1982, 0.2725076, as NASA's canons take it for the
// first and last contacts) and k2 for the umbra (the smaller value fitted to
// the durations of observed totalities, which NASA's Five Millennium Canon
// of Solar Eclipses, Espenak and Meeus 2006, uses for the central phase).
inline constexpr double penumbral_moon_radius_er = 0.272488;
inline constexpr double umbral_moon_radius_er = 0.272281;

// The Sun's radius at 1 AU, 959.63 arcseconds (Auwers 1891, the value of the
// almanacs), in equatorial Earth radii: sin(959.63") / sin(8.794").
inline constexpr double sun_radius_er = 109.12287;

// The elements at one instant.
struct InstantElements {
    double x, y;          // Earth radii
    double d_deg;         // degrees
    double mu_deg;        // degrees, [0, 360)
    double l1, l2;        // Earth radii
    double tan_f1, tan_f2;
};

// The elements at the instant of the pair (geocentric_pair.h).
InstantElements instant_elements(const GeocentricPair& pair);

// One element as a polynomial c[0] + c[1] t + c[2] t^2 + c[3] t^3, t in
// hours of TT from t0.
inline constexpr int element_terms = 4;
struct ElementPolynomial {
    double c[element_terms];
};
// Its value and its first and second derivatives (per hour, per hour^2).
double polynomial_value(const ElementPolynomial& p, double t_hours);
double polynomial_rate(const ElementPolynomial& p, double t_hours);
double polynomial_acceleration(const ElementPolynomial& p, double t_hours);

// The polynomial elements of one eclipse.
struct BesselianElements {
    double t0_jde;           // a whole hour of TT, Julian Day
    double delta_t_s;        // TT - UT of the eclipse, for its geography
    double delta_t_sigma_s;  // its standard error, seconds
    ElementPolynomial x, y, d, mu, l1, l2, tan_f1, tan_f2;  // mu: c[0] in [0, 360)
};

// The Julian Day (TT) of the whole hour of TT nearest jde.
double nearest_whole_hour(double jde);

// The elements fitted about t0_jde (a whole TT hour), with the eclipse's
// Delta T kept beside them, from the modern model's places (geocentric_pair.h).
BesselianElements fit_besselian_elements(double t0_jde, const ModelDeltaT& delta_t);

// The polynomial elements evaluated at t_hours from t0 (mu reduced to
// [0, 360)), and their rates per hour (d and mu in degrees per hour).
InstantElements elements_at(const BesselianElements& e, double t_hours);
InstantElements element_rates_at(const BesselianElements& e, double t_hours);

// elements_at with mu the true Greenwich hour angle, at UT: mu less the
// Earth's turning in Delta T (geocentric_pair.h), in [0, 360). A place of
// east longitude L has the hour angle mu + L.
InstantElements elements_for_ut(const BesselianElements& e, double t_hours);
