// Apparent places of the Sun and the Moon of the modern model: VSOP87B's
// Earth, the Moon's series, aberration, and the true equator of date.
#include "ephem/apparent_places.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephem/de431_correction.h"
#include "ephem/elp_mpp02.h"
#include "ephem/numeric.h"
#include "ephem/vsop87_full.h"
#include "time/j2000.h"

namespace {

// Light: ERFA's astronomical unit and speed of light, km per day.
constexpr double km_per_light_day = ERFA_CMPS * 1e-3 * ERFA_DAYSEC;
// The light time of the Moon's mean distance, 384,400 km, days.
constexpr double mean_light_time_days = 384400.0 / km_per_light_day;
// The Moon's mean sidereal motion, 360 deg in 27.321662 days, rad per day.
constexpr double moon_mean_motion_rad_per_day = 6.283185307179586 / 27.321662;
// The Earth's radius that the horizontal parallax is taken for, km: the
// same equatorial radius as the observer's parallax factors
// (coordinates.h).
constexpr double moon_parallax_radius_km = 6378.14;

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

// A unit vector of the true equator of date as right ascension and
// declination, and as longitude and latitude on the true ecliptic.
struct Directions {
    EquatorialCoordinates equatorial;
    EclipticCoordinates ecliptic;
};

Directions directions_of(const double (&u)[3], double true_obliquity_deg) {
    const SineCosine e = sine_cosine(true_obliquity_deg);
    Directions d{};
    d.equatorial.right_ascension =
        normalize_degrees(std::atan2(u[1], u[0]) * rad_to_deg, 360.0);
    d.equatorial.declination =
        std::atan2(u[2], std::sqrt(u[0] * u[0] + u[1] * u[1])) * rad_to_deg;
    const double y = u[1] * e.cosine + u[2] * e.sine;
    const double z = u[2] * e.cosine - u[1] * e.sine;
    d.ecliptic.longitude = normalize_degrees(std::atan2(y, u[0]) * rad_to_deg, 360.0);
    d.ecliptic.latitude = std::atan2(z, std::sqrt(u[0] * u[0] + y * y)) * rad_to_deg;
    return d;
}

}  // namespace

ApparentSun apparent_sun(double jde, const TrueOfDate& f) {
    const EarthState earth = earth_state(jde);
    double p[3] = {-earth.position_au[0], -earth.position_au[1], -earth.position_au[2]};
    remove_offsets(p, de431_offsets(centuries_since_j2000(jde)).sun_longitude_arcsec, 0.0, 0.0);
    const double distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    double natural[3] = {p[0] / distance, p[1] / distance, p[2] / distance};
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = earth.velocity_au_per_day[i] / ERFA_DC;
    const double bm1 = std::sqrt(1.0 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    double proper[3];
    eraAb(natural, v, distance, bm1, proper);
    double of_date[3];
    rotate(f.from_j2000_ecliptic, proper, of_date);
    const Directions d = directions_of(of_date, f.true_obliquity_deg);
    return ApparentSun{d.ecliptic.longitude, d.ecliptic.latitude, distance, d.equatorial};
}

ApparentMoon apparent_moon(double jde, const TrueOfDate& f) {
    // The light time: the Moon where it was when the light left it, the
    // Moon's mean distance's 1.282 s (the annual aberration and the Earth's
    // motion over the light time cancel for a body that moves with the
    // Earth). The distance's own swing, 356,400 to 406,700 km, moves the
    // light time by up to 0.09 s: the place is carried on by the Moon's
    // mean motion about the ecliptic's pole over that difference, within
    // some 10 m of the place at the exact light time.
    const double t = centuries_since_j2000(jde - mean_light_time_days);
    const ElpMpp02Rectangular moon = elp_mpp02_j2000_ecliptic(t);
    double r[3] = {moon.x_km, moon.y_km, moon.z_km};
    const De431Offsets drift = de431_offsets(t);
    remove_offsets(r, drift.moon_longitude_arcsec, drift.moon_latitude_arcsec,
                   drift.moon_distance_km);
    const double distance = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const double late_days = distance / km_per_light_day - mean_light_time_days;
    const double turn = -moon_mean_motion_rad_per_day * late_days;
    const double x = r[0] - turn * r[1];
    const double y = r[1] + turn * r[0];
    r[0] = x;
    r[1] = y;
    double of_date[3];
    rotate(f.from_elp_j2000_ecliptic, r, of_date);
    const double unit[3] = {of_date[0] / distance, of_date[1] / distance,
                            of_date[2] / distance};
    const Directions d = directions_of(unit, f.true_obliquity_deg);
    ApparentMoon apparent{};
    apparent.longitude = d.ecliptic.longitude;
    apparent.latitude = d.ecliptic.latitude;
    apparent.distance_km = distance;
    apparent.parallax = std::asin(moon_parallax_radius_km / distance) * rad_to_deg;
    apparent.equatorial = d.equatorial;
    return apparent;
}

ApparentPlaces apparent_places(double jde) {
    ApparentPlaces p{};
    p.frame = true_of_date(jde);
    p.sun = apparent_sun(jde, p.frame);
    p.moon = apparent_moon(jde, p.frame);
    p.sidereal_less_era_hours = p.frame.sidereal_less_era_hours;
    return p;
}

SunInterpolator make_sun_interpolator(double jde_center, double half_width_days) {
    const TrueOfDate f = true_of_date(jde_center);
    return sun_interpolator_about(apparent_sun(jde_center, f), f.sidereal_less_era_hours,
                                  jde_center, half_width_days);
}

SunInterpolator sun_interpolator_about(const ApparentSun& centre, double jde_center,
                                       double half_width_days) {
    return sun_interpolator_about(centre, true_of_date(jde_center).sidereal_less_era_hours,
                                  jde_center, half_width_days);
}

SunInterpolator sun_interpolator_about(const ApparentSun& centre, double centre_sidereal_less_era,
                                       double jde_center, double half_width_days) {
    const double before_jde = jde_center - half_width_days;
    const double after_jde = jde_center + half_width_days;
    const TrueOfDate before_frame = true_of_date(before_jde);
    const TrueOfDate after_frame = true_of_date(after_jde);
    const ApparentSun before = apparent_sun(before_jde, before_frame);
    const ApparentSun after = apparent_sun(after_jde, after_frame);

    SunInterpolator s{};
    s.jde_center = jde_center;
    s.half_width_days = half_width_days;
    s.longitude = fit_through(unwrapped_near(before.longitude, centre.longitude),
                              centre.longitude,
                              unwrapped_near(after.longitude, centre.longitude));
    s.latitude = fit_through(before.latitude, centre.latitude, after.latitude);
    s.radius_au = fit_through(before.radius_au, centre.radius_au, after.radius_au);
    s.declination = fit_through(before.equatorial.declination,
                                centre.equatorial.declination,
                                after.equatorial.declination);
    const double alpha = centre.equatorial.right_ascension;
    s.right_ascension =
        fit_through(unwrapped_near(before.equatorial.right_ascension, alpha), alpha,
                    unwrapped_near(after.equatorial.right_ascension, alpha));
    s.sidereal_less_era_hours =
        fit_through(before_frame.sidereal_less_era_hours, centre_sidereal_less_era,
                    after_frame.sidereal_less_era_hours);
    return s;
}

double interpolated_sidereal_less_era(const SunInterpolator& sun, double jde) {
    return evaluate(sun.sidereal_less_era_hours, (jde - sun.jde_center) / sun.half_width_days);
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
