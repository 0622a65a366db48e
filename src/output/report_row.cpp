// One report line's values from an eclipse record, rounded as the report
// shows them.
#include "output/report_row.h"

#include <cmath>

#include "time/calendar.h"
#include "time/time_units.h"

namespace {

// Half a day moves whole numbers of the Julian Day to midnight; half a
// minute makes the truncations below round to the minute.
constexpr double half_day = 0.5;
constexpr double half_minute_days = 0.5 / 1440.0;
constexpr double percent = 100.0;

}  // namespace

ClockTime ut_clock_time(double jd_ut) {
    // Both offsets go in before the split, so rounding up can carry into the next day:
    // 2451545.4998 (about 23:59:43) becomes 2451546.00015, which is day 2451546 at 00:00. Rounding
    // the minutes after the split could give 24:00.
    const double value = jd_ut + half_day + half_minute_days;
    double whole = 0.0;
    // modf cuts toward zero, so the split into day and minutes holds for values from 0 up.
    const double fraction = std::modf(value, &whole);
    const auto minutes = static_cast<std::int32_t>(minutes_per_day * fraction);
    ClockTime clock{};
    clock.day_number = static_cast<std::int32_t>(whole);
    clock.hour = static_cast<std::int16_t>(minutes / minutes_per_hour);
    clock.minute = static_cast<std::int16_t>(minutes - minutes_per_hour * clock.hour);
    return clock;
}

// Takes day numbers from -1 up, as % keeps the sign of a negative operand. Day 2451545 gives
// 2451546 % 7 = 6, Saturday, an index into weekday_names.
std::int16_t weekday_of(std::int32_t day_number) {
    // Day number 0 (-4712 January 1, Julian) was a Monday.
    return static_cast<std::int16_t>((day_number + 1) % 7);
}

ReportRow report_row(const EclipseRecord& record) {
    ReportRow row{};
    const ClockTime at_maximum = ut_clock_time(record.maximum.jd_ut);
    // Begin and end give only their clock times and their day numbers are dropped, so a begin of
    // 23:40 before a maximum at 00:30 stands beside the later date.
    const ClockTime at_begin = ut_clock_time(record.begin.jd_ut);
    const ClockTime at_end = ut_clock_time(record.end.jd_ut);
    civil_date(at_maximum.day_number, row.year, row.month, row.day);
    row.weekday = weekday_of(at_maximum.day_number);
    row.max_hour = at_maximum.hour;
    row.max_minute = at_maximum.minute;
    row.lunation = record.lunation;
    row.delta_t_minutes = record.delta_t_days * minutes_per_day;
    row.phase = record.maximum.magnitude;
    // The obscuration is a fraction of 1, so 0.5 becomes 50; the magnitudes stay unscaled.
    row.covered_percent = record.obscuration * percent;
    row.sun_radius_arcsec = record.maximum.sun_radius_arcsec;
    row.moon_radius_arcsec = record.maximum.moon_radius_arcsec;
    row.separation_arcsec = record.maximum.separation_arcsec;
    row.max_altitude = record.maximum.sun_altitude_deg;
    row.max_angle = record.maximum.position_angle_deg;
    row.begin_hour = at_begin.hour;
    row.begin_minute = at_begin.minute;
    row.begin_phase = record.begin.magnitude;
    row.begin_altitude = record.begin.sun_altitude_deg;
    row.begin_angle = record.begin.position_angle_deg;
    row.end_hour = at_end.hour;
    row.end_minute = at_end.minute;
    row.end_phase = record.end.magnitude;
    row.end_altitude = record.end.sun_altitude_deg;
    row.end_angle = record.end.position_angle_deg;
    return row;
}
