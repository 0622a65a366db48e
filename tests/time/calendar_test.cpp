/*
 * Checks the conversions from a day number to a calendar date, and the test of whether a date
 * exists, in three ways. Tables pin single known days; a walk over a long run of days compares
 * each date with one stepped forward by a small month-length oracle; and a sweep of year, month
 * and day compares is_civil_date with the dates civil_date gave. The Julian and Gregorian
 * converters share one signature, so the table check and the walk take either as a function
 * pointer.
 */
#include "time/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct CalendarCase {
    const char* name;
    std::int32_t day_number;
    std::int16_t year, month, day;
};

// Plain int fields, so that next_day can brace-initialise from sums such as d.day + 1, which would
// be a narrowing error with std::int16_t.
struct Date {
    int year, month, day;
};

void expect_date(void (*convert)(std::int32_t, std::int16_t&, std::int16_t&, std::int16_t&),
                 const CalendarCase& c) {
    // All rows fail on the same source lines, so the trace is what tells which row was wrong.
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

// Day 2451545 stands in both tables and must give dates 13 days apart. The domain starts on the
// same calendar date in both, -10000 March 1, but 77 days later here (-1931305 against -1931382).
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
    // Holds for negative years too: the remainder takes the sign of the year but is still 0 for
    // multiples of 4, so -4 is leap and -1 is not.
    if (year % 4 != 0) return false;
    if (!gregorian) return true;
    // 1900 leaves 300 when divided by 400 and is common; 2000 leaves 0 and is leap.
    return year % 100 != 0 || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly.
int days_in_month(int year, int month, bool gregorian) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year, gregorian)) return 29;
    return lengths[month - 1];
}

Date next_day(Date d, bool gregorian) {
    if (d.day < days_in_month(d.year, d.month, gregorian)) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    // Year 0 is counted, so -1 December 31 steps to 0 January 1.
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
    // The walk starts from the converter's own first date, so it checks only the steps; the tables
    // of known dates fix where the count lies.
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
            // Resume from the date given, so that one slip is reported once and not again on every
            // later day.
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

// The dates a user may name: exactly those that civil_date gives to some
// day. Every (year, month, day 1-31) of the canon's years is checked
// against the days walked, which catches a wrong leap rule on either side
// of the reform, a month length, or the ten days of the gap taken as days.
TEST(IsCivilDate, TakesExactlyTheDatesOfTheCanonsDays) {
    constexpr std::int32_t first_day = 1355808;  // -1000 January 1, Julian
    constexpr std::int32_t last_day = 3182760;   // 4001 December 31, Gregorian
    constexpr int first_year = -1000;
    // -1000 to 4001 with year 0 counted: 1000 + 1 + 4001.
    constexpr int years = 5002;
    std::vector<bool> seen(static_cast<std::size_t>(years) * 12 * 31, false);
    // Each month gets 31 slots, so dates such as February 30 have a slot that no day should mark.
    // -1000 January 1 is slot 0 and 4001 December 31 is slot 1860743, the last.
    const auto index = [](int year, int month, int day) {
        return (static_cast<std::size_t>(year - first_year) * 12 + (month - 1)) * 31 +
               (day - 1);
    };
    for (std::int32_t n = first_day; n <= last_day; ++n) {
        std::int16_t y = 0, m = 0, d = 0;
        civil_date(n, y, m, d);
        seen[index(y, m, d)] = true;
    }
    int failures = 0;
    // The limit is tested once a year, so a bad year is still reported in full.
    for (int year = first_year; year < first_year + years && failures < 5; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // Compared for equality, so a real date refused fails as well as a false one
                // accepted.
                if (is_civil_date(year, month, day) != seen[index(year, month, day)]) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                    ++failures;
                }
            }
        }
    }
}

// Adds months 0 and 13 and days 0 and -1, which the sweep above cannot reach as its index needs
// months 1 to 12 and days 1 to 31.
TEST(IsCivilDate, EdgesOfTheCalendar) {
    struct Edge {
        const char* name;
        int year, month, day;
        bool is_date;
    };
    constexpr Edge edges[] = {
        {"JulianCenturyLeap", 1500, 2, 29, true},
        {"GregorianCenturyNotLeap", 1900, 2, 29, false},
        {"GregorianFourCenturies", 2000, 2, 29, true},
        {"CommonYear", 2023, 2, 29, false},
        {"LeapYearFeb29", 2024, 2, 29, true},
        {"Feb30", 2024, 2, 30, false},
        {"Feb31", 2024, 2, 31, false},
        {"April31", 2024, 4, 31, false},
        {"LastJulianDay", 1582, 10, 4, true},
        {"FirstDayOfGap", 1582, 10, 5, false},
        {"InTheGap", 1582, 10, 10, false},
        {"LastDayOfGap", 1582, 10, 14, false},
        {"FirstGregorianDay", 1582, 10, 15, true},
        {"YearZeroLeap", 0, 2, 29, true},
        {"YearMinusOneCommon", -1, 2, 29, false},
        {"YearMinus4Leap", -4, 2, 29, true},
        {"YearMinus100JulianLeap", -100, 2, 29, true},
        {"Month0", 2024, 0, 1, false},
        {"Month13", 2024, 13, 1, false},
        {"Day0", 2024, 1, 0, false},
        {"DayMinus1", 2024, 1, -1, false},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(is_civil_date(e.year, e.month, e.day), e.is_date);
    }
}

}  // namespace
