#include "local/circumstances.h"

#include <cmath>

#include "ephem/fundamental_arguments.h"
#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "local/disc_geometry.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

namespace {

// Sine of the Sun's equatorial horizontal parallax at 1 AU (8.794 arcsec).
constexpr double sun_sin_parallax_1au = 4.2634e-05;
// The Sun's apparent radius at 1 AU, arcminutes.
constexpr double sun_semidiameter_1au_arcmin = 15.99383;
// The Moon's radius in Earth equatorial radii: the geocentric semi-diameter
// is this times the horizontal parallax.
constexpr double moon_radius_earth_radii = 0.272476;
// Sunrise and sunset as the canon counts them: the Sun's centre this far
// below the geometric horizon.
constexpr double horizon_depression_deg = 0.57;

EclipticCoordinates ecliptic_place(SunPosition sun) {
    return EclipticCoordinates{sun.latitude, sun.longitude};
}

EclipticCoordinates ecliptic_place(MoonPosition moon) {
    return EclipticCoordinates{moon.latitude, moon.longitude};
}

// Right ascension replaced by the local hour angle, degrees, not reduced.
HourAngleCoordinates with_hour_angle(EquatorialCoordinates place, double sidereal_hours) {
    return HourAngleCoordinates{place.declination,
                                degrees_per_hour * sidereal_hours - place.right_ascension};
}

// The instant in dynamical and in Universal Time.
struct Instant {
    double jde;
    double jd_ut;
};

Instant instant_of(const CandidateEpoch& epoch, double offset_days) {
    const double jde = epoch.jde + offset_days;
    return Instant{jde, jde - epoch.delta_t_days};
}

// The Sun and the Moon for the instant, with their topocentric equatorial
// places and the local sidereal time.
void topocentric_places(Evaluation& e, double offset_days) {
    InstantCircumstances& c = e.last;
    const Instant at = instant_of(e.epoch, offset_days);
    c.sun = solar_perturbations(sun_position(at.jde), at.jde);
    c.moon = moon_position(at.jde);
    const SineCosine obliquity = sine_cosine(mean_obliquity(at.jde));
    c.local_sidereal_time = sidereal_time(at.jd_ut, e.site.site.longitude);
    c.sun_equatorial = topocentric_place(
        c.local_sidereal_time, sun_sin_parallax_1au / c.sun.radius_vector,
        ecliptic_to_equatorial(obliquity, ecliptic_place(c.sun)), e.site.rho);
    c.moon_equatorial = topocentric_place(
        c.local_sidereal_time, std::sin(c.moon.parallax * deg_to_rad),
        ecliptic_to_equatorial(obliquity, ecliptic_place(c.moon)), e.site.rho);
}

}  // namespace

SiteGeometry site_geometry(ObserverSite site) {
    return SiteGeometry{site, observer_parallax_factors(site.latitude),
                        sine_cosine(site.latitude)};
}

double moon_position_angle(HorizontalCoordinates sun, HorizontalCoordinates moon) {
    // The azimuth term first, the altitude term second. The cosine of the
    // Sun's altitude stands on the altitude term, not on the azimuth term
    // as a foreshortening of azimuth would: that is the canon's definition,
    // and the reported angles depend on it. Exact on the four axes.
    double angle_deg =
        std::atan2(std::sin((sun.azimuth - moon.azimuth) * deg_to_rad),
                   std::cos(sun.altitude * deg_to_rad) *
                       std::sin((moon.altitude - sun.altitude) * deg_to_rad)) *
        rad_to_deg;
    if (angle_deg < 0.0) angle_deg = angle_deg + 360.0;
    return angle_deg;
}

double true_position_angle(HorizontalCoordinates sun, HorizontalCoordinates moon) {
    // The bearing of the Moon from the Sun on the sphere of altitude and
    // azimuth, with the zenith for north: azimuth grows toward the west,
    // which is to the right as the observer faces the Sun, so the angle to
    // the left is taken with the azimuth difference reversed.
    const double h1 = sun.altitude * deg_to_rad;
    const double h2 = moon.altitude * deg_to_rad;
    const double da = (sun.azimuth - moon.azimuth) * deg_to_rad;
    double angle_deg = std::atan2(std::sin(da) * std::cos(h2),
                                  std::cos(h1) * std::sin(h2) -
                                      std::sin(h1) * std::cos(h2) * std::cos(da)) *
                       rad_to_deg;
    if (angle_deg < 0.0) angle_deg = angle_deg + 360.0;
    return angle_deg;
}

