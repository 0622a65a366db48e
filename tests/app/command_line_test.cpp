/*
 * Checks how argument lists become a parsed command line: an action, the options read, or a single
 * error line. The `parse` helper builds an argv as `main` would receive it, and the tests then
 * look at the action before the options or the error text. Two tables carry much of the load, one
 * of accepted values with the number each should give, one of refused command lines with the start
 * of the message each should give. The later tests follow accepted options one step further,
 * through `run_description_of`, into the settings a run takes and the report header. They share
 * only constant data, so they can run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/answer_parsing.h"
#include "output/report.h"

namespace {

// parse_command_line over "umbrant" followed by `arguments`.
ParsedCommandLine parse(std::vector<std::string> arguments) {
    // The program name takes the argv[0] slot, which option parsing skips. It has to go in before
    // the pointers are gathered below, because inserting into the vector moves its strings, and
    // before the count is taken, because argc includes it.
    arguments.insert(arguments.begin(), "umbrant");
    // These pointers lead into the strings of `arguments`, which is this helper's own copy. They
    // stay valid only while that vector is left alone, and they end with it when the helper
    // returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // As in `main`, argv[argc] is a null pointer. It is not part of the count, which is why argc
    // below comes from `arguments` and not from `argv`.
    argv.push_back(nullptr);
    return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

// The three options every run needs, for Munich.
const std::vector<std::string> munich = {"--from", "1999", "--lat", "48.14N", "--lon",
                                         "11.58E"};

// Starts from a copy of the Munich options and puts the extra ones after them. Since an option
// given twice is an error, `more` must not hold --from, --lat or --lon; a test that wants other
// values for these has to replace them in the list instead.
std::vector<std::string> munich_with(std::vector<std::string> more) {
    std::vector<std::string> arguments = munich;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// 48°08'24" and 74°00'36" in decimal degrees.
constexpr double munich_latitude_deg = 48.14;
// 36 / 3600 is 0.01, and for the latitude above 8 / 60 + 24 / 3600 is 0.14, so both angles come
// out as short decimals that can be compared with each spelling. West longitudes use this constant
// negated.
constexpr double seventy_four_deg_36_arcsec = 74.01;

// The list is empty here, but `parse` still adds the program name, so the parser sees an argc of
// 1.
TEST(CommandLine, NoArgumentMeansTheDialogue) {
    EXPECT_EQ(parse({}).action, CommandLineAction::dialogue);
}

// Each value not given on the command line has to come out as the default listed here. The action
// is asserted first, and its failure message is the parser's own error line, so a refused command
// line is reported as such and not as a series of wrong defaults.
TEST(CommandLine, TheThreeRequiredOptionsGiveTheDefaults) {
    const ParsedCommandLine parsed = parse(munich);
    ASSERT_EQ(parsed.action, CommandLineAction::run) << parsed.error;
    const CommandLineOptions& o = parsed.options;
    EXPECT_EQ(o.first_year, 1999);
    EXPECT_EQ(o.last_year, 1999);  // --to defaults to --from
    EXPECT_DOUBLE_EQ(o.latitude_deg, 48.14);
    EXPECT_DOUBLE_EQ(o.longitude_east_deg, 11.58);
    EXPECT_EQ(o.least_phase, 0.0);
    EXPECT_EQ(o.format, OutputFormat::report);
    EXPECT_EQ(o.output_path, "umbrant.txt");
    // The offset and the job count are optionals, and these checks are about absence, not about
    // zero. An offset of 0 is a proper value, as --utc-offset -00:00 gives it, and an optional
    // holding 0 would fail here.
    EXPECT_FALSE(o.utc_offset_minutes);
    EXPECT_FALSE(o.jobs);
    EXPECT_FALSE(o.quiet);
    // The command line's model is the modern one; the dialogue keeps the
    // traditional canon.
    EXPECT_EQ(o.model, EphemerisModel::modern);
    // Without --type the mask stays 0, a value that the accepted lists do not give: partial counts
    // 1, annular 2 and total 4.
    EXPECT_EQ(o.types, 0);
    EXPECT_TRUE(o.time_zone.empty());
    EXPECT_TRUE(o.site_name.empty());
}

TEST(CommandLine, ReadsEveryOtherOption) {
    // The spellings are mixed on purpose of coverage: a value joined by '=' or standing as the
    // next argument, short options beside long ones. Values that begin with a dash, such as -500,
    // -74.0, -05:30 and the lone - for the output, must be taken as values and not as options.
    const ParsedCommandLine parsed =
        parse({"--from=-584", "--to", "-500", "--lat=33.9S", "--lon", "-74.0", "--min-phase",
               "0.25", "--format", "json", "-o", "-", "--utc-offset", "-05:30", "-j", "8", "-q",
               "--model", "traditional"});
    ASSERT_EQ(parsed.action, CommandLineAction::run) << parsed.error;
    const CommandLineOptions& o = parsed.options;
    EXPECT_EQ(o.first_year, -584);
    EXPECT_EQ(o.last_year, -500);
    EXPECT_DOUBLE_EQ(o.latitude_deg, -33.9);
    EXPECT_DOUBLE_EQ(o.longitude_east_deg, -74.0);
    EXPECT_EQ(o.least_phase, 0.25);
    EXPECT_EQ(o.format, OutputFormat::json);
    EXPECT_EQ(o.output_path, "-");
    // The sign covers the minutes as well as the hours: -(5 x 60 + 30) = -330. Applied to the
    // hours alone it would give -270.
    EXPECT_EQ(o.utc_offset_minutes, -330);
    EXPECT_EQ(o.jobs, 8);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.model, EphemerisModel::traditional);
}

// One good value of one option and what it reads as.
struct GoodValue {
    const char* option;
    const char* value;
    // A double holds whole years, degrees, minutes of offset and enum values alike, so one table
    // and one comparison serve them all. For --tz it is 1 when a zone was stored, and for --name
    // it is the length in bytes.
    double expected;  // the parsed number, or the enum's value
};

// Picks the field that an option fills and returns it as a double, to be compared with
// `GoodValue::expected`. The name is matched as the table spells it, so a short form or a prefix
// such as --min needs its own alternative here. A new option in the table needs a line here too.
double parsed_value(const CommandLineOptions& o, const std::string& option) {
    if (option == "--from") return o.first_year;
    if (option == "--to") return o.last_year;
    if (option == "--lat") return o.latitude_deg;
    if (option == "--lon") return o.longitude_east_deg;
    if (option == "--min-phase" || option == "--min") return o.least_phase;
    if (option == "--format") return static_cast<double>(o.format);
    // The fallback must be a number no accepted value can give, so that a missing value shows as a
    // mismatch. Offsets run from -840 to 840 minutes, which leaves 9999 free; for the job count
    // below, which starts at 1, -1 does the same.
    if (option == "--utc-offset") return o.utc_offset_minutes.value_or(9999);
    if (option == "--jobs" || option == "-j") return o.jobs.value_or(-1);
    if (option == "--model") return static_cast<double>(o.model);
    if (option == "--elevation") return o.elevation_m;
    if (option == "--type") return o.types;
    // Only whether a zone was stored is compared here, not which one; the zone's text is checked
    // in the run description test at the end.
    if (option == "--tz") return o.time_zone.empty() ? 0 : 1;
    if (option == "--name") return static_cast<double>(o.site_name.size());
    // An option without a line above must not pass by accident. NaN is not within any tolerance of
    // any number, so the EXPECT_NEAR that receives it fails.
    return NAN;
}

// The angle rows spell the same few places in many ways: 48:08.4 is 48 + 8.4 / 60 = 48.14, and
// -33:54 is -(33 + 54 / 60) = -33.9, the sign covering the minutes too. The ends of the ranges,
// such as 90S, 180W and +14:00, are accepted. A job count of 08 is read in decimal. For --type the
// bits add up, so total,annular is 4 + 2 = 6 in whichever order the names come.
constexpr GoodValue good_values[] = {
    {"--from", "-1000", -1000},
    {"--from", "+1999", 1999},
    {"--to", "4000", 4000},
    {"--to", "1999", 1999},
    {"--lat", "48.14", munich_latitude_deg},
    {"--lat", "48.14n", munich_latitude_deg},
    {"--lat", "48:08:24N", munich_latitude_deg},
    {"--lat", "48:08:24", munich_latitude_deg},
    {"--lat", "48:08.4", munich_latitude_deg},
    {"--lat", "48\u00b008'24\"N", munich_latitude_deg},
    {"--lat", "48d08'24\"N", munich_latitude_deg},
    {"--lat", "48\u00b008\u203224\u2033N", munich_latitude_deg},
    {"--lon", "74\u00b000\u201936\u201dW", -seventy_four_deg_36_arcsec},
    {"--lat", "48\u00b008.4'", munich_latitude_deg},
    {"--lat", "48.14\u00b0", munich_latitude_deg},
    {"--lat", "-33:54", -33.9},
    {"--lat", "33.9S", -33.9},
    {"--lat", "+90", 90.0},
    {"--lat", "90S", -90.0},
    {"--lat", "48.", 48.0},
    {"--lat", ".5", 0.5},
    {"--lon", "11.58", 11.58},
    {"--lon", "11.58E", 11.58},
    {"--lon", "74W", -74.0},
    {"--lon", "-74.0", -74.0},
    {"--lon", "74:00:36W", -seventy_four_deg_36_arcsec},
    {"--lon", "74\u00b000'36\"w", -seventy_four_deg_36_arcsec},
    {"--lon", "180", 180.0},
    {"--lon", "180W", -180.0},
    {"--min-phase", "0", 0.0},
    {"--min-phase", "1", 1.0},
    {"--min-phase", "1.000", 1.0},
    {"--min", "0.5", 0.5},  // an unambiguous prefix of a long option
    {"--format", "report", static_cast<double>(OutputFormat::report)},
    {"--format", "csv", static_cast<double>(OutputFormat::csv)},
    {"--format", "svg", static_cast<double>(OutputFormat::svg)},
    {"--format", "table", static_cast<double>(OutputFormat::table)},
    {"--format", "ics", static_cast<double>(OutputFormat::ics)},
    {"--utc-offset", "+02:00", 120},
    {"--utc-offset", "+5:45", 345},
    {"--utc-offset", "+14:00", 840},
    {"--utc-offset", "-14:00", -840},
    {"--utc-offset", "-00:00", 0},
    {"--jobs", "1", 1},
    {"--jobs", "1024", 1024},
    {"-j", "08", 8},
    {"--model", "traditional", static_cast<double>(EphemerisModel::traditional)},
    {"--elevation", "520", 520.0},
    {"--elevation", "-500", -500.0},
    {"--elevation", "9000", 9000.0},
    {"--elevation", "-12.5", -12.5},
    {"--elevation", "-0", 0.0},
    {"--model", "modern", static_cast<double>(EphemerisModel::modern)},
    {"--type", "partial", 1},
    {"--type", "annular", 2},
    {"--type", "total", 4},
    {"--type", "total,annular", 6},
    {"--type", "partial,annular,total", 7},
    {"--tz", "Europe/Berlin", 1},
    {"--tz", "America/Chicago", 1},
    {"--tz", "UTC", 1},
    {"--tz", "lmt", 1},
    {"--name", "M\u00fcnchen", 8},           // UTF-8: 8 bytes for 7 letters
    {"--name", "\u5317\u4eac", 6},             // Beijing in Chinese
    // The joiners, which Persian and the Indic scripts spell with: kept.
    {"--name", "\u0646\u0627\u0645\u200c\u0647\u0627 \u0915\u094d\u200d\u0937", 26},
    {"--name", "Saint-\u00c9tienne \"Les Baraques\" & <Co>; x,y", 41},
};

// Builds a complete command line around each row, so that the value under test is the only thing
// that could be refused. The trace names the row, which matters because a failed ASSERT below
// leaves the whole test and the rows after it are not tried.
TEST(CommandLine, ReadsEachGoodValue) {
    for (const GoodValue& c : good_values) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // A std::string, so that the comparisons below go by content; comparing the table's const
        // char pointers with literals would compare addresses.
        const std::string option = c.option;
        // --lat and --lon replace Munich's; the rest come after it.
        std::vector<std::string> arguments = munich;
        // Index 3 is the latitude's value and index 5 the longitude's, counted in `munich` without
        // the program name, so reordering that list would break these two lines. The value is
        // replaced in place because a second --lat would be refused. A --from row gets a fresh
        // list whose --to is 4000, the latest year allowed, so no accepted first year can lie
        // after it.
        if (option == "--lat") arguments[3] = c.value;
        else if (option == "--lon") arguments[5] = c.value;
        else if (option == "--from") arguments = {"--from", c.value, "--to", "4000", "--lat", "0", "--lon", "0"};
        // Local times are for the formats that give them, a name for those
        // with a title.
        else if (option == "--utc-offset" || option == "--tz")
            arguments = munich_with({"--format", "csv", c.option, c.value});
        else if (option == "--name")
            arguments = munich_with({"--format", "table", c.option, c.value});
        else arguments = munich_with({c.option, c.value});
        const ParsedCommandLine parsed = parse(arguments);
        ASSERT_EQ(parsed.action, CommandLineAction::run) << parsed.error;
        // Degrees put together from minutes and seconds may be off in the last bits, so equality
        // would be too strict. The tolerance is still far below one arcsecond, about 2.8e-4
        // degrees, and for whole numbers and enum values it amounts to equality.
        EXPECT_NEAR(parsed_value(parsed.options, option), c.expected, 1e-12);
    }
}

// A bad command line and the start of its error line: the option, the value
// as given, then the accepted form.
struct BadLine {
    // Given without the program name, which `parse` adds.
    std::vector<std::string> arguments;
    // Only the beginning is compared, so a row can stop once the option, the value and the reason
    // are settled. Rows that share an accepted form often spell it out once and end at "expected"
    // afterwards.
    const char* error_start;
};

// Keep a new row right in everything but the mistake it is about, because one error is reported
// for the whole line and another mistake might be the one named. Some rows fix that order: in
// --from --lat 0, the text --lat is taken as the year, and the message is about this bad year, not
// about the stray 0 that follows. Limits are tried just past the edge: 90:00:01 is one arcsecond
// over 90 degrees, +14:01 one minute over the largest offset, and the name of 201 letters one byte
// over 200.
const BadLine bad_lines[] = {
    {{"--from", "1999.0", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '1999.0': expected a whole year from -1000 to 4000"},
    {{"--from", "4001", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '4001': expected a whole year"},
    {{"--from", "-1001", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '-1001': expected"},
    {{"--from", "19a", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '19a': expected"},
    {{"--from", "", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '': expected"},
    {{"--from", "99999999999", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '99999999999': expected"},
    {{"--from", "2000", "--to", "1999", "--lat", "0", "--lon", "0"}, "umbrant: --to 1999 is before --from 2000"},
    {{"--from", "1999", "--to", "4001", "--lat", "0", "--lon", "0"}, "umbrant: invalid --to '4001': expected a whole year"},
    {{"--from", "1999", "--lat", "91", "--lon", "0"}, "umbrant: invalid --lat '91': expected degrees north from -90 to 90, as 48.14, 48.14N, 33.9S"},
    {{"--from", "1999", "--lat", "90:00:01", "--lon", "0"}, "umbrant: invalid --lat '90:00:01': expected"},
    {{"--from", "1999", "--lat", "-33.9S", "--lon", "0"}, "umbrant: invalid --lat '-33.9S': expected"},
    {{"--from", "1999", "--lat", "48.14E", "--lon", "0"}, "umbrant: invalid --lat '48.14E': expected"},
    {{"--from", "1999", "--lat", "48:60", "--lon", "0"}, "umbrant: invalid --lat '48:60': expected"},
    {{"--from", "1999", "--lat", "48:08:60", "--lon", "0"}, "umbrant: invalid --lat '48:08:60': expected"},
    {{"--from", "1999", "--lat", "48.5:30", "--lon", "0"}, "umbrant: invalid --lat '48.5:30': expected"},
    {{"--from", "1999", "--lat", "48:08:24:1", "--lon", "0"}, "umbrant: invalid --lat '48:08:24:1': expected"},
    {{"--from", "1999", "--lat", "48::", "--lon", "0"}, "umbrant: invalid --lat '48::': expected"},
    {{"--from", "1999", "--lat", "48\u00b008'24", "--lon", "0"}, "umbrant: invalid --lat '48\u00b008'24': expected"},
    {{"--from", "1999", "--lat", "48\u00b008", "--lon", "0"}, "umbrant: invalid --lat '48\u00b008': expected"},
    {{"--from", "1999", "--lat", "1e1", "--lon", "0"}, "umbrant: invalid --lat '1e1': expected"},
    {{"--from", "1999", "--lat", "nan", "--lon", "0"}, "umbrant: invalid --lat 'nan': expected"},
    {{"--from", "1999", "--lat", "inf", "--lon", "0"}, "umbrant: invalid --lat 'inf': expected"},
    {{"--from", "1999", "--lat", " 48", "--lon", "0"}, "umbrant: invalid --lat ' 48': expected"},
    {{"--from", "1999", "--lat", "48 ", "--lon", "0"}, "umbrant: invalid --lat '48 ': expected"},
    {{"--from", "1999", "--lat", "48.1.4", "--lon", "0"}, "umbrant: invalid --lat '48.1.4': expected"},
    {{"--from", "1999", "--lat", "N", "--lon", "0"}, "umbrant: invalid --lat 'N': expected"},
    {{"--from", "1999", "--lat", "", "--lon", "0"}, "umbrant: invalid --lat '': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "181"}, "umbrant: invalid --lon '181': expected degrees EAST from -180 to 180, as 11.58, 11.58E, 74W, -74.0"},
    {{"--from", "1999", "--lat", "0", "--lon", "74WW"}, "umbrant: invalid --lon '74WW': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "74N"}, "umbrant: invalid --lon '74N': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0x10"}, "umbrant: invalid --lon '0x10': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "+11.58E"}, "umbrant: invalid --lon '+11.58E': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--min-phase", "1.1"}, "umbrant: invalid --min-phase '1.1': expected a number from 0 to 1"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--min-phase", "-0.1"}, "umbrant: invalid --min-phase '-0.1': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--min-phase", "0,5"}, "umbrant: invalid --min-phase '0,5': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--min-phase", "5e-1"}, "umbrant: invalid --min-phase '5e-1': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--format", "txt"}, "umbrant: invalid --format 'txt': expected table, report, csv, json, svg, ics, map, besselian, besselian-json, eclipses, eclipses-csv, eclipses-json, path, path-csv, geojson or kml"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--format", "CSV"}, "umbrant: invalid --format 'CSV': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--model", "ancient"}, "umbrant: invalid --model 'ancient': expected modern or traditional"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--type", "central"}, "umbrant: invalid --type 'central': expected partial, annular or total"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--type", "total,total"}, "umbrant: invalid --type 'total,total': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--type", "total,"}, "umbrant: invalid --type 'total,': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--type", "Total"}, "umbrant: invalid --type 'Total': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--type", ""}, "umbrant: invalid --type '': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "Europe/Munich", "--format", "csv"}, "umbrant: invalid --tz 'Europe/Munich': expected an IANA time zone the system's database knows"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "LMT", "--format", "csv"}, "umbrant: invalid --tz 'LMT': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "", "--format", "csv"}, "umbrant: invalid --tz '': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "../../etc/passwd", "--format", "csv"}, "umbrant: invalid --tz '../../etc/passwd': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "lmt", "--utc-offset", "+01:00", "--format", "csv"}, "umbrant: --tz and --utc-offset exclude each other"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--tz", "Europe/Berlin"}, "umbrant: --tz does not apply to --format report, whose times are UT"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+01:00", "--format", "report"}, "umbrant: --utc-offset does not apply to --format report"},
    {{"--from", "0", "--to", "10", "--lat", "0", "--lon", "0", "--format", "ics"}, "umbrant: --format ics needs --from 1 or later"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "Here"}, "umbrant: --name does not apply to --format report, which has no title"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "Here", "--format", "csv"}, "umbrant: --name does not apply to --format csv, which has no title: the name goes in the titles of --format table, json, svg and ics"},
    {{"--grid", "0:10:10,0:10:10", "--from", "2000", "--format", "table"}, "umbrant: --format table shows one site: give --format csv, json or map with --grid"},
    {{"--sites", "sites.csv", "--from", "2000", "--format", "ics"}, "umbrant: --format ics shows one site"},
    {{"--grid", "0:10:10,0:10:10", "--from", "2000", "--name", "Here"}, "umbrant: --name and --grid exclude each other"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", ""}, "umbrant: invalid --name '': expected the site's name, 1 to 200 bytes of UTF-8 without control characters"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\tb"}, "umbrant: invalid --name 'a"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "\x1b[31mred"}, "umbrant: invalid --name '"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\x7f"}, "umbrant: invalid --name 'a"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xc2\x85"}, "umbrant: invalid --name 'a"},  // NEL, a C1 control
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "M\xfcnchen"}, "umbrant: invalid --name 'M"},  // Latin-1, not UTF-8
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "\xc0\xaf"}, "umbrant: invalid --name '"},     // overlong '/'
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "\xed\xa0\x80"}, "umbrant: invalid --name '"}, // a surrogate
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "\xe2\x82"}, "umbrant: invalid --name '"},     // cut short
    // Invisible characters that reorder or hide the name: shown escaped, refused.
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "Bath\xe2\x80\xaegnp.exe"}, "umbrant: invalid --name 'Bath\\xE2\\x80\\xAEgnp.exe': expected the site's name, 1 to 200 bytes of UTF-8 without control characters or invisible ones (bidirectional controls as U+202E, zero-width spaces)"},  // RIGHT-TO-LEFT OVERRIDE
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xe2\x80\xaa"}, "umbrant: invalid --name 'a\\xE2\\x80\\xAA'"},  // LRE, the first embedding
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xe2\x81\xa6"}, "umbrant: invalid --name 'a\\xE2\\x81\\xA6'"},  // LRI, the first isolate
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xe2\x81\xa9"}, "umbrant: invalid --name 'a\\xE2\\x81\\xA9'"},  // PDI, the last isolate
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xe2\x80\x8b"}, "umbrant: invalid --name 'a\\xE2\\x80\\x8B'"},  // ZERO WIDTH SPACE
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "a\xe2\x80\xa8"}, "umbrant: invalid --name 'a\\xE2\\x80\\xA8'"},  // LINE SEPARATOR
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", "\xef\xbb\xbf" "a"}, "umbrant: invalid --name '\\xEF\\xBB\\xBFa'"},  // ZERO WIDTH NO-BREAK SPACE
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--name", std::string(201, 'a')}, "umbrant: invalid --name 'aaa"},
        {{"--from", "1999", "--lat", "0", "--lon", "0", "--elevation", "9000.5"}, "umbrant: invalid --elevation '9000.5': expected metres above sea level from -500 to 9000"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--elevation", "-501"}, "umbrant: invalid --elevation '-501': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--elevation", "520m"}, "umbrant: invalid --elevation '520m': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--elevation", "nan"}, "umbrant: invalid --elevation 'nan': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+2"}, "umbrant: invalid --utc-offset '+2': expected +HH:MM or -HH:MM"},
    // The sign says which way the offset counts; without it the value is refused.
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "14:00"}, "umbrant: invalid --utc-offset '14:00': expected +HH:MM or -HH:MM"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "5:45"}, "umbrant: invalid --utc-offset '5:45': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+02:60"}, "umbrant: invalid --utc-offset '+02:60': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+14:01"}, "umbrant: invalid --utc-offset '+14:01': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+0200"}, "umbrant: invalid --utc-offset '+0200': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "02:00:00"}, "umbrant: invalid --utc-offset '02:00:00': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--utc-offset", "+002:00"}, "umbrant: invalid --utc-offset '+002:00': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "-j", "0"}, "umbrant: invalid -j/--jobs '0': expected a whole number of threads from 1 to 1024"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--jobs", "-1"}, "umbrant: invalid -j/--jobs '-1': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--jobs", "+4"}, "umbrant: invalid -j/--jobs '+4': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--jobs", "1.5"}, "umbrant: invalid -j/--jobs '1.5': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--jobs", "1025"}, "umbrant: invalid -j/--jobs '1025': expected"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "-o", ""}, "umbrant: invalid -o/--output '': expected a file name, or - for standard output"},
    // Missing values, at the end and in the middle.
    {{"--from", "1999", "--lat", "0", "--lon"}, "umbrant: --lon needs a value: degrees EAST"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "-o"}, "umbrant: -o/--output needs a value: a file name"},
    // A value that looks like an option is still the value.
    {{"--from", "--lat", "0", "--lon", "0"}, "umbrant: invalid --from '--lat': expected"},
    // Unknown, ambiguous and misused options; stray arguments.
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--foo"}, "umbrant: unknown or ambiguous option '--foo'"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--foo=1"}, "umbrant: unknown or ambiguous option '--foo'"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--m", "x"}, "umbrant: unknown or ambiguous option '--m'"},
    {{"--quiet", "-x", "--from", "1999", "--lat", "0", "--lon", "0"}, "umbrant: unknown or ambiguous option '-x'"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--quiet=yes"}, "umbrant: -q/--quiet takes no value ('--quiet=yes')"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "1999"}, "umbrant: unexpected argument '1999'"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "--", "x"}, "umbrant: unexpected argument 'x'"},
    // Options given twice, options missing.
    {{"--from", "1999", "--lat", "48.1", "--lat", "49", "--lon", "0"}, "umbrant: --lat given twice ('48.1', then '49')"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "-q", "--quiet"}, "umbrant: -q/--quiet given twice"},
    {{"--from", "1999", "--lat", "0", "--lon", "0", "-o", "a", "--output", "b"}, "umbrant: -o/--output given twice ('a', then 'b')"},
    {{"--lat", "0", "--lon", "0"}, "umbrant: --from is required: a whole year"},
    {{"--from", "1999", "--lon", "0"}, "umbrant: --lat is required: degrees north"},
    {{"--from", "1999", "--lat", "0"}, "umbrant: --lon is required: degrees EAST"},
    // An error before --help is still an error, and so is an argument that
    // is no option after it.
    {{"--lat", "99", "--help"}, "umbrant: invalid --lat '99'"},
    {{"-V", "extra"}, "umbrant: unexpected argument 'extra'"},
    {{"--help", "--from", "1999", "extra"}, "umbrant: unexpected argument 'extra'"},
};

TEST(CommandLine, GivesOneLineNamingTheOptionTheValueAndTheForm) {
    for (const BadLine& c : bad_lines) {
        std::string shown;
        // Brackets around each argument keep an empty one, or one with a space at its end, visible
        // in the trace: an empty latitude shows as [--lat][].
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const ParsedCommandLine parsed = parse(c.arguments);
        ASSERT_EQ(parsed.action, CommandLineAction::error);
        // Searching backwards from position 0 can match only at position 0, so this asks whether
        // the error starts with the expected text, without scanning the rest of it.
        EXPECT_EQ(parsed.error.rfind(c.error_start, 0), 0U) << parsed.error;
        // The error carries no newline at all, not even at its end, so whatever prints it has to
        // end the line.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

// What the user typed comes back on one line, with nothing a terminal would
// act on: control bytes and stray bytes as \xHH, wherever a value is echoed.
TEST(CommandLine, ErrorLinesShowControlBytesEscaped) {
    struct Case {
        std::vector<std::string> arguments;
        // Again just the start of the line. The doubled backslashes in the rows below stand for
        // one printed backslash, so a newline typed by the user is expected as the four characters
        // \x0A.
        const char* error;
    };
    // The rows take different routes to an error: a bad value, a repeated option, a stray
    // argument, an unknown option and a value given to a flag, since each of these echoes what was
    // typed. The literal with \x07 is split before the d because a hex escape takes in every hex
    // digit that follows; unsplit, it would be the single character 0x7D.
    const Case cases[] = {
        {{"--from", "1999", "--lat", "48\n--lon", "--lon", "0"},
         "umbrant: invalid --lat '48\\x0A--lon': expected"},
        {{"--from", "1999", "--lat", "\x1b[31mred", "--lon", "0"},
         "umbrant: invalid --lat '\\x1B[31mred': expected"},
        {{"--from", "1999", "--lat", "1", "--lat", "2\r", "--lon", "0"},
         "umbrant: --lat given twice ('1', then '2\\x0D')"},
        {{"--from", "1999", "--lat", "0", "--lon", "0", "x\ty"},
         "umbrant: unexpected argument 'x\\x09y'"},
        {{"--from", "1999", "--lat", "0", "--lon", "0", "--b\x07" "d"},
         "umbrant: unknown or ambiguous option '--b\\x07d'"},
        {{"--from", "1999", "--lat", "0", "--lon", "0", "--quiet=\x1b"},
         "umbrant: -q/--quiet takes no value ('--quiet=\\x1B')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ParsedCommandLine parsed = parse(c.arguments);
        ASSERT_EQ(parsed.action, CommandLineAction::error);
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0U) << parsed.error;
    }
}

// Compares whole lines, where the tables above compare only their beginnings, so any change to the
// wording after "expected" shows up here.
TEST(CommandLine, FullErrorLinesOfTheCommonMistakes) {
    // Neither --from nor a site is given here, yet the repeated flag is what gets reported: the
    // check for repeats comes before the one for required options.
    EXPECT_EQ(parse({"-q", "-q"}).error, "umbrant: -q/--quiet given twice");
    EXPECT_EQ(parse({"--from", "1999", "--lat", "48.14", "--lon", "200"}).error,
              "umbrant: invalid --lon '200': expected degrees EAST from -180 to 180, as "
              "11.58, 11.58E, 74W, -74.0, 74:00:36W or 74\u00b000\u203236\u2033W");
    EXPECT_EQ(parse({"--from", "2000", "--to", "1999", "--lat", "0", "--lon", "0"}).error,
              "umbrant: --to 1999 is before --from 2000: the last year must not precede the "
              "first");
    EXPECT_EQ(parse({"--from", "1999", "--lat", "0", "--lon", "0", "--bogus"}).error,
              "umbrant: unknown or ambiguous option '--bogus' (umbrant --help lists the "
              "options)");
}

// An unknown long option names the option meant, when one is near: a
// name mistyped, or written out in full where the option is short. An
// ambiguous prefix, a short option and a name near none get no guess.
TEST(CommandLine, AnUnknownOptionNamesTheOptionMeant) {
    // Not every pair is a slip of a letter or two. --threads has little in common with the
    // spelling of --jobs, nor --timezone with --tz, so such rows hold the guess to the meaning of
    // a word as well as to its spelling.
    const struct {
        const char* option;
        const char* meant;  // "" for no guess
    } cases[] = {
        {"--lattitude", "--lat"},   {"--latitude", "--lat"},      {"--longitude", "--lon"},
        {"--longitude=11.58E", "--lon"}, {"--timezone", "--tz"},  {"--time-zone", "--tz"},
        {"--elevaton", "--elevation"}, {"--formt", "--format"},   {"--ouput", "--output"},
        {"--min-phse", "--min-phase"}, {"--modle", "--model"},    {"--threads", "--jobs"},
        {"--lunaton", "--lunation"}, {"--grd", "--grid"},
        {"--m", ""},                {"--bogus", ""},              {"--xyzzy-plugh", ""},
        {"-x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::string shown = c.option;
        // The message shows the option without its value, so --longitude=11.58E is expected as
        // --longitude. When there is no '=', `find` returns npos and the substring is the whole
        // name.
        shown = shown.substr(0, shown.find('='));
        // The guess brings its own question mark and space, so it can be set in front of the fixed
        // hint: (did you mean --lat? umbrant --help lists the options). With no guess it is empty
        // and the parenthesis holds the hint alone.
        const std::string guess =
            *c.meant == '\0' ? "" : std::string("did you mean ") + c.meant + "? ";
        // The required options are all present and right, so the unknown one is the only thing to
        // report, and the full line is compared to catch a guess where none is expected.
        EXPECT_EQ(parse({"--from", "1999", "--lat", "0", "--lon", "0", c.option}).error,
                  "umbrant: unknown or ambiguous option '" + shown + "' (" + guess +
                      "umbrant --help lists the options)");
    }
}

TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    // These two answers need none of the required options. They are found while the arguments are
    // read from left to right, so an error further left still wins, as the last rows of
    // `bad_lines` show.
    EXPECT_EQ(parse({"--help"}).action, CommandLineAction::help);
    EXPECT_EQ(parse({"-h"}).action, CommandLineAction::help);
    EXPECT_EQ(parse({"--version"}).action, CommandLineAction::version);
    EXPECT_EQ(parse({"-V"}).action, CommandLineAction::version);
    // Without the required options, and before a bad value.
    EXPECT_EQ(parse({"--from", "1999", "-h", "--lat", "99"}).action, CommandLineAction::help);
    // The version is written out here and ends with a newline, so raising it means changing this
    // line as well.
    EXPECT_EQ(version_text(), "umbrant 1.2.0\n");
}

TEST(CommandLine, ParsingTwiceGivesTheSameResult) {
    // getopt_long keeps its place between calls; each parse starts afresh.
    const ParsedCommandLine first = parse(munich_with({"-j", "2"}));
    // This second call is the one at risk. If the scan went on from where the first call stopped,
    // it would start past the end of the new argument list, find no options and report --from as
    // missing.
    const ParsedCommandLine second = parse(munich_with({"-j", "2"}));
    ASSERT_EQ(second.action, CommandLineAction::run) << second.error;
    EXPECT_EQ(first.options.jobs, second.options.jobs);
}

TEST(CommandLine, HelpNamesEveryOptionAndBothLongitudeConventions) {
    const std::string help = help_text();
    // The help opens with the same usage line that `usage_line` returns on its own, so the two
    // cannot drift apart.
    EXPECT_EQ(help.rfind(usage_line(), 0), 0U);
    // The comma in the short names is needed: -o alone would also be found inside --output, and -j
    // inside --jobs, so the check would pass even if the short form were not listed.
    for (const char* option : {"--from", "--to", "--lat", "--lon", "--min-phase", "--format",
                               "--output", "--utc-offset", "--jobs", "--quiet", "--model",
                               "--elevation", "--help", "--version", "-o,", "-j,", "-q,", "-h,", "-V,"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The command line counts longitude positive to the east, the dialogue positive to the west.
    // The help must mention both, since mixing them up puts the site on the other side of
    // Greenwich without any error.
    EXPECT_NE(help.find("degrees EAST"), std::string::npos);
    EXPECT_NE(help.find("WEST positive"), std::string::npos);
    const std::string usage = usage_line();
    // The first newline is also the last character, which means the usage text is one line and
    // ends with its line break.
    EXPECT_EQ(usage.find('\n'), usage.size() - 1);
}

// The command line's east longitude is the dialogue's west longitude with
// the sign flipped: the canon gets the very double the dialogue's answer
// gives, and the report header reads the same.
TEST(CommandLine, EastLongitudeIsTheDialoguesWestAnswerFlipped) {
    struct Site {
        const char* lat;
        const char* lon;
        const char* dialogue_latitude;
        const char* dialogue_longitude;
    };
    // Each row gives one place twice, first as the options spell it and then as it would be
    // answered in the dialogue. The latitudes keep their sign and the longitudes change it: 74.0W
    // is 74.0 in the dialogue, and 180 becomes -180.
    const Site sites[] = {
        {"48.14N", "11.58E", "48.14", "-11.58"},
        {"40.7", "74.0W", "40.7", "74.0"},
        {"33.9S", "-151.2", "-33.9", "151.2"},
        {"0", "0", "0", "0"},      // Greenwich on the equator
        // -0 reads as 0: no output of the command line echoes a negative zero.
        {"-0", "-0", "0", "0"},
        {"0S", "0W", "0", "0"},
        {"0", "180", "0", "-180"},
    };
    for (const Site& site : sites) {
        SCOPED_TRACE(std::string(site.lat) + " " + site.lon);
        const ParsedCommandLine parsed =
            parse({"--from", "1999", "--lat", site.lat, "--lon", site.lon});
        ASSERT_EQ(parsed.action, CommandLineAction::run) << parsed.error;
        // The sign of the longitude changes in this step: `parsed.options` still counts east as
        // positive, while the run's settings count west as positive, as the dialogue does.
        const RunDescription run = run_description_of(parsed.options);
        const double latitude = parse_real_answer(site.dialogue_latitude);
        const double longitude = parse_real_answer(site.dialogue_longitude);
        // Exact equality is meant here, not a tolerance. Both ways must give the same double, so
        // that a run started from options cannot differ from one started in the dialogue.
        EXPECT_EQ(run.settings.site.latitude, latitude);
        EXPECT_EQ(std::signbit(run.settings.site.latitude), std::signbit(latitude));
        EXPECT_EQ(run.settings.site.longitude, longitude);
        // 0.0 and -0.0 compare equal, so the check above cannot tell them apart. Flipping the sign
        // of a zero longitude by plain negation would give -0.0, which this line would catch for a
        // site on the Greenwich meridian.
        EXPECT_EQ(std::signbit(run.settings.site.longitude), std::signbit(longitude));

        CanonSettings dialogue = run.settings;
        // Starts from the same settings and replaces only the site, so a difference between the
        // two headers can come only from the coordinates.
        dialogue.site = {latitude, longitude};
        std::string from_options;
        std::string from_dialogue;
        append_report_header(from_options, run.settings, EphemerisModel::traditional);
        append_report_header(from_dialogue, dialogue, EphemerisModel::traditional);
        EXPECT_EQ(from_options, from_dialogue);
    }
}

TEST(CommandLine, RunDescriptionCarriesTheYearsPhaseModelAndOffset) {
    // The table format is chosen because the default report takes neither an offset nor a name:
    // its times are UT and it has no title. --tz is left out here, since it and --utc-offset
    // exclude each other, and gets a parse of its own further down.
    const ParsedCommandLine parsed =
        parse(munich_with({"--to", "2001", "--min-phase", "0.5", "--model", "modern",
                           "--utc-offset", "+02:00", "--format", "table", "--type",
                           "total,annular", "--name", "M\u00fcnchen"}));
    ASSERT_EQ(parsed.action, CommandLineAction::run) << parsed.error;
    const RunDescription run = run_description_of(parsed.options);
    EXPECT_EQ(run.settings.first_year, 1999);
    EXPECT_EQ(run.settings.last_year, 2001);
    EXPECT_EQ(run.settings.least_phase, 0.5);
    EXPECT_EQ(run.model, EphemerisModel::modern);
    EXPECT_EQ(run.utc_offset_minutes, 120);
    EXPECT_TRUE(run.time_zone.empty());
    // total is 4 and annular is 2, so the mask arrives as 6, the same number the options held.
    EXPECT_EQ(run.types, 6);
    EXPECT_EQ(run.site_name, "M\u00fcnchen");
    const ParsedCommandLine zone =
        parse(munich_with({"--format", "ics", "--tz", "America/Chicago"}));
    ASSERT_EQ(zone.action, CommandLineAction::run) << zone.error;
    EXPECT_EQ(run_description_of(zone.options).time_zone, "America/Chicago");
    // A named zone leaves the fixed offset without a value, just as the offset above left the
    // zone's name empty, so at most one of the two is set in a run description made from accepted
    // options.
    EXPECT_FALSE(run_description_of(zone.options).utc_offset_minutes);
}

}  // namespace
