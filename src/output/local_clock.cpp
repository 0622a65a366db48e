// The civil clock of the local times: a fixed offset, an IANA zone or the
// local mean time.
#include "output/local_clock.h"

#include <absl/time/time.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "ephem/longitude_convention.h"
#include "local/seasonal_hour.h"
#include "output/zone_rules.h"
#include "time/time_units.h"

namespace {

// Julian Day of 1970 January 1, 0h UT, the origin of the system clock.
constexpr double unix_epoch_jd = 2440587.5;
// Seconds of time per degree of longitude: 24 h for 360 degrees.
constexpr double seconds_per_degree_of_longitude = seconds_per_day / 360.0;
constexpr int seconds_per_minute_whole = 60;
constexpr int seconds_per_hour_whole = 3600;
constexpr long long seconds_per_whole_day = 86400;

// The second printed for `jd_ut`, counted from 1970: civil_instant rounds
// the time of day to the nearest second, so the clock shown beside a
// printed time is the one in force at that printed second (an instant 0.4 s
// before a change prints as the change's second and takes the new offset).
long long printed_unix_second(double jd_ut) {
    const double from_midnight = jd_ut + 0.5;
    const double day_start = std::floor(from_midnight);
    const long long second_of_day = std::llround((from_midnight - day_start) * seconds_per_day);
    const auto days_since_1970 =
        static_cast<long long>(day_start) - static_cast<long long>(unix_epoch_jd + 0.5);
    return days_since_1970 * seconds_per_whole_day + second_of_day;
}

}  // namespace

bool time_zone_known(const std::string& name) {
    return name == mean_time_zone_name || name == apparent_time_zone_name ||
           check_time_zone(name).refusal == ZoneRefusal::none;
}

bool has_local_clock(const RunDescription& run) {
    return run.utc_offset_minutes.has_value() || !run.time_zone.empty();
}

int mean_time_offset_seconds(double longitude_east_deg) {
    return static_cast<int>(std::lround(longitude_east_deg * seconds_per_degree_of_longitude));
}

bool clock_is_zone(const RunDescription& run) {
    return !run.time_zone.empty() && run.time_zone != mean_time_zone_name &&
           run.time_zone != apparent_time_zone_name;
}

bool clock_is_apparent_time(const RunDescription& run) {
    return run.time_zone == apparent_time_zone_name;
}

std::string seasonal_hour_text(const RunDescription& run, double jd_ut) {
    const SeasonalHour h = seasonal_hour(run.model, run.settings.site, jd_ut);
    if (!h.defined) return "";
    static constexpr const char* suffixes[] = {"th", "st", "nd", "rd"};
    const char* suffix = h.hour <= 3 ? suffixes[h.hour] : suffixes[0];
    // Two decimals of the hour gone, rounded down so that the last moments
    // of an hour never read as the next one ("1.00").
    const double hundredths = std::floor(h.fraction * 100.0);
    char text[48];
    std::snprintf(text, sizeof text, "%d%s %s %.2f", h.hour, suffix, h.night ? "night" : "day",
                  hundredths / 100.0);
    return text;
}

std::optional<ClockReading> clock_reading(const RunDescription& run, double jd_ut) {
    if (run.utc_offset_minutes) {
        const int seconds = *run.utc_offset_minutes * seconds_per_minute_whole;
        return ClockReading{seconds, "UTC" + offset_text(seconds), false};
    }
    if (run.time_zone.empty()) return std::nullopt;
    if (run.time_zone == mean_time_zone_name) {
        const double east = flip_longitude_convention(run.settings.site.longitude);
        return ClockReading{mean_time_offset_seconds(east), "LMT", true};
    }
    if (run.time_zone == apparent_time_zone_name) {
        return ClockReading{apparent_time_offset_seconds(run.model, run.settings.site, jd_ut),
                            "LAT", false};
    }
    // Loaded and checked while the options were read; Abseil keeps each
    // zone it loaded, so this finds it again without reading the file.
    absl::TimeZone zone;
    if (!absl::LoadTimeZone(run.time_zone, &zone)) return std::nullopt;
    const absl::TimeZone::CivilInfo info =
        zone.At(absl::FromUnixSeconds(printed_unix_second(jd_ut)));
    std::string abbreviation(info.zone_abbr);
    const bool mean_time = abbreviation == "LMT";
    return ClockReading{info.offset, std::move(abbreviation), mean_time};
}

