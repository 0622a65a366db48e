// The civil clock in which the outputs give their local times: a fixed
// offset from UT (--utc-offset), an IANA time zone from the system's
// time-zone database (--tz Europe/Berlin), or the site's local mean time
// from its longitude (--tz lmt).
//
// A zone gives the civil time in force at each instant, with its offset
// and abbreviation (CEST, CDT), from Howard Hinnant's date/tz reading the
// system's compiled database (/usr/share/zoneinfo). Before the database's
// first rule for a zone (Europe/Berlin before 1893 April 1), the database
// gives the zone's own local mean time, abbreviated "LMT".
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

// True when the system's time-zone database knows `name` (an IANA name
// such as "Europe/Berlin"), or `name` is "lmt". Looking a name up reads
// the database the first time; a missing database knows no name.
bool time_zone_known(const std::string& name);

// True when the run gives local times (an offset or a zone).
bool has_local_clock(const RunDescription& run);

// The clock of the run at the instant `jd_ut` (Julian Day, UT), or nothing
// when the run gives UT alone. For a zone, the instant must lie within
// years -32767 to 32767 (the canon's -1000 to 4000 do); after the
// database's last transition its rule goes on.
std::optional<ClockReading> clock_reading(const RunDescription& run, double jd_ut);

// The local mean time's offset of a site at `longitude_east_deg`, seconds,
// rounded to the nearest second: 4 minutes of time per degree east.
int mean_time_offset_seconds(double longitude_east_deg);

// "+02:00", "-05:30", "+00:53:28" (seconds only when they are not zero).
std::string offset_text(int offset_seconds);

// The clock as the outputs' headers name it: "Europe/Berlin", "local mean
// time (LMT)", "UTC+02:00"; empty for UT alone.
std::string clock_name(const RunDescription& run);
