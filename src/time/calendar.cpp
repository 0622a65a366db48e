// Julian Day Numbers to civil dates and back, in the Julian and Gregorian
// calendars.
#include "time/calendar.h"

// Both conversions count days from March 1 of year -10000, so that every
// dividend below is non-negative and truncating division is exact. Putting
// the leap day at the end of a March-based year makes the month lengths from
// March on a fixed pattern (31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28/29),
// which (5d - 3) div 153 and (5d + 2 - 153m) div 5 reproduce. Every quantity
// up to the day of the year needs 32 bits (4J stays below 2^26 at the end of
// year 22767); the day of the year and the date fit in 16 bits.

namespace {

// Offsets from a Julian Day Number to the count of days J whose day 1 is
// March 1 of year -10000, in the Julian and in the Gregorian calendar.
constexpr std::int32_t julian_march_origin_offset = 1931383;
constexpr std::int32_t gregorian_march_origin_offset = 1931306;

// Days in four Julian years and in four Gregorian centuries.
constexpr std::int32_t days_per_four_years = 1461;
constexpr std::int32_t days_per_four_centuries = 146097;

// Internal year count at year 0: years are counted from -10000.
constexpr std::int32_t year_count_origin = 10000;

// Month and day from the day of a March-based year (1 = March 1), and the
// year count n of that March-based year; January and February belong to the
// following calendar year.
void march_based_day_to_date(std::int32_t day_of_year, std::int32_t n,
                             std::int16_t& year, std::int16_t& month,
                             std::int16_t& day) {
    std::int32_t m = (5 * day_of_year - 3) / 153;  // 0 = March
    day = static_cast<std::int16_t>((5 * day_of_year + 2 - 153 * m) / 5);
    m = m + 3;
    if (m > 12) {
        m = m - 12;
        n = n + 1;
    }
    month = static_cast<std::int16_t>(m);
    year = static_cast<std::int16_t>(n - year_count_origin);
}

}  // namespace

void julian_calendar_date(std::int32_t day_number, std::int16_t& year,
                          std::int16_t& month, std::int16_t& day) {
    const std::int32_t j = day_number + julian_march_origin_offset;
    // Whole March-based years since March 1 of year -10000.
    const std::int32_t n = (4 * j - 1) / days_per_four_years;
    // Day of the March-based year, 1 for March 1, up to 366.
    const std::int32_t d = (4 * j + 3 - days_per_four_years * n) / 4;
    march_based_day_to_date(d, n, year, month, day);
}

void gregorian_calendar_date(std::int32_t day_number, std::int16_t& year,
                             std::int16_t& month, std::int16_t& day) {
    const std::int32_t j = day_number + gregorian_march_origin_offset;
    // Whole centuries since March 1 of year -10000.
    const std::int32_t k = (4 * j - 1) / days_per_four_centuries;
    // Day within the century, from 0.
    const std::int32_t t = (4 * j - 1 - days_per_four_centuries * k) / 4;
    // Year within the century, then the day of the March-based year from 1.
    const std::int32_t y = (4 * t + 3) / days_per_four_years;
    const std::int32_t d = (4 * t + 7 - days_per_four_years * y) / 4;
    march_based_day_to_date(d, y + 100 * k, year, month, day);
}

void civil_date(std::int32_t day_number, std::int16_t& year, std::int16_t& month,
                std::int16_t& day) {
    if (day_number < first_gregorian_day) {
        julian_calendar_date(day_number, year, month, day);
    } else {
        gregorian_calendar_date(day_number, year, month, day);
    }
}

bool is_civil_date(std::int32_t year, std::int32_t month, std::int32_t day) {
    // The last Julian day and the first Gregorian one.
    constexpr std::int32_t reform_year = 1582;
    constexpr std::int32_t reform_month = 10;
    constexpr std::int32_t last_julian_day_of_month = 4;
    constexpr std::int32_t first_gregorian_day_of_month = 15;
    static constexpr std::int32_t days_in_month[] = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool gregorian =
        year > reform_year ||
        (year == reform_year &&
         (month > reform_month ||
          (month == reform_month && day >= first_gregorian_day_of_month)));
    if (year == reform_year && month == reform_month && day > last_julian_day_of_month &&
        day < first_gregorian_day_of_month) {
        return false;
    }
    // year % 4 is 0 for every multiple of 4, negative ones too.
    const bool leap = gregorian ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                                : year % 4 == 0;
    const std::int32_t length = days_in_month[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= length;
}
