// Civil date and time of day of a Julian Day, in the calendar rule of the
// report: the Julian calendar before 1582 October 15 (first_gregorian_day),
// the Gregorian calendar from that day on. Years are astronomical (year 0 is
// 1 BC).
#pragma once

#include <cstdint>

struct CivilTime {
    std::int16_t year, month, day;      // month 1-12, day 1-31
    std::int16_t hour, minute, second;  // 0-23, 0-59, 0-59
    bool gregorian;                     // false: Julian calendar
};

// The civil date of the day number `day_number` (the integer part of
// JD + 0.5) in the report's calendar rule. Valid over the range of
// julian_calendar_date and gregorian_calendar_date (years -10000 to 22767).
void report_calendar_date(std::int32_t day_number, std::int16_t& year,
                          std::int16_t& month, std::int16_t& day);

// The date and time of `jd`, rounded to the nearest second (a time that
// rounds to 24:00:00 is 00:00:00 of the next day). The time scale is the
// caller's: a JD in UT gives a UT clock time, and JD (UT) + offset_days
// gives the clock of that fixed offset. Valid for JD 0 to 10,000,000.
CivilTime civil_time_of_jd(double jd);
