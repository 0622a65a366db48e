// An instant's civil date and time to the second in the report's calendar.
#include "time/civil_instant.h"

#include <cmath>
#include <cstdio>

#include "time/calendar.h"
#include "time/time_units.h"

namespace {

constexpr long long seconds_per_whole_day = 86400;
constexpr int seconds_per_minute = 60;
constexpr int seconds_per_whole_hour = 3600;

}  // namespace

CivilInstant civil_instant(double jd) {
    // The civil day begins at midnight, half a day before the Julian Day's
    // noon; rounding the second of that day can carry into the next one.
    const double from_midnight = jd + 0.5;
    const double day_start = std::floor(from_midnight);
    long long second_of_day =
        std::llround((from_midnight - day_start) * seconds_per_day);
    auto day_number = static_cast<std::int32_t>(day_start);
    if (second_of_day >= seconds_per_whole_day) {
        second_of_day -= seconds_per_whole_day;
        ++day_number;
    }
    CivilInstant instant{};
    instant.day_number = day_number;
    civil_date(day_number, instant.year, instant.month, instant.day);
    const auto seconds = static_cast<int>(second_of_day);
    instant.hour = static_cast<std::int16_t>(seconds / seconds_per_whole_hour);
    instant.minute = static_cast<std::int16_t>(seconds % seconds_per_whole_hour /
                                               seconds_per_minute);
    instant.second = static_cast<std::int16_t>(seconds % seconds_per_minute);
    return instant;
}

std::string iso_date(const CivilInstant& instant) {
    char text[32];
    // %05d keeps four digits after the minus sign of a negative year.
    std::snprintf(text, sizeof text, instant.year < 0 ? "%05d-%02d-%02d" : "%04d-%02d-%02d",
                  instant.year, instant.month, instant.day);
    return text;
}

std::string hh_mm_ss(const CivilInstant& instant) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", instant.hour, instant.minute,
                  instant.second);
    return text;
}
