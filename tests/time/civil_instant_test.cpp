/*
 * Checks that a Julian Day with a fraction gives the right date, time of day and day number,
 * including at the calendar change, around year 0 and just before midnight.
 */
#include "time/civil_instant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct InstantCase {
    double jd;
    const char* date;
    const char* time;
    std::int32_t day_number;  // of the date: the JD of its noon
    const char* what;
};

// Julian Days begin at noon but dates at midnight, so the day number steps up at .5. For
// 2436116.31 the time is 0.31 + 0.5 = 0.81 of a day, which is 69984 seconds or 19:26:24.
TEST(CivilInstant, GivesTheReportsCalendarToTheSecond) {
    // Julian Days of Meeus, Astronomical Algorithms (2nd ed.), chapter 7.
    const InstantCase cases[] = {
        {2451545.0, "2000-01-01", "12:00:00", 2451545, "J2000.0"},
        {2436116.31, "1957-10-04", "19:26:24", 2436116, "Sputnik 1, example 7.a"},
        {1842713.0, "0333-01-27", "12:00:00", 1842713, "Julian calendar, example 7.b"},
        {1507900.13, "-0584-05-28", "15:07:12", 1507900, "a negative year, example 7.c"},
        {2299160.5, "1582-10-15", "00:00:00", 2299161, "the first Gregorian day"},
        {2299160.49, "1582-10-04", "23:45:36", 2299160, "the last Julian day"},
        {1721422.5, "0000-12-31", "00:00:00", 1721423,
         "year 0 (1 BC) ends, the day before 1 January 1 AD"},
        {2451544.4999999, "2000-01-01", "00:00:00", 2451545,
         "within half a second of midnight: the next day"},
        {2451545.4999941, "2000-01-01", "23:59:59", 2451545, "0.51 s before midnight"},
    };
    for (const InstantCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CivilInstant instant = civil_instant(c.jd);
        EXPECT_EQ(iso_date(instant), c.date);
        EXPECT_EQ(hh_mm_ss(instant), c.time);
        // Rounding up to midnight must move the day number along with the date.
        EXPECT_EQ(instant.day_number, c.day_number);
    }
}

}  // namespace
