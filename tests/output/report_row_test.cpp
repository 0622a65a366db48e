/*
 * Checks two conversions: a Julian Date to a day number with hour and minute, and a day number to
 * a calendar date and weekday. Each test walks a table of cases and traces the case's label, so
 * that a failure names its input.
 */
#include "output/report_row.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "time/calendar.h"

namespace {

constexpr double seconds_per_day = 86400.0;
// 2000 January 1, 0h UT.
constexpr double midnight_jd = 2451544.5;

struct ClockCase {
    const char* name;
    double seconds_after_midnight;  // UT
    std::int32_t day_number;
    std::int16_t hour, minute;
};

TEST(UtClockTime, RoundsToTheNearestMinute) {
    // The inputs near a half minute stay half a second off it: a double holds a Julian Date of
    // this size only to about 40 microseconds, so an exact tie could fall either way. 23:59:30.5
    // must carry through the hour into day 2451546, not give 24:00.
    const ClockCase cases[] = {
        {"JustBeforeHalfMinute", 10 * 3600 + 29 * 60 + 29.5, 2451545, 10, 29},
        {"AtHalfMinute", 10 * 3600 + 29 * 60 + 30.5, 2451545, 10, 30},
        {"JustBeforeNextHalf", 10 * 3600 + 30 * 60 + 29.5, 2451545, 10, 30},
        {"NextHalf", 10 * 3600 + 30 * 60 + 30.5, 2451545, 10, 31},
        {"Midnight", 0.0, 2451545, 0, 0},
        {"BeforeMidnightRounding", 23 * 3600 + 59 * 60 + 29.5, 2451545, 23, 59},
        {"RoundsIntoTheNextDay", 23 * 3600 + 59 * 60 + 30.5, 2451546, 0, 0},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ClockTime clock =
            ut_clock_time(midnight_jd + c.seconds_after_midnight / seconds_per_day);
        EXPECT_EQ(clock.day_number, c.day_number);
        EXPECT_EQ(clock.hour, c.hour);
        EXPECT_EQ(clock.minute, c.minute);
    }
}

struct DateCase {
    std::int32_t day_number;
    std::int16_t year, month, day, weekday;
};

TEST(CivilDate, ChangesCalendarAtTheGregorianReform) {
    // The day numbers run on across the reform while the date jumps: 2299160 is October 4 and
    // 2299161 is October 15, yet the weekday only steps from 4 to 5.
    constexpr DateCase cases[] = {
        {2299160, 1582, 10, 4, 4},   // Thursday, the last Julian day
        {2299161, 1582, 10, 15, 5},  // Friday, the first Gregorian day
        {2451545, 2000, 1, 1, 6},    // Saturday
        {2451546, 2000, 1, 2, 0},    // Sunday
        {1355808, -1000, 1, 1, 0},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.day_number);
        std::int16_t year = 0, month = 0, day = 0;
        civil_date(c.day_number, year, month, day);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(weekday_of(c.day_number), c.weekday);
    }
}

}  // namespace
