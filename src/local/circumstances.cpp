// The observer's view of one candidate at one instant: separation,
// magnitude, altitude and position angle.
#include "local/circumstances.h"

#include <cmath>

#include "ephem/fundamental_arguments.h"
#include "ephem/true_of_date.h"
#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "ephem/wgs84_site.h"
#include "local/disc_geometry.h"
#include "time/delta_t.h"
#include "time/delta_t_smh2016.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

namespace {

// The Sun's apparent radius at 1 AU, arcminutes.
constexpr double sun_semidiameter_1au_arcmin = 15.99383;
// The Moon's radius in Earth equatorial radii: the geocentric semi-diameter
// is this times the horizontal parallax. The outer contacts take it.
constexpr double moon_radius_earth_radii = 0.272476;
// The modern model's Moon inside the umbra and antumbra: the radius of the
// mean limb valleys that F. Espenak's NASA eclipse bulletins (NASA RP 1398
// among them) take for the internal contacts and the durations of totality,
// k = 0.272281 Earth radii.
constexpr double umbral_moon_radius_earth_radii = 0.272281;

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

// The Sun's topocentric place from its geocentric one, with c.sun and the
// local sidereal time already set.
void place_sun(Evaluation& e, EquatorialCoordinates geocentric) {
    InstantCircumstances& c = e.last;
    c.sun_equatorial = topocentric_place(c.local_sidereal_time_hours,
                                         sun_sin_parallax_1au / c.sun.radius_vector,
                                         geocentric, e.site.rho);
}

// The Moon's likewise, with c.moon set.
void place_moon(Evaluation& e, EquatorialCoordinates geocentric) {
    InstantCircumstances& c = e.last;
    c.moon_equatorial = topocentric_place(c.local_sidereal_time_hours,
                                          std::sin(c.moon.parallax * deg_to_rad),
                                          geocentric, e.site.rho);
}

// The traditional model's Sun, for the obliquity of the instant, and the
// mean local sidereal time: Meeus's formulae for calculators, mean equinox
// of date.
void traditional_sun(Evaluation& e, const Instant& at, SineCosine obliquity) {
    InstantCircumstances& c = e.last;
    c.sun = solar_perturbations(sun_position(at.jde), at.jde);
    c.local_sidereal_time_hours = sidereal_time_hours(at.jd_ut, e.site.site.longitude);
    place_sun(e, ecliptic_to_equatorial(obliquity, ecliptic_place(c.sun)));
}

// The modern model's apparent Sun (true equator of date) and the apparent
// local sidereal time, for the instant's apparent sidereal time less the
// Earth rotation angle, hours.
void modern_sun(Evaluation& e, const Instant& at, double sidereal_less_era) {
    InstantCircumstances& c = e.last;
    const ApparentSun sun = interpolated_sun(e.sun_window, at.jde);
    c.sun = SunPosition{sun.latitude, sun.longitude, sun.radius_au};
    c.local_sidereal_time_hours =
        apparent_local_sidereal_hours(at.jd_ut, sidereal_less_era, e.site.site.longitude);
    place_sun(e, sun.equatorial);
}

// The Sun alone for the instant, in the evaluation's model.
void sun_for_instant(Evaluation& e, const Instant& at) {
    if (e.model == EphemerisModel::modern) {
        modern_sun(e, at, interpolated_sidereal_less_era(e.sun_window, at.jde));
    } else {
        traditional_sun(e, at, sine_cosine(mean_obliquity(at.jde)));
    }
}

}  // namespace

const ApparentMoonSeries& candidate_moon_series(Evaluation& e) {
    if (!(e.moon_window_jde == e.epoch.jde)) {
        const double reach = e.sun_window.half_width_days;
        e.moon_window = make_apparent_moon_series(e.epoch.jde - reach, e.epoch.jde + reach);
        e.moon_window_jde = e.epoch.jde;
    }
    return e.moon_window;
}

