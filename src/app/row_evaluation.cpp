#include "app/row_evaluation.h"

#include <cmath>

#include "ephem/numeric.h"
#include "local/circumstances.h"
#include "local/refraction.h"
#include "local/solvers.h"
#include "time/calendar.h"
#include "time/time_units.h"

namespace {

// The standard atmosphere of the report's apparent altitudes.
constexpr double standard_pressure_mbar = 1013.0;
constexpr double standard_temperature_celsius = 10.0;
// Half a day moves whole numbers of the Julian Day to midnight; half a
// minute (0.5/1440 day) makes the truncations below round to the minute.
constexpr double half_day = 0.5;
constexpr double half_minute_days = 0.00034722222222222224;
constexpr double percent = 100.0;

// The Sun's apparent altitude, degrees, from the latest circumstances.
double apparent_sun_altitude() {
    const double altitude = instant_circumstances.sun_horizontal.altitude;
    return altitude + refraction(altitude, standard_pressure_mbar,
                                 standard_temperature_celsius);
}

}  // namespace

ClockTime ut_clock_time(double offset_days) {
    const double value = candidate_epoch.jde + offset_days -
                         candidate_epoch.delta_t_days + half_day + half_minute_days;
    double whole = 0.0;
    const double fraction = std::modf(value, &whole);
    const auto minutes = static_cast<std::int32_t>(minutes_per_day * fraction);
    ClockTime clock{};
    clock.day_number = static_cast<std::int32_t>(whole);
    clock.hour = static_cast<std::int16_t>(minutes / 60);
    clock.minute = static_cast<std::int16_t>(minutes - 60 * clock.hour);
    return clock;
}

void civil_date(std::int32_t day_number, std::int16_t& year, std::int16_t& month,
                std::int16_t& day) {
    if (day_number < first_gregorian_day) {
        julian_calendar_date(day_number, year, month, day);
    } else {
        gregorian_calendar_date(day_number, year, month, day);
    }
}

std::int16_t weekday_of(std::int32_t day_number) {
    // Day number 0 (-4712 January 1, Julian) was a Monday.
    return static_cast<std::int16_t>((day_number + 1) % 7);
}

std::optional<ReportRow> evaluate_interval(DaylightInterval& interval,
                                           const CanonSettings& settings,
                                           std::int32_t lunation) {
    int evaluation_count = 0;

    // The least separation of the centres seen from the observer marks the
    // local greatest eclipse within the stretch.
    interval.maximum = find_minimum(interval.start, interval.end, separation_function,
                                    solver_tolerance_days, evaluation_count);
    const double phase = circumstances_at(interval.maximum);
    if (!(phase >= settings.least_phase)) return std::nullopt;

    // Every later evaluation overwrites instant_circumstances: take the
    // maximum's values now.
    ReportRow row{};
    row.covered_percent = instant_circumstances.covered_fraction * percent;
    row.sun_radius_arcsec = instant_circumstances.sun_semidiameter * arcsec_per_arcmin;
    row.moon_radius_arcsec = instant_circumstances.moon_semidiameter * arcsec_per_arcmin;
    row.separation_arcsec = instant_circumstances.separation * arcsec_per_degree;
    row.max_angle = instant_circumstances.position_angle;
    row.max_altitude = apparent_sun_altitude();

    // Where the discs are still apart at an end of the stretch, the eclipse
    // begins or ends at a contact inside it; otherwise sunrise, sunset or the
    // window's edge cuts it.
    if (circumstances_at(interval.start) < 0.0) {
        interval.start = find_root(interval.start, interval.maximum, circumstances_at,
                                   solver_tolerance_days, evaluation_count);
    }
    if (circumstances_at(interval.end) < 0.0) {
        interval.end = find_root(interval.maximum, interval.end, circumstances_at,
                                 solver_tolerance_days, evaluation_count);
    }

    const ClockTime at_maximum = ut_clock_time(interval.maximum);
    const ClockTime at_begin = ut_clock_time(interval.start);
    const ClockTime at_end = ut_clock_time(interval.end);
    civil_date(at_maximum.day_number, row.year, row.month, row.day);
    row.weekday = weekday_of(at_maximum.day_number);
    row.max_hour = at_maximum.hour;
    row.max_minute = at_maximum.minute;
    row.begin_hour = at_begin.hour;
    row.begin_minute = at_begin.minute;
    row.end_hour = at_end.hour;
    row.end_minute = at_end.minute;

    row.begin_phase = circumstances_at(interval.start);
    row.begin_angle = instant_circumstances.position_angle;
    row.begin_altitude = apparent_sun_altitude();

    row.end_phase = circumstances_at(interval.end);
    row.end_angle = instant_circumstances.position_angle;
    row.end_altitude = apparent_sun_altitude();

    // At a contact found by the root finder the phase is zero only to within
    // the tolerance and may come out a hair below it.
    if (row.begin_phase < 0.0) row.begin_phase = 0.0;
    if (row.end_phase < 0.0) row.end_phase = 0.0;

    row.lunation = lunation;
    row.phase = phase;
    row.delta_t_minutes = candidate_epoch.delta_t_days * minutes_per_day;
    return row;
}