double circumstances_at(Evaluation& e, double offset_days) {
    for (int i = 0; i < e.kept_count; ++i) {
        const KeptInstant& k = e.kept[i];
        if (k.offset_days == offset_days && k.jde == e.epoch.jde &&
            k.delta_t_days == e.epoch.delta_t_days) {
            e.last = k.circumstances;
            return k.phase;
        }
    }
    const double phase = evaluate_circumstances(e, offset_days);
    KeptInstant& k = e.kept[e.kept_next];
    k = KeptInstant{e.epoch.jde, e.epoch.delta_t_days, offset_days, phase, e.last};
    e.kept_next = (e.kept_next + 1) % kept_instant_count;
    if (e.kept_count < kept_instant_count) ++e.kept_count;
    return phase;
}

double evaluate_circumstances(Evaluation& e, double offset_days) {
    InstantCircumstances& c = e.last;
    topocentric_places(e, offset_days);

    c.sun_local = with_hour_angle(c.sun_equatorial, c.local_sidereal_time);
    c.moon_local = with_hour_angle(c.moon_equatorial, c.local_sidereal_time);
    c.sun_horizontal = equatorial_to_horizontal(e.site.latitude, c.sun_local);
    c.moon_horizontal = equatorial_to_horizontal(e.site.latitude, c.moon_local);

    c.separation = angular_separation(c.sun_horizontal.altitude, c.sun_horizontal.azimuth,
                                      c.moon_horizontal.altitude, c.moon_horizontal.azimuth);
    c.position_angle = moon_position_angle(c.sun_horizontal, c.moon_horizontal);

    c.sun_semidiameter = sun_semidiameter_1au_arcmin / c.sun.radius_vector;
    // Geocentric semi-diameter, then the augmentation as the Moon rises: the
    // observer is nearer to it by sin h Earth radii.
    const double moon_geocentric_arcmin =
        moon_radius_earth_radii * c.moon.parallax * arcmin_per_degree;
    c.moon_distance = 1.0 / std::sin(c.moon.parallax * deg_to_rad);
    c.moon_semidiameter =
        moon_geocentric_arcmin *
        (1.0 + std::sin(c.moon_horizontal.altitude * deg_to_rad) / c.moon_distance);

    const double distance_arcmin = arcmin_per_degree * c.separation;
    c.covered_fraction =
        covered_area_fraction(c.sun_semidiameter, c.moon_semidiameter, distance_arcmin);
    return eclipse_phase(c.sun_semidiameter, c.moon_semidiameter, distance_arcmin);
}

double separation_function(Evaluation& e, double offset_days) {
    const InstantCircumstances& c = e.last;
    topocentric_places(e, offset_days);
    // The horizontal frame is a rotation of the equatorial one, so the
    // distance comes out the same without sidereal time or horizon.
    return angular_separation(c.sun_equatorial.declination, c.sun_equatorial.right_ascension,
                              c.moon_equatorial.declination,
                              c.moon_equatorial.right_ascension);
}

double sun_altitude_function(Evaluation& e, double offset_days) {
    InstantCircumstances& c = e.last;
    const Instant at = instant_of(e.epoch, offset_days);
    c.sun = solar_perturbations(sun_position(at.jde), at.jde);
    c.local_sidereal_time = sidereal_time(at.jd_ut, e.site.site.longitude);
    c.sun_equatorial = topocentric_place(
        c.local_sidereal_time, sun_sin_parallax_1au / c.sun.radius_vector,
        ecliptic_to_equatorial(mean_obliquity(at.jde), ecliptic_place(c.sun)), e.site.rho);
    c.sun_local = with_hour_angle(c.sun_equatorial, c.local_sidereal_time);
    c.sun_horizontal = equatorial_to_horizontal(e.site.latitude, c.sun_local);
    return c.sun_horizontal.altitude + horizon_depression_deg;
}