namespace {

// The Sun and the Moon for the instant, with their topocentric equatorial
// places and the local sidereal time; the modern model's c.moon has the
// parallax only (the series has no ecliptic place).
void topocentric_places(Evaluation& e, double offset_days) {
    InstantCircumstances& c = e.last;
    const Instant at = instant_of(e.epoch, offset_days);
    if (e.model == EphemerisModel::modern) {
        const SeriesMoon moon = apparent_moon_from_series(candidate_moon_series(e), at.jde);
        modern_sun(e, at, moon.sidereal_less_era_hours);
        c.moon = MoonPosition{0.0, 0.0, moon.parallax};
        c.moon_equatorial = topocentric_place(c.local_sidereal_time_hours, moon.sin_parallax,
                                              moon.equatorial, e.site.rho);
    } else {
        const SineCosine obliquity = sine_cosine(mean_obliquity(at.jde));
        traditional_sun(e, at, obliquity);
        c.moon = moon_position(at.jde);
        place_moon(e, ecliptic_to_equatorial(obliquity, ecliptic_place(c.moon)));
    }
}

// The modern model's Sun and the Moon from the series, for the instant, with
// their topocentric equatorial places and the local sidereal time; c.moon
// has the parallax only.
void series_places(Evaluation& e, const ApparentMoonSeries& moon_series, double offset_days) {
    InstantCircumstances& c = e.last;
    const Instant at = instant_of(e.epoch, offset_days);
    const SeriesMoon moon = apparent_moon_from_series(moon_series, at.jde);
    modern_sun(e, at, moon.sidereal_less_era_hours);
    c.moon = MoonPosition{0.0, 0.0, moon.parallax};
    c.moon_equatorial = topocentric_place(c.local_sidereal_time_hours, moon.sin_parallax,
                                          moon.equatorial, e.site.rho);
}

// The rest of the full circumstances, from the places in e.last.
double complete_circumstances(Evaluation& e) {
    InstantCircumstances& c = e.last;
    c.sun_local = with_hour_angle(c.sun_equatorial, c.local_sidereal_time_hours);
    c.moon_local = with_hour_angle(c.moon_equatorial, c.local_sidereal_time_hours);
    c.sun_horizontal = equatorial_to_horizontal(e.site.latitude, c.sun_local);
    c.moon_horizontal = equatorial_to_horizontal(e.site.latitude, c.moon_local);

    c.separation_deg = angular_separation(c.sun_horizontal.altitude, c.sun_horizontal.azimuth,
                                          c.moon_horizontal.altitude,
                                          c.moon_horizontal.azimuth);
    // The traditional model keeps the canon's own angle; the modern one
    // gives the true angle, as the column is labelled.
    c.position_angle_deg = e.model == EphemerisModel::modern
                               ? true_position_angle(c.sun_horizontal, c.moon_horizontal)
                               : moon_position_angle(c.sun_horizontal, c.moon_horizontal);

    ModelDiscs discs{};
    if (e.model == EphemerisModel::modern) {
        const double sun_distance_earth_radii = c.sun.radius_vector / sun_sin_parallax_1au;
        const double moon_distance_earth_radii = 1.0 / std::sin(c.moon.parallax * deg_to_rad);
        discs = modern_discs(
            c.sun.radius_vector,
            topocentric_distance(sun_distance_earth_radii, c.sun_local, e.site.rho),
            c.moon.parallax,
            topocentric_distance(moon_distance_earth_radii, c.moon_local, e.site.rho));
    } else {
        discs = traditional_discs(c.sun.radius_vector, c.moon.parallax,
                                  std::sin(c.moon_horizontal.altitude * deg_to_rad));
    }
    c.sun_semidiameter_arcmin = discs.sun_semidiameter_arcmin;
    c.moon_distance_earth_radii = discs.moon_distance_earth_radii;
    c.moon_semidiameter_arcmin = discs.moon_semidiameter_arcmin;
    c.moon_umbral_semidiameter_arcmin = discs.moon_umbral_semidiameter_arcmin;

    const double distance_arcmin = arcmin_per_degree * c.separation_deg;
    c.covered_fraction = covered_area_fraction(c.sun_semidiameter_arcmin,
                                               c.moon_umbral_semidiameter_arcmin, distance_arcmin);
    const double phase =
        eclipse_phase(c.sun_semidiameter_arcmin, c.moon_semidiameter_arcmin, distance_arcmin);
    c.magnitude = e.model == EphemerisModel::modern
                      ? eclipse_magnitude(c.sun_semidiameter_arcmin, c.moon_semidiameter_arcmin,
                                          c.moon_umbral_semidiameter_arcmin, distance_arcmin)
                      : phase;
    return phase;
}

// The full circumstances of the instant, always computed afresh.
double evaluate_circumstances(Evaluation& e, double offset_days) {
    topocentric_places(e, offset_days);
    return complete_circumstances(e);
}

// The separation of the topocentric places in e.last.
double separation_of_places(const InstantCircumstances& c) {
    // The horizontal frame is a rotation of the equatorial one, so the
    // distance comes out the same without sidereal time or horizon.
    return angular_separation(c.sun_equatorial.declination, c.sun_equatorial.right_ascension,
                              c.moon_equatorial.declination,
                              c.moon_equatorial.right_ascension);
}

}  // namespace

