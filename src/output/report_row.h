// One line of the text report from an eclipse record: the UT date, weekday
// and clock times rounded to the minute, and the values in the report's
// units.
#pragma once

#include <cstdint>

#include "canon/eclipse_record.h"
#include "output/report.h"

// A civil clock time in Universal Time, rounded to the minute.
struct ClockTime {
    std::int32_t day_number;  // Julian Day Number of the UT date
    std::int16_t hour;
    std::int16_t minute;
};

// The UT clock time of an instant (Julian Day, UT), rounded to the nearest
// minute: half a minute is added and the minutes of the day truncated.
ClockTime ut_clock_time(double jd_ut);

// Day of the week of a day number, 0 = Sunday.
std::int16_t weekday_of(std::int32_t day_number);

// The report line of a record: its date and weekday are those of greatest
// eclipse rounded to the minute, as the clock time beside them.
ReportRow report_row(const EclipseRecord& record);
