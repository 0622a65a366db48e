#include "local/circumstances.h"

#include <cmath>

#include "ephem/fundamental_arguments.h"
#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "local/disc_geometry.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

ObserverSite observer_site{};
CandidateEpoch candidate_epoch{};
InstantCircumstances instant_circumstances{};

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

double dynamical_time(double offset_days) { return candidate_epoch.jde + offset_days; }

double universal_time(double jde) { return jde - candidate_epoch.delta_t_days; }

EclipticCoordinates ecliptic_place(SunPosition sun) {
    return EclipticCoordinates{sun.latitude, sun.longitude};
}

EclipticCoordinates ecliptic_place(MoonPosition moon) {
    return EclipticCoordinates{moon.latitude, moon.longitude};
}

EquatorialCoordinates topocentric_sun(double jd_ut, SunPosition sun,
                                      EquatorialCoordinates geocentric) {
    return topocentric_place(jd_ut, sun_sin_parallax_1au / sun.radius_vector, geocentric,
                             observer_site);
}

EquatorialCoordinates topocentric_moon(double jd_ut, MoonPosition moon,
                                       EquatorialCoordinates geocentric) {
    return topocentric_place(jd_ut, std::sin(moon.parallax * deg_to_rad), geocentric,
                             observer_site);
}

// Right ascension replaced by the local hour angle, degrees, not reduced.
EquatorialCoordinates with_hour_angle(EquatorialCoordinates place, double sidereal_hours) {
    place.right_ascension = degrees_per_hour * sidereal_hours - place.right_ascension;
    return place;
}

// The Sun and the Moon for the instant, with their topocentric equatorial
// places; returns the instant in Universal Time.
double topocentric_places(double offset_days) {
    InstantCircumstances& c = instant_circumstances;
    const double jde = dynamical_time(offset_days);
    const double jd_ut = universal_time(jde);
    c.sun = solar_perturbations(sun_position(jde), jde);
    c.moon = moon_position(jde);
    c.sun_equatorial = ecliptic_to_equatorial(mean_obliquity(jde), ecliptic_place(c.sun));
    c.moon_equatorial = ecliptic_to_equatorial(mean_obliquity(jde), ecliptic_place(c.moon));
    c.sun_equatorial = topocentric_sun(jd_ut, c.sun, c.sun_equatorial);
    c.moon_equatorial = topocentric_moon(jd_ut, c.moon, c.moon_equatorial);
    return jd_ut;
}

}  // namespace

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

double circumstances_at(double offset_days) {
    InstantCircumstances& c = instant_circumstances;
    const double jd_ut = topocentric_places(offset_days);

    c.local_sidereal_time = sidereal_time(jd_ut, observer_site.longitude);
    c.sun_equatorial = with_hour_angle(c.sun_equatorial, c.local_sidereal_time);
    c.moon_equatorial = with_hour_angle(c.moon_equatorial, c.local_sidereal_time);
    c.sun_horizontal = equatorial_to_horizontal(observer_site.latitude, c.sun_equatorial);
    c.moon_horizontal = equatorial_to_horizontal(observer_site.latitude, c.moon_equatorial);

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

double separation_function(double offset_days) {
    const InstantCircumstances& c = instant_circumstances;
    topocentric_places(offset_days);
    // The horizontal frame is a rotation of the equatorial one, so the
    // distance comes out the same without sidereal time or horizon.
    return angular_separation(c.sun_equatorial.declination, c.sun_equatorial.right_ascension,
                              c.moon_equatorial.declination,
                              c.moon_equatorial.right_ascension);
}

double sun_altitude_function(double offset_days) {
    InstantCircumstances& c = instant_circumstances;
    const double jde = dynamical_time(offset_days);
    const double jd_ut = universal_time(jde);
    c.sun = solar_perturbations(sun_position(jde), jde);
    c.sun_equatorial = ecliptic_to_equatorial(mean_obliquity(jde), ecliptic_place(c.sun));
    c.sun_equatorial = topocentric_sun(jd_ut, c.sun, c.sun_equatorial);
    c.local_sidereal_time = sidereal_time(jd_ut, observer_site.longitude);
    c.sun_equatorial = with_hour_angle(c.sun_equatorial, c.local_sidereal_time);
    c.sun_horizontal = equatorial_to_horizontal(observer_site.latitude, c.sun_equatorial);
    return c.sun_horizontal.altitude + horizon_depression_deg;
}
