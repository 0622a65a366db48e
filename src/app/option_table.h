// The command line's options, one row each: the name, the short form, the
// value's name, what the value accepts, the --help text and the reader of
// the value. getopt's table, the error lines, --help and the "did you
// mean" of an unknown option are all made from it; an option is added by a
// row here, its field in CommandLineOptions and its entry in the manual
// page (tests/app/help_manual_test.cpp checks that one against --help).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

// The options in the order of --help.
enum class OptionId : unsigned char {
    from, to, lat, lon, min_phase, format, output, utc_offset, tz, type, name, jobs, quiet,
    model, elevation, sites, grid, date, lunation, shard, path_only, help, version,
};
inline constexpr std::size_t option_count = 23;

struct OptionRow {
    OptionId id;
    const char* name;      // the long name without its dashes: "min-phase"
    char short_name;       // '-o' is 'o'; '\0' for none
    const char* value;     // the value's name in --help, "YEAR"; nullptr: takes none
    const char* form;      // what the value accepts, for the error lines and
                           // --help; nullptr for --lunation (option_form)
    const char* help;      // the --help description; "{}" stands for the form
    // Reads the value into the options; false when it is not valid. nullptr
    // for the options without a value (quiet, help, version).
    bool (*take)(std::string_view value, CommandLineOptions& options);
};

// The rows, in OptionId's order.
std::span<const OptionRow> option_table();
const OptionRow& option_spec(OptionId id);

// What the option's value accepts: the row's form, or for --lunation the
// lunations of the canon's years, "a lunation number from -35868 to 25985
// (0: 1900 January)", from lunation_range.
std::string option_form(const OptionRow& row);

// The option as the user reads it in an error line: "--lat", "-o/--output".
std::string option_name(const OptionRow& row);

// The --help description with its form in place of "{}".
std::string option_help(const OptionRow& row);

// The option meant by an unknown long option (with its dashes, without any
// "=VALUE"): the nearest long name, or an option whose name is written out
// in full (--latitude for --lat, --longitude for --lon, --timezone for
// --tz), by nearest_name; nothing when none is near. "--lattitude" gives
// --lat.
std::optional<OptionId> option_meant(std::string_view given);
