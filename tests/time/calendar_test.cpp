/*
 * Checks two conversions from a day number to a year, month and day, one per calendar, in two
 * ways. Tables pin chosen days to known dates, and a walk over consecutive days compares each date
 * with the one that a separate month-length rule derives from the date before. The walk takes its
 * first date from the conversion itself, so it relies on the tables to catch a constant shift.
 */
#include "time/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct CalendarCase {
    const char* name;
    std::int32_t day_number;
    std::int16_t year, month, day;
};

// The fields are int because d.day + 1 is an int, and brace-initialising a std::int16_t with it
// would be a narrowing error.
struct Date {
    int year, month, day;
};

void expect_date(void (*convert)(std::int32_t, std::int16_t&, std::int16_t&, std::int16_t&),
                 const CalendarCase& c) {
    SCOPED_TRACE(c.name);
    std::int16_t year = 0, month = 0, day = 0;
    convert(c.day_number, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
}

TEST(JulianCalendarDate, GivesKnownDates) {
    constexpr CalendarCase cases[] = {
        {"FirstDayOfDomain", -1931382, -10000, 3, 1},
        {"DayZero", 0, -4712, 1, 1},
        {"YearMinus1000", 1355808, -1000, 1, 1},
        {"YearMinus1LastDay", 1721057, -1, 12, 31},
        {"YearZeroLeapDay", 1721117, 0, 2, 29},  // year 0 is leap
        {"LastJulianDay", first_gregorian_day - 1, 1582, 10, 4},
        {"J2000", 2451545, 1999, 12, 19},  // 13 days behind the Gregorian date
        {"LastDayOfDomain", 10037069, 22767, 12, 31},
    };
    for (const CalendarCase& c : cases) expect_date(julian_calendar_date, c);
}

// The domain has the same end dates as in the Julian table but other day numbers: March 1 of
// -10000 comes 77 days later here, December 31 of 22767 comes 169 days earlier.
TEST(GregorianCalendarDate, GivesKnownDates) {
    constexpr CalendarCase cases[] = {
        {"FirstDayOfDomain", -1931305, -10000, 3, 1},
        {"FirstGregorianDay", first_gregorian_day, 1582, 10, 15},
        {"Before1900NoLeapDay", 2415079, 1900, 2, 28},
        {"After1900NoLeapDay", 2415080, 1900, 3, 1},  // 1900 is no leap year
        {"Before2000LeapDay", 2451603, 2000, 2, 28},
        {"LeapDay2000", 2451604, 2000, 2, 29},  // 2000 is a leap year
        {"J2000", 2451545, 2000, 1, 1},
        {"Year4000LastDay", 3182395, 4000, 12, 31},
        {"LastDayOfDomain", 10036900, 22767, 12, 31},
    };
    for (const CalendarCase& c : cases) expect_date(gregorian_calendar_date, c);
}

// Month-length oracle, kept independent of the day-count arithmetic.
bool is_leap_year(int year, bool gregorian) {
    // The remainder of a negative year is zero or negative, so the test against 0 holds there too:
    // -1000 % 4 is 0, -1 % 4 is -1.
    if (year % 4 != 0) return false;
    if (!gregorian) return true;
    return year % 100 != 0 || year % 400 == 0;
}

int days_in_month(int year, int month, bool gregorian) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year, gregorian)) return 29;
    return lengths[month - 1];
}

// Year 0 needs no special case, as year -1 plus 1 gives it. After 1900 February 28 comes February
// 29 by the Julian rule and March 1 by the Gregorian.
Date next_day(Date d, bool gregorian) {
    if (d.day < days_in_month(d.year, d.month, gregorian)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

// Over the canon's years (-1000 January 1 to 4001 December 31) each day's
// date must follow the previous day's: catches a month-length or leap-year
// slip anywhere in the range, which spot values would miss.
void expect_consecutive_dates(void (*convert)(std::int32_t, std::int16_t&, std::int16_t&,
                                              std::int16_t&),
                              bool gregorian) {
    constexpr std::int32_t first_day = 1355808;  // -1000 January 1, Julian
    constexpr std::int32_t last_day = 3182760;   // 4001 December 31, Gregorian
    std::int16_t y = 0, m = 0, d = 0;
    convert(first_day, y, m, d);
    Date expected{y, m, d};
    int failures = 0;
    for (std::int32_t n = first_day + 1; n <= last_day && failures < 5; ++n) {
        expected = next_day(expected, gregorian);
        convert(n, y, m, d);
        if (y != expected.year || m != expected.month || d != expected.day) {
            ADD_FAILURE() << "day " << n << " gave " << y << "-" << m << "-" << d
                          << ", expected " << expected.year << "-" << expected.month << "-"
                          << expected.day;
            // Going on from the converted date keeps one lasting shift from failing on every later
            // day and using up the five reports.
            expected = {y, m, d};
            ++failures;
        }
    }
}

TEST(JulianCalendarDate, EachDayFollowsThePreviousOverTheCanon) {
    expect_consecutive_dates(julian_calendar_date, false);
}

TEST(GregorianCalendarDate, EachDayFollowsThePreviousOverTheCanon) {
    expect_consecutive_dates(gregorian_calendar_date, true);
}

}  // namespace
