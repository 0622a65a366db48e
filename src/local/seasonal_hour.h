// The Sun's hour angle at the site as the sundial shows it: local apparent
// time, and the seasonal (temporal) hours of ancient records, which divide
// the daylight from sunrise to sunset into twelve hours, and the night from
// sunset to sunrise likewise, so that an hour is longer in summer.
//
// The Sun is the run's own model's, geocentric: the traditional model's
// mean-equinox Sun with the mean sidereal time and its Delta T, or the
// modern model's apparent Sun (nutation, aberration) with the apparent
// sidereal time and the Delta T of Stephenson, Morrison and Hohenkerk. The
// parallax (at most 0.6 s of time in the hour angle) is left out.
#pragma once

#include "ephem/ephemeris_model.h"
#include "ephem/observer_site.h"

// Sunrise and sunset for the seasonal hours: the Sun's centre at this
// geometric altitude, degrees: the standard -0 deg 50' of the almanacs (34'
// of refraction at the horizon and 16' of the Sun's radius), the upper limb
// on the apparent horizon.
inline constexpr double seasonal_horizon_altitude_deg = -50.0 / 60.0;

// Local apparent time minus UT at `jd_ut` (Julian Day, UT), seconds,
// rounded to the nearest second: the site's local mean time offset (240 s
// per degree east) plus the equation of time, within about ±16 min of it.
// `site.longitude` is WEST positive. Accuracy: that of the model's Sun (a
// second or better in the hour angle).
int apparent_time_offset_seconds(EphemerisModel model, const ObserverSite& site, double jd_ut);

struct SeasonalHour {
    bool defined;          // false when the Sun does not rise or does not set
                           // that day (polar day or night): no hours to count
    bool night;            // a night hour, from sunset to sunrise
    int hour;              // 1 to 12: the first hour begins at sunrise (at
                           // sunset for the night)
    double fraction;       // of that hour gone at the instant, [0, 1]
    double begins_jd_ut;   // the sunrise (sunset) that begins the day (night)
    double ends_jd_ut;     // the sunset (sunrise) that ends it
};

// The seasonal hour of `jd_ut` at `site` (latitude north, longitude WEST
// positive, degrees): the day or night the instant falls in, bounded by the
// Sun's centre at seasonal_horizon_altitude_deg, found by iterating on the
// hour angle of the model's Sun to within a few hundredths of a second
// (the sunrise and sunset themselves agree with swetest -rise to a few
// seconds, the difference of their refraction and the Sun's true radius).
// An instant exactly at sunset is the 12th hour, fraction 1. Valid for
// latitudes within about 2 degrees of the polar circles and nearer the
// equator; beyond, on days when the Sun barely rises or sets, `defined` may
// be false where a short day exists.
SeasonalHour seasonal_hour(EphemerisModel model, const ObserverSite& site, double jd_ut);
