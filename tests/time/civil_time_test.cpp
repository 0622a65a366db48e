#include "time/civil_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CivilCase {
    const char* name;
    double jd;
    int year, month, day, hour, minute, second;
    bool gregorian;
};

// Julian Days of Meeus, Astronomical Algorithms (2nd ed.), chapter 7 (the
// table after example 7.b, examples 7.a and 7.c), to the published 0.01
// day or better; and the two sides of the calendar reform and of a
// rounding that carries into the next day.
constexpr double one_second_days = 1.0 / 86400.0;
constexpr CivilCase civil_cases[] = {
    {"J2000", 2451545.0, 2000, 1, 1, 12, 0, 0, true},
    {"Sputnik", 2436116.31, 1957, 10, 4, 19, 26, 24, true},           // example 7.a
    {"Year1600", 2305447.5, 1600, 1, 1, 0, 0, 0, true},
    {"FirstGregorianDay", 2299160.5, 1582, 10, 15, 0, 0, 0, true},
    {"LastJulianSecond", 2299160.5 - 1.4 * one_second_days, 1582, 10, 4, 23, 59, 59, false},
    {"Year837", 2026871.8, 837, 4, 10, 7, 12, 0, false},
    {"Thales", 1507900.13, -584, 5, 28, 15, 7, 12, false},             // example 7.c
    {"BeforeYear122", 1676496.5, -123, 12, 31, 0, 0, 0, false},
    {"Year1000BCNoon", 1356001.0, -1000, 7, 12, 12, 0, 0, false},
    {"LeapDayOf1001BC", 1355866.5, -1000, 2, 29, 0, 0, 0, false},
    {"Year1002BC", 1355671.4, -1001, 8, 17, 21, 36, 0, false},
    {"DayZero", 0.0, -4712, 1, 1, 12, 0, 0, false},
    // 23:59:59.6 rounds to midnight of the next day, not to 24:00:00.
    {"CarriesIntoNewYear", 2451544.5 - 0.4 * one_second_days, 2000, 1, 1, 0, 0, 0, true},
    {"HalfSecondBeforeMidnightRoundsDown", 2451544.5 - 0.6 * one_second_days, 1999, 12, 31, 23, 59, 59, true},
};

TEST(CivilTime, GivesMeeusDatesInTheReportsCalendar) {
    for (const CivilCase& c : civil_cases) {
        SCOPED_TRACE(c.name);
        const CivilTime t = civil_time_of_jd(c.jd);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
        EXPECT_EQ(t.gregorian, c.gregorian);
    }
}

TEST(CivilTime, ReportCalendarSwitchesAtTheReform) {
    std::int16_t y = 0, m = 0, d = 0;
    report_calendar_date(2299160, y, m, d);  // the day before the reform
    EXPECT_EQ(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d), "1582-10-4");
    report_calendar_date(2299161, y, m, d);
    EXPECT_EQ(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d), "1582-10-15");
}

}  // namespace
