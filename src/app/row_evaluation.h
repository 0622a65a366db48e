// The eclipse as seen in one daylight stretch: greatest eclipse, the
// least-phase test, begin and end, and every value of one report line.
#pragma once

#include <cstdint>
#include <optional>

#include "app/canon_settings.h"
#include "app/daylight_scan.h"
#include "app/report.h"

// A civil clock time in Universal Time, rounded to the minute.
struct ClockTime {
    std::int32_t day_number;  // Julian Day Number of the UT date
    std::int16_t hour;
    std::int16_t minute;
};

// The UT clock time of an offset (days from candidate_epoch.jde).
ClockTime ut_clock_time(double offset_days);

// The civil date of a day number: Julian calendar before
// first_gregorian_day (1582 October 15), Gregorian from it on.
void civil_date(std::int32_t day_number, std::int16_t& year, std::int16_t& month,
                std::int16_t& day);

// Day of the week of a day number, 0 = Sunday.
std::int16_t weekday_of(std::int32_t day_number);

// The report row of one stretch, or nothing when the phase at the local
// maximum stays below settings.least_phase. Sets interval.maximum and may
// narrow interval.start and interval.end to the contacts.
std::optional<ReportRow> evaluate_interval(DaylightInterval& interval,
                                           const CanonSettings& settings,
                                           std::int32_t lunation);
