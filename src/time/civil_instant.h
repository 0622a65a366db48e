// The civil date and time of an instant given as a Julian Day, to the
// second, in the report's calendar: the Julian calendar before 1582
// October 15, the Gregorian from then on. Years are astronomical (year 0 is
// 1 BC, year -584 is 585 BC).
#pragma once

#include <cstdint>
#include <string>

struct CivilInstant {
    std::int16_t year, month, day;       // month 1-12, day 1-31
    std::int16_t hour, minute, second;   // 0-23, 0-59, 0-59
    std::int32_t day_number;             // of the date: JD + 0.5, truncated,
                                         // at its midnight
};

// The date and time of `jd` (a Julian Day in any time scale; the result is
// in the same scale), rounded to the nearest second: an instant within half
// a second of midnight is the next day's 00:00:00. Valid for the days
// calendar.h covers (March 1 of year -10000 to the end of year 22767).
CivilInstant civil_instant(double jd);

// "YYYY-MM-DD" with the astronomical year in at least four digits and a
// minus sign before a negative one: "1999-08-11", "0000-03-01", "-0584-05-28".
std::string iso_date(const CivilInstant& instant);

// "HH:MM:SS".
std::string hh_mm_ss(const CivilInstant& instant);
