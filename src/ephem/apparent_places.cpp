// Apparent places of the Sun and the Moon of the modern model: nutation,
// aberration, true obliquity, and the Sun's interpolator over a short window.
#include "ephem/apparent_places.h"

#include <cmath>

#include "ephem/elp_moon.h"
#include "ephem/numeric.h"
#include "ephem/vsop87_earth.h"
#include "time/j2000.h"
#include "time/time_units.h"

namespace {

// Constant of the Sun's annual aberration for R in AU, arcseconds (Meeus,
// Astronomical Algorithms, 2nd ed., eq. 25.10).
constexpr double aberration_arcsec_au = 20.4898;

// Conversion from VSOP87's dynamical ecliptic to FK5 (Meeus eq. 32.3):
// lambda' = lambda - 1.397 T - 0.00031 T^2 degrees (T in Julian centuries
// from J2000.0), then -0.09033" in longitude and
// +0.03916" (cos lambda' - sin lambda') in latitude.
constexpr double fk5_lambda_rate_deg = 1.397;
constexpr double fk5_lambda_acceleration_deg = 0.00031;
constexpr double fk5_longitude_arcsec = -0.09033;
constexpr double fk5_latitude_arcsec = 0.03916;

// Shifts the longitude by a constant and the latitude by an amount that depends on lambda'. The
// Sun is taken by value, so the caller's copy stays as it was, and the radius passes through
// unchanged.
GeometricSun fk5_corrected(GeometricSun sun, double jde) {
    const double t = centuries_since_j2000(jde);
    // Taken from the incoming longitude, so it has to come before the assignment below. It is left
    // unreduced because only its sine and cosine are used.
    const double lambda_prime_rad =
        (sun.longitude - fk5_lambda_rate_deg * t - fk5_lambda_acceleration_deg * t * t) *
        deg_to_rad;
    // The shift is negative, so a longitude just above 0 can fall below it: 0.00001 becomes about
    // -0.000015 and must wrap to 359.999985.
    sun.longitude = normalize_degrees(
        sun.longitude + fk5_longitude_arcsec / arcsec_per_degree, 360.0);
    sun.latitude = sun.latitude + fk5_latitude_arcsec *
                                      (std::cos(lambda_prime_rad) -
                                       std::sin(lambda_prime_rad)) /
                                      arcsec_per_degree;
    return sun;
}

// The parabola through samples at x = -1, 0 and 1, with x counted in half-widths from the centre.
// Samples 1, 2, 5 give value 2, slope 2 and curvature 1, and evaluate then returns 1 at x = -1 and
// 5 at x = 1.
QuadraticFit fit_through(double before, double centre, double after) {
    return QuadraticFit{centre, 0.5 * (after - before),
                        0.5 * (after + before) - centre};
}

// Horner's form of value + slope x + curvature x^2; x must be in the half-width units of
// fit_through, not in days.
double evaluate(QuadraticFit q, double x) {
    return q.value + x * (q.slope + x * q.curvature);
}

// The apparent Sun and Moon at jde for the nutation n of that instant and
// the sine and cosine of its true obliquity, computed once for both bodies.
ApparentSun sun_for_obliquity(double jde, const Nutation& n, SineCosine obliquity,
                              Fk5Correction fk5) {
    GeometricSun sun = geometric_sun(earth_heliocentric(jde));
    // The frame correction acts on the geometric place, before nutation and aberration are added
    // to the longitude.
    if (fk5 == Fk5Correction::applied) sun = fk5_corrected(sun, jde);
    ApparentSun apparent{};
    // Negative, and larger when the Sun is nearer: at 1 AU it is -20.4898 / 3600, about -0.00569
    // degrees.
    const double aberration_deg =
        -aberration_arcsec_au / sun.radius_au / arcsec_per_degree;
    apparent.longitude =
        normalize_degrees(sun.longitude + n.longitude + aberration_deg, 360.0);
    apparent.latitude = sun.latitude;
    apparent.radius_au = sun.radius_au;
    apparent.equatorial = ecliptic_to_equatorial(
        obliquity, EclipticCoordinates{apparent.latitude, apparent.longitude});
    return apparent;
}

// Only the longitude is changed, by the nutation; latitude, distance and parallax are copied as
// elp_moon_position gives them. Unlike the Sun, the Moon gets no separate aberration term here.
ApparentMoon moon_for_obliquity(double jde, const Nutation& n, SineCosine obliquity) {
    const ElpMoonPosition moon = elp_moon_position(jde);
    ApparentMoon apparent{};
    apparent.longitude = normalize_degrees(moon.longitude + n.longitude, 360.0);
    apparent.latitude = moon.latitude;
    apparent.distance_km = moon.distance_km;
    apparent.parallax = moon.parallax;
    apparent.equatorial = ecliptic_to_equatorial(
        obliquity, EclipticCoordinates{apparent.latitude, apparent.longitude});
    return apparent;
}

}  // namespace

