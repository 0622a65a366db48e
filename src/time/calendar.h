// Civil dates from Julian Day Numbers, in the proleptic Julian and Gregorian
// calendars, by integer arithmetic counted from March 1 of year -10000.
// Valid from March 1 of year -10000 to the end of year 22767. Years are
// astronomical: year 0 precedes year 1.
#pragma once

#include <cstdint>

// 1582 October 15, the first day counted in the Gregorian calendar; the day
// before it is 1582 October 4 (Julian).
inline constexpr std::int32_t first_gregorian_day = 2299161;

// The Julian-calendar date of the civil day `day_number` (the integer part
// of JD + 0.5). Writes year, month (1-12) and day (1-31).
void julian_calendar_date(std::int32_t day_number, std::int16_t& year,
                          std::int16_t& month, std::int16_t& day);

// The same in the proleptic Gregorian calendar.
void gregorian_calendar_date(std::int32_t day_number, std::int16_t& year,
                             std::int16_t& month, std::int16_t& day);

// The date of the civil day `day_number` in the calendar of the canon's
// dates: julian_calendar_date before first_gregorian_day (1582 October 15),
// gregorian_calendar_date from it on.
void civil_date(std::int32_t day_number, std::int16_t& year, std::int16_t& month,
                std::int16_t& day);

// Whether `year`-`month`-`day` names a day in the calendar of the canon's
// dates (civil_date's): the Julian calendar (every fourth year leap, year 0
// too) up to 1582 October 4, the Gregorian (not the centuries but every
// fourth) from 1582 October 15; the ten days between were never counted.
// So 1500-02-29 is a date, 1900-02-29, 2023-02-29, 2024-02-31 and
// 1582-10-10 are not. Any integers are safe; month 1-12, day from 1.
bool is_civil_date(std::int32_t year, std::int32_t month, std::int32_t day);
