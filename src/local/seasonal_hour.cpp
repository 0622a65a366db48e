// Local apparent time and the seasonal hours, from the hour angle of the
// model's Sun.
#include "local/seasonal_hour.h"

#include <cmath>

#include "ephem/apparent_places.h"
#include "ephem/coordinates.h"
#include "ephem/fundamental_arguments.h"
#include "ephem/longitude_convention.h"
#include "ephem/numeric.h"
#include "ephem/true_of_date.h"
#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"
#include "time/delta_t.h"
#include "time/delta_t_smh2016.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

namespace {

// The Sun's hour angle grows by 360 degrees in a mean solar day, to the
// accuracy the iteration below needs (the true rate differs by the
// equation of time's change, under 0.03 %).
constexpr double hour_angle_degrees_per_day = 360.0;
// Iterations on each sunrise or sunset: each divides the error by about
// the Sun's relative change in declination over the step (some 1e-3 a
// day), so three reach a hundredth of a second from the first estimate.
constexpr int event_iterations = 4;
constexpr int hours_per_day_or_night = 12;

struct SunHourAngle {
    double declination_deg;
    double hour_angle_deg;  // west positive, in [-180, 180)
};

// The model's geocentric Sun seen from the site's meridian at `jd_ut`.
SunHourAngle sun_hour_angle(EphemerisModel model, const ObserverSite& site, double jd_ut) {
    const double sidereal = sidereal_time_hours(jd_ut, site.longitude);
    EquatorialCoordinates place{};
    double apparent_sidereal = sidereal;
    if (model == EphemerisModel::modern) {
        const double jde = jd_ut + delta_t_smh2016_modern_seconds(jd_ut) / seconds_per_day;
        const TrueOfDate frame = true_of_date(jde);
        place = apparent_sun(jde, frame).equatorial;
        apparent_sidereal =
            apparent_local_sidereal_hours(jd_ut, frame.sidereal_less_era_hours, site.longitude);
    } else {
        const double jde = jd_ut + delta_t_seconds(jd_ut) / seconds_per_day;
        const SunPosition sun = solar_perturbations(sun_position(jde), jde);
        place = ecliptic_to_equatorial(mean_obliquity(jde),
                                       EclipticCoordinates{sun.latitude, sun.longitude});
    }
    const double hour_angle =
        unwrapped_near(degrees_per_hour * apparent_sidereal - place.right_ascension, 0.0);
    return SunHourAngle{place.declination, hour_angle};
}

// The hour angle at which the Sun's centre stands at the seasonal horizon,
// degrees in [0, 180], for its declination; negative when it does not
// reach the horizon that day (-1: above it all day, -2: below it).
double horizon_hour_angle(double latitude_deg, double declination_deg) {
    const double cosine = (std::sin(seasonal_horizon_altitude_deg * deg_to_rad) -
                           std::sin(latitude_deg * deg_to_rad) *
                               std::sin(declination_deg * deg_to_rad)) /
                          (std::cos(latitude_deg * deg_to_rad) *
                           std::cos(declination_deg * deg_to_rad));
    if (cosine < -1.0) return -1.0;
    if (cosine > 1.0) return -2.0;
    return std::acos(cosine) / deg_to_rad;
}

// A sunrise (rising) or sunset near `estimate_jd_ut`, refined on the hour
// angle; false when the Sun does not cross the horizon there.
bool refined_event(EphemerisModel model, const ObserverSite& site, bool rising,
                   double& estimate_jd_ut) {
    for (int i = 0; i < event_iterations; ++i) {
        const SunHourAngle sun = sun_hour_angle(model, site, estimate_jd_ut);
        const double h0 = horizon_hour_angle(site.latitude, sun.declination_deg);
        if (h0 < 0.0) return false;
        const double target = rising ? -h0 : h0;
        estimate_jd_ut -=
            unwrapped_near(sun.hour_angle_deg - target, 0.0) / hour_angle_degrees_per_day;
    }
    return true;
}

}  // namespace

int apparent_time_offset_seconds(EphemerisModel model, const ObserverSite& site, double jd_ut) {
    // Apparent solar time is the Sun's hour angle plus 12 h; less the UT of
    // the day and the mean time of the longitude, the equation of time,
    // brought within half a day; then the mean time added back, so that a
    // site near 180 degrees keeps its side of the date line.
    const SunHourAngle sun = sun_hour_angle(model, site, jd_ut);
    const double apparent_day = sun.hour_angle_deg / 360.0 + 0.5;
    const double ut_day = unit_fraction(jd_ut + 0.5);
    const double mean_days = flip_longitude_convention(site.longitude) / 360.0;
    const double equation_days = unit_fraction(apparent_day - ut_day - mean_days + 0.5) - 0.5;
    return static_cast<int>(std::lround((mean_days + equation_days) * seconds_per_day));
}

SeasonalHour seasonal_hour(EphemerisModel model, const ObserverSite& site, double jd_ut) {
    SeasonalHour result{};
    const SunHourAngle sun = sun_hour_angle(model, site, jd_ut);
    const double h0 = horizon_hour_angle(site.latitude, sun.declination_deg);
    if (h0 < 0.0) return result;
    // The meridian transit nearest the instant, then the day around it or
    // the night before or after it.
    const double transit = jd_ut - sun.hour_angle_deg / hour_angle_degrees_per_day;
    const double half_day = h0 / hour_angle_degrees_per_day;
    const double one_day = 360.0 / hour_angle_degrees_per_day;
    double begins = transit - half_day;
    double ends = transit + half_day;
    bool night = false;
    bool rise_first = true;
    if (sun.hour_angle_deg > h0) {
        night = true;  // evening: this sunset to the next sunrise
        begins = transit + half_day;
        ends = transit + one_day - half_day;
        rise_first = false;
    } else if (sun.hour_angle_deg < -h0) {
        night = true;  // morning: the last sunset to this sunrise
        begins = transit - one_day + half_day;
        ends = transit - half_day;
        rise_first = false;
    }
    if (!refined_event(model, site, rise_first, begins) ||
        !refined_event(model, site, !rise_first, ends)) {
        return result;
    }
    // The estimate's side may change in refining, within a few seconds of
    // sunrise or sunset: the instant then belongs to the neighbour, and is
    // clamped to the hour it touches.
    const double part = (jd_ut - begins) / (ends - begins) * hours_per_day_or_night;
    const double clamped = std::fmin(std::fmax(part, 0.0), double(hours_per_day_or_night));
    int hour = static_cast<int>(std::floor(clamped)) + 1;
    if (hour > hours_per_day_or_night) hour = hours_per_day_or_night;
    result.defined = true;
    result.night = night;
    result.hour = hour;
    result.fraction = clamped - (hour - 1);
    result.begins_jd_ut = begins;
    result.ends_jd_ut = ends;
    return result;
}