void begin_candidate(Evaluation& e, double jde, double reach_days) {
    begin_epoch(e, jde);
    if (e.model == EphemerisModel::modern) {
        e.sun_window = make_sun_interpolator(jde, reach_days);
    }
}

void begin_epoch(Evaluation& e, double jde) {
    const double delta_t_s = e.model == EphemerisModel::modern
                                 ? delta_t_smh2016_modern_seconds(jde)
                                 : delta_t_seconds(jde);
    e.epoch = CandidateEpoch{jde, delta_t_s / seconds_per_day};
}

void begin_sun_window(Evaluation& e, double reach_days, const ApparentSun& centre) {
    e.sun_window =
        sun_interpolator_about(centre, e.epoch.jde, reach_days);
}

HourAngleCoordinates sun_at_epoch(Evaluation& e, const ApparentSun& sun,
                                  double sidereal_less_era) {
    InstantCircumstances& c = e.last;
    const Instant at = instant_of(e.epoch, 0.0);
    c.sun = SunPosition{sun.latitude, sun.longitude, sun.radius_au};
    c.local_sidereal_time_hours =
        apparent_local_sidereal_hours(at.jd_ut, sidereal_less_era, e.site.site.longitude);
    place_sun(e, sun.equatorial);
    return with_hour_angle(c.sun_equatorial, c.local_sidereal_time_hours);
}

ModelDiscs traditional_discs(double sun_radius_au, double moon_parallax_deg,
                             double sin_moon_altitude) {
    ModelDiscs discs{};
    discs.sun_semidiameter_arcmin = sun_semidiameter_1au_arcmin / sun_radius_au;
    // Geocentric semi-diameter, then the augmentation as the Moon rises: the
    // observer is nearer to it by sin h Earth radii.
    const double moon_geocentric_arcmin =
        moon_radius_earth_radii * moon_parallax_deg * arcmin_per_degree;
    discs.moon_distance_earth_radii = 1.0 / std::sin(moon_parallax_deg * deg_to_rad);
    discs.moon_semidiameter_arcmin =
        moon_geocentric_arcmin * (1.0 + sin_moon_altitude / discs.moon_distance_earth_radii);
    discs.moon_umbral_semidiameter_arcmin = discs.moon_semidiameter_arcmin;
    return discs;
}

