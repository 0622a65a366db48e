// The text report ("umbrant.txt"): three header lines, an empty line, the
// column line and one line per eclipse, appended to a string.
#pragma once

#include <cstdint>
#include <string>

#include "canon/canon_settings.h"
#include "canon/eclipse_record.h"
#include "output/run_description.h"

// The values of one report line, in the report's units.
struct ReportRow {
    std::int16_t year, month, day;   // UT date of the maximum
    std::int16_t weekday;            // 0 = Sunday
    std::int16_t max_hour, max_minute;
    std::int32_t lunation;           // k, from the new moon of 1900 January
    double delta_t_minutes;
    double phase;                    // at the maximum
    double covered_percent;          // of the Sun's disc at the maximum
    double sun_radius_arcsec;
    double moon_radius_arcsec;       // topocentric
    double separation_arcsec;        // of the centres at the maximum
    double max_altitude;             // apparent, degrees
    double max_angle;                // position angle, degrees
    std::int16_t begin_hour, begin_minute;
    double begin_phase, begin_altitude, begin_angle;
    std::int16_t end_hour, end_minute;
    double end_phase, end_altitude, end_angle;
};

// Two-letter names of the days of the week, indexed by ReportRow::weekday.
inline constexpr char weekday_names[7][3] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

// Appends the header and the column line for the settings of the run, as
// printf writes them in the C locale. A report of the modern model says so
// on its first line.
void append_report_header(std::string& text, const CanonSettings& settings,
                          EphemerisModel model);

// Appends the line of one eclipse.
void append_report_row(std::string& text, const ReportRow& row);
