// The fields of one eclipse of the whole Earth (global_circumstances.h) as
// the outputs write them: name, value text and whether it is a number, in
// the order of the CSV's columns. The eclipse list (eclipses_format.h) and
// the elements (besselian_format.h) share them.
//
// Times are UT unless named _tt, HH:MM:SS rounded to the second, with the
// date before them when they fall on another day than `date`; Julian Days
// to 6 decimals.
#pragma once

#include <string>
#include <vector>

#include "eclipse/global_circumstances.h"

struct WholeEclipseField {
    const char* name;
    std::string value;  // empty for none (JSON null)
    bool number;        // bare in JSON; else quoted
};

// lunation, saros, saros_member, date, calendar, greatest_time_ut,
// greatest_time_tt, greatest_jd_tt, delta_t_s, delta_t_sigma_s, type,
// gamma, magnitude, latitude_deg, longitude_east_deg, sun_altitude_deg,
// path_width_km, central_duration_s.
std::vector<WholeEclipseField> whole_eclipse_fields(const GlobalCircumstances& g);

// "YYYY-MM-DD", the UT date of greatest eclipse (Julian calendar before 1582
// October 15, Gregorian after; astronomical years).
std::string greatest_eclipse_date(const GlobalCircumstances& g);

// A JSON object of the fields, {"name": value, ...} on one line.
void append_whole_eclipse_json(std::string& out, const std::vector<WholeEclipseField>& fields);
