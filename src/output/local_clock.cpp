// The civil clock of the local times: a fixed offset, an IANA zone or the
// local mean time.
#include "output/local_clock.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "canon/longitude_convention.h"
#include "time/time_units.h"

namespace {

// Julian Day of 1970 January 1, 0h UT, the origin of the system clock.
constexpr double unix_epoch_jd = 2440587.5;
// Seconds of time per degree of longitude: 24 h for 360 degrees.
constexpr double seconds_per_degree_of_longitude = seconds_per_day / 360.0;
constexpr int seconds_per_minute_whole = 60;
constexpr int seconds_per_hour_whole = 3600;

const date::time_zone* find_zone(const std::string& name) {
    try {
        return date::locate_zone(name);
    } catch (...) {
        // An unknown name, or no database to look in.
        return nullptr;
    }
}

}  // namespace

bool time_zone_known(const std::string& name) {
    return name == mean_time_zone_name || find_zone(name) != nullptr;
}

bool has_local_clock(const RunDescription& run) {
    return run.utc_offset_minutes.has_value() || !run.time_zone.empty();
}

int mean_time_offset_seconds(double longitude_east_deg) {
    return static_cast<int>(std::lround(longitude_east_deg * seconds_per_degree_of_longitude));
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
    const date::time_zone* zone = find_zone(run.time_zone);
    if (zone == nullptr) return std::nullopt;
    // Whole seconds since 1970: the zone's rules change on whole seconds.
    const auto seconds = static_cast<long long>(
        std::floor((jd_ut - unix_epoch_jd) * seconds_per_day));
    const date::sys_seconds instant{std::chrono::seconds{seconds}};
    const date::sys_info info = zone->get_info(instant);
    return ClockReading{static_cast<int>(info.offset.count()), info.abbrev,
                        info.abbrev == "LMT"};
}

std::string offset_text(int offset_seconds) {
    const int magnitude = std::abs(offset_seconds);
    const int hours = magnitude / seconds_per_hour_whole;
    const int minutes = magnitude % seconds_per_hour_whole / seconds_per_minute_whole;
    const int seconds = magnitude % seconds_per_minute_whole;
    char buffer[24];
    if (seconds != 0) {
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d:%02d", offset_seconds < 0 ? '-' : '+',
                      hours, minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset_seconds < 0 ? '-' : '+',
                      hours, minutes);
    }
    return buffer;
}

std::string clock_name(const RunDescription& run) {
    if (run.utc_offset_minutes) return "UTC" + offset_text(*run.utc_offset_minutes * 60);
    if (run.time_zone == mean_time_zone_name) return "local mean time (LMT)";
    return run.time_zone;
}
