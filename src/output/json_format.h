// The canon as JSON: one object with the settings of the run and
// "eclipses", an array of objects with eclipse_fields' names and values
// (text as strings, numbers bare, missing values null), one per line.
//
//   {
//     "first_year": 1999, "last_year": 1999, "latitude_deg": 48.14,
//     "longitude_east_deg": 11.58, "least_phase": 0, "model": "traditional",
//     "version": "1.2.0", "time_scale": "UT", "utc_offset": null,
//     "eclipses": [ {"lunation": 1232, "date": "1999-08-11", ...} ]
//   }
//
// (each member on a line of its own). The longitude is EAST positive.
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// Appends the whole JSON text, ended by a newline, to `out`.
void append_json(std::string& out, const RunDescription& run,
                 const std::vector<EclipseRecord>& eclipses);

// The same text in pieces, for a writer that gets the eclipses one by one:
// append_json_opening, append_json_eclipse for each eclipse in order (`first`
// true for the first one only), then append_json_closing (`any` true when
// there was at least one eclipse).
void append_json_opening(std::string& out, const RunDescription& run);
void append_json_eclipse(std::string& out, const RunDescription& run,
                         const EclipseRecord& eclipse, bool first);
void append_json_closing(std::string& out, bool any);

// One eclipse's members, `"name": value` joined by ", ", without the
// braces: what each object of "eclipses" holds.
void append_json_members(std::string& out, const RunDescription& run,
                         const EclipseRecord& eclipse);

// A JSON string: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, const std::string& text);

// The shortest decimal that reads back as the same double (48.14, not
// 48.140000000000001), as the settings are given.
std::string shortest_decimal(double value);