std::string offset_text(int offset_seconds) {
    // In long long: the magnitude of INT_MIN does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(offset_seconds));
    const long long hours = magnitude / seconds_per_hour_whole;
    const int minutes = static_cast<int>(magnitude % seconds_per_hour_whole / seconds_per_minute_whole);
    const int seconds = static_cast<int>(magnitude % seconds_per_minute_whole);
    char buffer[40];
    if (seconds != 0) {
        std::snprintf(buffer, sizeof buffer, "%c%02lld:%02d:%02d", offset_seconds < 0 ? '-' : '+',
                      hours, minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%c%02lld:%02d", offset_seconds < 0 ? '-' : '+',
                      hours, minutes);
    }
    return buffer;
}

std::string clock_name(const RunDescription& run) {
    if (run.utc_offset_minutes) return "UTC" + offset_text(*run.utc_offset_minutes * 60);
    if (run.time_zone == mean_time_zone_name) return "local mean time (LMT)";
    if (run.time_zone == apparent_time_zone_name) return "local apparent time (LAT)";
    return run.time_zone;
}

namespace {

// The zone's offset outside summer time in 2000: of its offsets on January
// 15 and July 15 at 12h UT, the one that is not summer time (the lesser
// where the zone says both are, or neither).
std::optional<int> standard_offset_seconds(const std::string& zone_name) {
    absl::TimeZone zone;
    if (!absl::LoadTimeZone(zone_name, &zone)) return std::nullopt;
    constexpr long long january_15_2000 = 948024000;  // 12h UT, Unix seconds
    constexpr long long july_15_2000 = 963662400;
    const absl::TimeZone::CivilInfo winter = zone.At(absl::FromUnixSeconds(january_15_2000));
    const absl::TimeZone::CivilInfo summer = zone.At(absl::FromUnixSeconds(july_15_2000));
    if (winter.is_dst != summer.is_dst) return winter.is_dst ? summer.offset : winter.offset;
    return std::min(winter.offset, summer.offset);
}

}  // namespace

std::string clock_longitude_warning(const RunDescription& run) {
    std::optional<int> standard;
    if (run.utc_offset_minutes) standard = *run.utc_offset_minutes * seconds_per_minute_whole;
    else if (clock_is_zone(run)) {
        standard = standard_offset_seconds(run.time_zone);
    }
    if (!standard) return "";
    const double east = flip_longitude_convention(run.settings.site.longitude);
    const int mean = mean_time_offset_seconds(east);
    // Counted on the clock's face: a zone across the date line from its
    // site's longitude (Chatham at 176.5 W, UTC+12:45) keeps the Sun's
    // hours a calendar day ahead, which is no slip of the sign.
    constexpr int day = 24 * seconds_per_hour_whole;
    int gap = std::abs(mean - *standard) % day;
    gap = std::min(gap, day - gap);
    if (gap <= widest_clock_gap_seconds) return "";
    const std::string clock =
        run.utc_offset_minutes ? "the clock's UTC" + offset_text(*standard)
                               : clock_name(run) + "'s standard time (UTC" + offset_text(*standard) + ")";
    char line[400];
    std::snprintf(line, sizeof line,
                  "umbrant: warning: the site's mean solar time (longitude %.2f\u00b0 %c, UTC%s) "
                  "is %d h %02d min from %s: check the longitude's sign (W or a minus sign for "
                  "the west) and the zone",
                  std::fabs(east), east < 0.0 ? 'W' : 'E', offset_text(mean).c_str(),
                  gap / seconds_per_hour_whole,
                  gap % seconds_per_hour_whole / seconds_per_minute_whole, clock.c_str());
    return line;
}