ModelDiscs modern_discs(double sun_radius_au, double sun_topocentric_earth_radii,
                        double moon_parallax_deg, double moon_topocentric_earth_radii) {
    ModelDiscs discs{};
    const double sun_distance_earth_radii = sun_radius_au / sun_sin_parallax_1au;
    discs.sun_semidiameter_arcmin = sun_semidiameter_1au_arcmin / sun_radius_au *
                                    (sun_distance_earth_radii / sun_topocentric_earth_radii);
    discs.moon_distance_earth_radii = 1.0 / std::sin(moon_parallax_deg * deg_to_rad);
    discs.moon_semidiameter_arcmin =
        std::asin(moon_radius_earth_radii / moon_topocentric_earth_radii) * rad_to_deg *
        arcmin_per_degree;
    discs.moon_umbral_semidiameter_arcmin =
        std::asin(umbral_moon_radius_earth_radii / moon_topocentric_earth_radii) * rad_to_deg *
        arcmin_per_degree;
    return discs;
}

SiteGeometry site_geometry(ObserverSite site) {
    return SiteGeometry{site, observer_parallax_factors(site.latitude, site.height_m),
                        sine_cosine(site.latitude)};
}

SiteGeometry site_geometry(ObserverSite site, EphemerisModel model) {
    if (model == EphemerisModel::traditional) return site_geometry(site);
    return SiteGeometry{site, wgs84_parallax_factors(site.latitude, site.height_m),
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
    return great_circle_bearing(sun.altitude, moon.altitude, sun.azimuth - moon.azimuth);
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

double separation_function(Evaluation& e, double offset_days) {
    topocentric_places(e, offset_days);
    return separation_of_places(e.last);
}

double series_separation(Evaluation& e, const ApparentMoonSeries& moon_series,
                         double offset_days) {
    // The topocentric directions as differences of geocentric vectors, Earth
    // equatorial radii: the observer's at the apparent local sidereal time
    // taken from both bodies. The same geometry as topocentric_place's, with
    // one sine and cosine instead of a dozen calls.
    const Instant at = instant_of(e.epoch, offset_days);
    const SeriesMoonVector moon = moon_vector_from_series(moon_series, at.jde);
    const ApparentSun sun = interpolated_sun(e.sun_window, at.jde);
    const double sidereal_rad =
        degrees_per_hour *
        apparent_local_sidereal_hours(at.jd_ut, moon.sidereal_less_era_hours,
                                      e.site.site.longitude) *
        deg_to_rad;
    const double observer_x = e.site.rho.rho_cos_phi * std::cos(sidereal_rad);
    const double observer_y = e.site.rho.rho_cos_phi * std::sin(sidereal_rad);
    const double observer_z = e.site.rho.rho_sin_phi;
    const double sun_distance = sun.radius_au / sun_sin_parallax_1au;
    const double declination_rad = sun.equatorial.declination * deg_to_rad;
    const double ascension_rad = sun.equatorial.right_ascension * deg_to_rad;
    const double sun_x = sun_distance * std::cos(declination_rad) * std::cos(ascension_rad);
    const double sun_y = sun_distance * std::cos(declination_rad) * std::sin(ascension_rad);
    const double sun_z = sun_distance * std::sin(declination_rad);
    const double ax = moon.x - observer_x;
    const double ay = moon.y - observer_y;
    const double az = moon.z - observer_z;
    const double bx = sun_x - observer_x;
    const double by = sun_y - observer_y;
    const double bz = sun_z - observer_z;
    const double cross_x = ay * bz - az * by;
    const double cross_y = az * bx - ax * bz;
    const double cross_z = ax * by - ay * bx;
    const double cross =
        std::sqrt(cross_x * cross_x + cross_y * cross_y + cross_z * cross_z);
    return std::atan2(cross, ax * bx + ay * by + az * bz) * rad_to_deg;
}

double series_circumstances(Evaluation& e, const ApparentMoonSeries& moon_series,
                            double offset_days) {
    series_places(e, moon_series, offset_days);
    return complete_circumstances(e);
}

double sun_altitude_function(Evaluation& e, double offset_days) {
    InstantCircumstances& c = e.last;
    sun_for_instant(e, instant_of(e.epoch, offset_days));
    c.sun_local = with_hour_angle(c.sun_equatorial, c.local_sidereal_time_hours);
    c.sun_horizontal = equatorial_to_horizontal(e.site.latitude, c.sun_local);
    return c.sun_horizontal.altitude + horizon_depression_deg;
}
