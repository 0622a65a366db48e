// The values of the command line's options that are words, lists and
// clock offsets: the output format, the offset from UT, the model, the
// types asked for, the site's name and the time zone. Each returns nothing for a value it
// does not accept. And what the clock and the format allow together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/output_format.h"
#include "ephem/ephemeris_model.h"
#include "time/time_units.h"

// "report", "csv", "json", "svg", "table", "ics", "map", or for the
// eclipse as a whole "besselian", "besselian-json", "eclipses",
// "eclipses-csv" or "eclipses-json".
std::optional<OutputFormat> output_format_named(std::string_view name);

// --utc-offset: +H:MM, +HH:MM, -H:MM or -HH:MM, in minutes east of
// Greenwich, at most greatest_offset_minutes either way. The sign is
// required: which way an offset counts is the one thing not to guess.
std::optional<int> utc_offset_minutes(std::string_view text);
// Civil time offsets in use run from UTC-12:00 to UTC+14:00; both ways to
// 14 hours covers them all.
inline constexpr int greatest_offset_minutes = 14 * minutes_per_hour;

// "traditional" or "modern".
std::optional<EphemerisModel> model_named(std::string_view name);

// A comma-separated list of "partial", "annular", "total" and "hybrid"
// (each at most once, at least one), as bits 1 << EclipseType, hybrid as
// hybrid_type_bit: a type of the eclipse as a whole only (GlobalType's
// bits are the same).
inline constexpr unsigned char hybrid_type_bit = 1u << 3;
std::optional<unsigned char> type_list(std::string_view list);

// A site name: 1 to 200 bytes of valid UTF-8 (no overlong forms, no
// surrogates) without a control character (C0, DEL or C1) or an invisible
// character that reorders or hides text (text_fault, as the sites file's
// names are checked), returned as given.
std::optional<std::string> site_name(std::string_view text);

// A time zone: an IANA name the system's database knows ("Europe/Berlin")
// or "lmt".
std::optional<std::string> time_zone(std::string_view name);

// What is wrong with a --tz value: the error line ("" when time_zone
// takes it), and whether the fault lies in the system's time-zone data (a
// known zone whose file cannot be read or is damaged) rather than in the
// value typed, which ends the run with status 1 and no usage line.
struct ZoneValueError {
    std::string line;
    bool system_data = false;
};
// The zone's name checked and its file loaded and checked (zone_rules.h).
ZoneValueError time_zone_error(std::string_view name);

// The options a format may refuse, as given or not.
struct FormatDependentOptions {
    bool zone;    // --tz
    bool offset;  // --utc-offset
    bool name;    // --name
};

// The error line for options and a format that do not go together, or
// empty: --tz and --utc-offset exclude each other; neither goes with the
// text report, whose times are UT; --name goes only with a format that has
// a title (table, json, svg, ics); a calendar starts at --from 1 or later
// (`first_year`).
std::string format_conflict(const FormatDependentOptions& given, OutputFormat format,
                            int first_year);
