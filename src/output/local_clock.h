// The civil clock in which the outputs give their local times: a fixed
// offset from UT (--utc-offset), an IANA time zone from the system's
// time-zone database (--tz Europe/Berlin), or the site's local mean time
// from its longitude (--tz lmt).
//
// A zone gives the civil time in force at each instant, with its offset
// and abbreviation (CEST, CDT), from Abseil's time zones reading the
// system's compiled database (/usr/share/zoneinfo, or $TZDIR), whose files
// end with the rule that goes on after their last listed transition
// (summer time in 2038 and in 4000 as in 2037). Before the database's first
// rule for a zone (Europe/Berlin before 1893 April 1), the database gives
// the zone's own local mean time, abbreviated "LMT". zone_rules.h checks a
// zone before the run.
#pragma once

#include <optional>
#include <string>

#include "output/run_description.h"

// The clock at one instant.
struct ClockReading {
    int offset_seconds;        // east of Greenwich positive
    std::string abbreviation;  // "CEST", "LMT", "+03"; "UTC+02:00" for a fixed offset
    bool mean_time;            // the offset is a local mean time (LMT)
};

// The name "lmt" of --tz: the site's local mean time.
inline constexpr char mean_time_zone_name[] = "lmt";
// The name "lat" of --tz: the site's local apparent time, the sundial's:
// local mean time plus the equation of time of each instant, from the
// run's model's Sun (seasonal_hour.h); abbreviated "LAT".
inline constexpr char apparent_time_zone_name[] = "lat";

// True when the run's clock is an IANA zone (not lmt, lat, an offset or UT).
bool clock_is_zone(const RunDescription& run);

// True when the run's clock is the local apparent time (--tz lat).
bool clock_is_apparent_time(const RunDescription& run);

// The seasonal hour of `jd_ut` at the run's site, as the table shows it:
// "6th day 0.45" (the sixth hour of the daylight divided in twelve from
// sunrise, 0.45 of it gone), "11th night 0.02"; "" when the Sun does not
// rise or set that day.
std::string seasonal_hour_text(const RunDescription& run, double jd_ut);

// True when `name` is "lmt" or "lat", or an IANA name such as "Europe/Berlin" that
// check_time_zone (zone_rules.h) accepts: the system's database knows it,
// and its file loads with every period within bounds. A missing database
// knows no name.
bool time_zone_known(const std::string& name);

// True when the run gives local times (an offset or a zone).
bool has_local_clock(const RunDescription& run);

// The clock of the run at the instant `jd_ut` (Julian Day, UT), or nothing
// when the run gives UT alone (or names a zone that does not load). For a
// zone, the clock in force at the second that civil_instant prints for
// `jd_ut` (rounded to the nearest second), so that a time printed at a
// change shows the offset and abbreviation of that printed second. Valid
// for the days civil_instant covers; after the database's last transition
// its rule goes on.
std::optional<ClockReading> clock_reading(const RunDescription& run, double jd_ut);

// The local mean time's offset of a site at `longitude_east_deg`, seconds,
// rounded to the nearest second: 4 minutes of time per degree east.
int mean_time_offset_seconds(double longitude_east_deg);

// "+02:00", "-05:30", "+00:53:28" (seconds only when they are not zero).
// Defined for every int: INT_MIN is "-596523:14:08".
std::string offset_text(int offset_seconds);

// The clock as the outputs' headers name it: "Europe/Berlin", "local mean
// time (LMT)", "local apparent time (LAT)", "UTC+02:00"; empty for UT alone.
std::string clock_name(const RunDescription& run);

// The hours beyond which a site's mean solar time and its clock's standard
// time are taken for a slip (a longitude given without its W): the widest
// honest gaps are about 2 h (western China on Beijing time, Spain's west).
inline constexpr int widest_clock_gap_seconds = 3 * 3600;

// A warning line for a run whose site's local mean time and its clock's
// standard offset (the zone's offset outside summer time in the year 2000,
// or --utc-offset) differ by more than widest_clock_gap_seconds, "" else
// (and for UT alone or --tz lmt). The line starts "umbrant: warning: " and
// names both offsets and the longitude.
std::string clock_longitude_warning(const RunDescription& run);
