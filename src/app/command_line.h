// The command line: the options that run a canon without the dialogue.
//
//   umbrant --from YEAR [--to YEAR] --lat LAT --lon LON [--min-phase P]
//           [--format table|report|csv|json|svg|ics] [-o FILE | --output FILE]
//           [--tz ZONE | --utc-offset +-HH:MM] [--type TYPES] [--name TEXT]
//           [-j N | --jobs N] [-q | --quiet] [--model modern|traditional]
//           [--elevation METRES]
//   umbrant --lat LAT --lon LON (--date YYYY-MM-DD | --lunation N) [options as above]
//   umbrant (--sites FILE | --grid S:N:STEP,W:E:STEP)
//           (--from YEAR [--to YEAR] | --date YYYY-MM-DD | --lunation N)
//           [--shard I/N] [--format csv|json|map] [options as above but --lat, --lon, --name]
//   umbrant -h | --help        umbrant -V | --version
//
// The options, their values and their help are rows of option_table.h.
// Every value is parsed strictly: the whole argument must be a valid value
// within its range (unlike the dialogue, which reads the leading number of
// a line). Options are read in order with glibc's getopt_long, so a long
// option may be abbreviated to any unambiguous prefix (--min for
// --min-phase), and --help or --version answers at once when no error came
// before it and no argument that is not an option comes anywhere after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/site_list.h"
#include "output/run_description.h"

#include "app/output_format.h"

// The settings of one run, in the command line's conventions.
struct CommandLineOptions {
    std::int32_t first_year;       // -1000 to 4000, astronomical numbering; with
                                   // --date or --lunation, the eclipse's year
    std::int32_t last_year;        // first_year to 4000; --to, else --from
    double latitude_deg;           // degrees, NORTH positive, -90 to 90
    double longitude_east_deg;     // degrees, EAST positive, -180 to 180
    double least_phase;            // 0 to 1, default 0
    OutputFormat format;           // default report
    std::string output_path;       // default "umbrant.txt"; "-" is standard output
    std::optional<int> utc_offset_minutes;  // east of Greenwich positive, -840 to 840
    std::optional<int> jobs;       // threads, 1 to 1024; unset: UMBRANT_JOBS or the default
    bool quiet;                    // no banner or progress display
    bool path_only;                // --path-only: a map without a grid covers the path
    EphemerisModel model;          // default modern (the dialogue's is traditional)
    double elevation_m;            // above sea level, metres, lowest_elevation_m to
                                   // highest_elevation_m, default 0
    ManySites many;                // --sites, --grid, --date, --lunation, --shard
    std::string time_zone;         // --tz: an IANA name or "lmt"; empty for none
    unsigned char types;           // --type: bits 1 << EclipseType; 0 for every type
    std::string site_name;         // --name, UTF-8; empty for none
};

enum class CommandLineAction : unsigned char {
    dialogue,  // no argument at all: the five questions, as always
    run,       // options given and valid: run the canon with them
    help,      // print help_text() to standard output, status 0
    version,   // print version_text() to standard output, status 0
    error,     // print `error`, then usage_line(), to standard error, status 2
    system_data_fault,  // print `error` alone, status 1: the options are
                        // sound but the system's data they need (a zone's
                        // file) cannot be used
};

struct ParsedCommandLine {
    CommandLineAction action;
    CommandLineOptions options;  // filled for action run
    std::string error;           // for action error: one line, without the newline,
                                 // naming the option, the value and the accepted form
};

// Reads argv[1..argc-1]. argv is not changed. Not thread-safe: getopt_long
// keeps its position in libc's globals.
ParsedCommandLine parse_command_line(int argc, char** argv);

// The synopsis, one line with its newline: "usage: umbrant --from YEAR ...".
const char* usage_line();

// The --help text: the synopsis, each option with its units and
// convention, and the dialogue's longitude convention beside the command
// line's.
std::string help_text();

// The --version text: "umbrant 1.2.0\n", from CMake's project version.
std::string version_text();

// The run the options ask for, in the canon's conventions (longitude WEST
// positive, through flip_longitude_convention).
RunDescription run_description_of(const CommandLineOptions& options);
