#include "time/civil_time.h"

#include <cmath>

#include "time/calendar.h"
#include "time/time_units.h"

namespace {

// Half a day moves whole numbers of the Julian Day to midnight.
constexpr double half_day = 0.5;
constexpr std::int32_t seconds_per_day_count = 86400;
constexpr std::int32_t seconds_per_hour_count = 3600;
constexpr std::int32_t seconds_per_minute_count = 60;
constexpr std::int32_t minutes_per_hour_count = 60;

}  // namespace

void report_calendar_date(std::int32_t day_number, std::int16_t& year,
                          std::int16_t& month, std::int16_t& day) {
    if (day_number < first_gregorian_day) {
        julian_calendar_date(day_number, year, month, day);
    } else {
        gregorian_calendar_date(day_number, year, month, day);
    }
}

CivilTime civil_time_of_jd(double jd) {
    // Round to the second in whole seconds from the day's midnight, so that
    // 23:59:59.6 carries into the next day instead of printing 24:00:00.
    const double from_midnight_days = jd + half_day;
    const double day_start = std::floor(from_midnight_days);
    auto day_number = static_cast<std::int32_t>(day_start);
    auto seconds = static_cast<std::int32_t>(
        std::lround((from_midnight_days - day_start) * seconds_per_day));
    if (seconds >= seconds_per_day_count) {
        seconds -= seconds_per_day_count;
        ++day_number;
    }
    CivilTime civil{};
    report_calendar_date(day_number, civil.year, civil.month, civil.day);
    civil.gregorian = day_number >= first_gregorian_day;
    civil.hour = static_cast<std::int16_t>(seconds / seconds_per_hour_count);
    civil.minute = static_cast<std::int16_t>(seconds / seconds_per_minute_count % minutes_per_hour_count);
    civil.second = static_cast<std::int16_t>(seconds % seconds_per_minute_count);
    return civil;
}