ApparentSun apparent_sun(double jde, const Nutation& n, Fk5Correction fk5) {
    return sun_for_obliquity(jde, n, sine_cosine(n.true_obliquity), fk5);
}

ApparentMoon apparent_moon(double jde, const Nutation& n) {
    return moon_for_obliquity(jde, n, sine_cosine(n.true_obliquity));
}

// The projection of the nutation in longitude onto the equator, turned from degrees into hours.
// With 0.001 degrees and an obliquity of 23.44 it is 0.000917 / 15, about 6.1e-5 h.
double equation_of_equinoxes_hours(const Nutation& n) {
    return n.longitude * std::cos(n.true_obliquity * deg_to_rad) / degrees_per_hour;
}

// The nutation comes first because both bodies and the equation of the equinoxes depend on it.
// Sharing one nutation and one obliquity also keeps the two places in the same frame.
ApparentPlaces apparent_places(double jde, Fk5Correction fk5) {
    ApparentPlaces p{};
    p.nutation = nutation(jde);
    const SineCosine obliquity = sine_cosine(p.nutation.true_obliquity);
    p.sun = sun_for_obliquity(jde, p.nutation, obliquity, fk5);
    p.moon = moon_for_obliquity(jde, p.nutation, obliquity);
    p.equation_of_equinoxes_hours = equation_of_equinoxes_hours(p.nutation);
    return p;
}

SunInterpolator make_sun_interpolator(double jde_center, double half_width_days,
                                      Fk5Correction fk5) {
    return sun_interpolator_about(apparent_sun(jde_center, nutation(jde_center), fk5),
                                  jde_center, half_width_days, fk5);
}

// The centre sample becomes the constant term of each fit unchanged. If it came from another
// instant or another fk5 setting, the three samples would not lie on one curve and slope and
// curvature would mix unlike places. The half-width must not be zero, since interpolated_sun
// divides by it.
SunInterpolator sun_interpolator_about(const ApparentSun& centre, double jde_center,
                                       double half_width_days, Fk5Correction fk5) {
    const double before_jde = jde_center - half_width_days;
    const double after_jde = jde_center + half_width_days;
    const ApparentSun before = apparent_sun(before_jde, nutation(before_jde), fk5);
    const ApparentSun after = apparent_sun(after_jde, nutation(after_jde), fk5);

    SunInterpolator s{};
    s.jde_center = jde_center;
    s.half_width_days = half_width_days;
    // The outer samples are brought to the centre's side of the 0/360 seam first. For 359.9, 0.0
    // and 0.1 the first must count as -0.1, giving a slope of 0.1; the raw values would give
    // -179.9.
    s.longitude = fit_through(unwrapped_near(before.longitude, centre.longitude),
                              centre.longitude,
                              unwrapped_near(after.longitude, centre.longitude));
    // Latitude, radius and declination have no seam, so their samples are fitted as they are.
    s.latitude = fit_through(before.latitude, centre.latitude, after.latitude);
    s.radius_au = fit_through(before.radius_au, centre.radius_au, after.radius_au);
    s.declination = fit_through(before.equatorial.declination,
                                centre.equatorial.declination,
                                after.equatorial.declination);
    // Right ascension is unwrapped about its own centre value, not the longitude's, because the
    // two angles differ away from the equinoxes and solstices.
    const double alpha = centre.equatorial.right_ascension;
    s.right_ascension =
        fit_through(unwrapped_near(before.equatorial.right_ascension, alpha), alpha,
                    unwrapped_near(after.equatorial.right_ascension, alpha));
    return s;
}

// Each quantity comes from its own parabola; the equatorial place is not recomputed from the
// interpolated longitude, so no obliquity is needed here.
ApparentSun interpolated_sun(const SunInterpolator& sun, double jde) {
    // Maps the window to -1 .. 1: with a half-width of 0.14 day, an instant 0.07 day after the
    // centre gives 0.5.
    const double x = (jde - sun.jde_center) / sun.half_width_days;
    ApparentSun s{};
    // The fit was made on unwrapped samples, so its value can lie below 0 or reach 360 and is
    // reduced only now.
    s.longitude = normalize_degrees(evaluate(sun.longitude, x), 360.0);
    s.latitude = evaluate(sun.latitude, x);
    s.radius_au = evaluate(sun.radius_au, x);
    s.equatorial.declination = evaluate(sun.declination, x);
    s.equatorial.right_ascension =
        normalize_degrees(evaluate(sun.right_ascension, x), 360.0);
    return s;
}
