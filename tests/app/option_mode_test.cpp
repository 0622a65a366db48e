// The built program run with a command line, as a script runs it: exit
// status, the line on standard error, what it writes and where; and the
// report it writes against the dialogue's umbrant.txt for the same canon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "option_program.h"

namespace fs = std::filesystem;
using option_program::Arguments;
using option_program::canon_text;
using option_program::joined;
using option_program::Launch;
using option_program::read_file;
using option_program::Result;
using option_program::Scratch;
using option_program::usage;
using option_program::with_environment;
using option_program::with_file_size_limit;
using option_program::with_input;
using option_program::with_standard_output_device;
using option_program::with_stderr_on_terminal;
using option_program::write_file;

namespace {

// Most tests below build on this canon. It names no --format, --model, --min-phase or -o, so it
// also exercises the defaults: the modern model's report, least phase 0, written to umbrant.txt.
// It has to stand above the tables that copy it, because objects in one source file are
// initialised from top to bottom.
const Arguments munich{"--from", "1999", "--to", "2001", "--lat", "48.14", "--lon", "11.58"};

// The accepted forms as the error lines state them.
const std::string year_form =
    "a whole year from -1000 to 4000 (astronomical numbering: 0 is 1 BC)";
const std::string latitude_form =
    "degrees north from -90 to 90, as 48.14, 48.14N, 33.9S, 48:08:24N or 48\u00b008\u203224\u2033N";
// East is positive here, while the dialogue takes west as positive; the word in capitals is part
// of the message the program must print.
const std::string longitude_form =
    "degrees EAST from -180 to 180, as 11.58, 11.58E, 74W, -74.0, 74:00:36W or "
    "74\u00b000\u203236\u2033W";
// The bad values below break this form in three ways: +14:01 is a minute past the end of the
// range, +02:60 has too many minutes, and +0200 lacks the colon.
const std::string offset_form =
    "+HH:MM or -HH:MM from -14:00 to +14:00, as +02:00 or -05:30";
// Shared by the -j and --jobs rows. The message for a bad UMBRANT_JOBS is spelled out in its own
// test, so a change of the limit has to be made in both places.
const std::string jobs_form = "a whole number of threads from 1 to 1024";

// A command line to be refused, with the complaint it must give. The usage text is left out of the
// line because the test appends it to each one.
struct BadCommandLine {
    Arguments arguments;
    std::string line;  // the first line on standard error, without its newline
};

// A value may be numerically in range and still be refused for its form, as 1e3 for a year or 1e-1
// for a phase. The bad --utc-offset rows leave the format at its default, report, which takes no
// offset at all, so they also fix that a malformed value is reported before that clash. The
// unknown zone is paired with --format table instead. --to 1998 stands before --from 1999, so the
// two years can be compared only after both are read.
const BadCommandLine bad_command_lines[] = {
    {{"--from", "1999.5", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --from '1999.5': expected " + year_form},
    {{"--from", "-1001", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --from '-1001': expected " + year_form},
    {{"--from", "4001", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --from '4001': expected " + year_form},
    {{"--from", "1e3", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --from '1e3': expected " + year_form},
    {{"--from", "", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --from '': expected " + year_form},
    {{"--from", "1999", "--to", "4001", "--lat", "1", "--lon", "1"},
     "umbrant: invalid --to '4001': expected " + year_form},
    {{"--from", "1999", "--lat", "48.14x", "--lon", "1"},
     "umbrant: invalid --lat '48.14x': expected " + latitude_form},
    {{"--from", "1999", "--lat", "90.5", "--lon", "1"},
     "umbrant: invalid --lat '90.5': expected " + latitude_form},
    {{"--from", "1999", "--lat", "+48.14N", "--lon", "1"},
     "umbrant: invalid --lat '+48.14N': expected " + latitude_form},
    {{"--from", "1999", "--lat", "48:60N", "--lon", "1"},
     "umbrant: invalid --lat '48:60N': expected " + latitude_form},
    {{"--from", "1999", "--lat", "48.5:08", "--lon", "1"},
     "umbrant: invalid --lat '48.5:08': expected " + latitude_form},
    {{"--from", "1999", "--lat", "48.14E", "--lon", "1"},
     "umbrant: invalid --lat '48.14E': expected " + latitude_form},
    {{"--from", "1999", "--lat", "1", "--lon", "180.01"},
     "umbrant: invalid --lon '180.01': expected " + longitude_form},
    {{"--from", "1999", "--lat", "1", "--lon", "11.58N"},
     "umbrant: invalid --lon '11.58N': expected " + longitude_form},
    {{"--from", "1999", "--lat", "1", "--lon", "nan"},
     "umbrant: invalid --lon 'nan': expected " + longitude_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--min-phase", "1.5"},
     "umbrant: invalid --min-phase '1.5': expected a number from 0 to 1"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--min-phase", "-0.1"},
     "umbrant: invalid --min-phase '-0.1': expected a number from 0 to 1"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--min-phase", "1e-1"},
     "umbrant: invalid --min-phase '1e-1': expected a number from 0 to 1"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--format", "xml"},
     "umbrant: invalid --format 'xml': expected table, report, csv, json, svg, ics, map, besselian, besselian-json, eclipses, eclipses-csv, eclipses-json, path, path-csv, geojson or kml"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--tz", "Mars/Olympus_Mons", "--format",
      "table"},
     "umbrant: invalid --tz 'Mars/Olympus_Mons': expected an IANA time zone the system's "
     "database knows, as Europe/Berlin or America/Chicago, or lmt for the site's local mean "
     "time, or lat for its local apparent time"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--tz", "Europe/Berlin"},
     "umbrant: --tz does not apply to --format report, whose times are UT as the dialogue's "
     "report gives them: use --format table, csv, json, svg or ics for local times"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--utc-offset", "+01:00", "--format",
      "report"},
     "umbrant: --utc-offset does not apply to --format report, whose times are UT as the "
     "dialogue's report gives them: use --format table, csv, json, svg or ics for local times"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--format", "csv", "--tz", "lmt",
      "--utc-offset", "+01:00"},
     "umbrant: --tz and --utc-offset exclude each other: give one clock for the local times"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--utc-offset", "+14:01"},
     "umbrant: invalid --utc-offset '+14:01': expected " + offset_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--utc-offset", "+02:60"},
     "umbrant: invalid --utc-offset '+02:60': expected " + offset_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--utc-offset", "+0200"},
     "umbrant: invalid --utc-offset '+0200': expected " + offset_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "-j", "0"},
     "umbrant: invalid -j/--jobs '0': expected " + jobs_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--jobs", "1025"},
     "umbrant: invalid -j/--jobs '1025': expected " + jobs_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "-j", "+2"},
     "umbrant: invalid -j/--jobs '+2': expected " + jobs_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--model", "new"},
     "umbrant: invalid --model 'new': expected modern or traditional"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "-o", ""},
     "umbrant: invalid -o/--output '': expected a file name, or - for standard output"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--bogus"},
     "umbrant: unknown or ambiguous option '--bogus' (umbrant --help lists the options)"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "-x"},
     "umbrant: unknown or ambiguous option '-x' (umbrant --help lists the options)"},
    // --m could be --min-phase or --model.
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--m", "x"},
     "umbrant: unknown or ambiguous option '--m' (umbrant --help lists the options)"},
    {{"--from", "1999", "--lon", "1", "--lat"},
     "umbrant: --lat needs a value: " + latitude_form},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "-o"},
     "umbrant: -o/--output needs a value: a file name, or - for standard output"},
    {{"--to", "1998", "--from", "1999", "--lat", "1", "--lon", "1"},
     "umbrant: --to 1998 is before --from 1999: the last year must not precede the first"},
    {{"--from", "1999", "--lat", "1"}, "umbrant: --lon is required: " + longitude_form},
    {{"--lat", "1", "--lon", "1"}, "umbrant: --from is required: " + year_form},
    {{"--from", "1999", "--lat", "1", "--lat", "2", "--lon", "1"},
     "umbrant: --lat given twice ('1', then '2')"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "extra"},
     "umbrant: unexpected argument 'extra' (every value follows its option)"},
    {{"--from", "1999", "--lat", "1", "--lon", "1", "--quiet=yes"},
     "umbrant: -q/--quiet takes no value ('--quiet=yes')"},
};

// Status 2 marks a command line that was refused, as against 1 for a run that failed while
// writing.
TEST(OptionMode, ABadCommandLineGivesStatusTwoOneLineAndTheUsageAndTouchesNothing) {
    for (const BadCommandLine& bad : bad_command_lines) {
        // The quotes keep an empty argument visible in the trace: --from '' would otherwise look
        // like an option without its value.
        std::string shown;
        for (const std::string& a : bad.arguments) shown += " '" + a + "'";
        SCOPED_TRACE("umbrant" + shown);
        // A new folder for each command line, so a file left behind by one cannot hide or cause a
        // failure in the next.
        Scratch folder;
        const std::string earlier = "an earlier report\n";
        // umbrant.txt is where a run without -o writes. With a file already there, a program that
        // opened its output before it had checked the arguments would be caught by the changed
        // contents.
        write_file(folder.work() / "umbrant.txt", earlier);
        const Result r = folder.run(bad.arguments);
        EXPECT_EQ(r.status, 2);
        // Standard error is compared whole, so a second complaint or a stray progress line fails
        // the test as surely as a wrong message does.
        EXPECT_EQ(r.err, bad.line + "\n" + usage);
        EXPECT_EQ(r.out, "");
        // The listing must match exactly, which also rules out a temporary file left in the
        // folder.
        EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
        EXPECT_EQ(read_file(folder.work() / "umbrant.txt"), earlier);
    }
}

// Good values, each run to standard output: the report's header shows how
// the site and the least phase were read, and where a second form is
// given, it gives the same canon byte for byte as the first.
struct GoodCommandLine {
    Arguments arguments;
    // Compared from the second line on, since the title above it changes with the model.
    std::string header;  // lines 2 and 3 of the report
    // Another spelling of the same canon, whose whole output must be identical. The header rounds
    // to two decimals and would miss a small error in reading minutes or seconds; the eclipse
    // times and phases below it give a finer check.
    Arguments same_as;   // empty: no second form
};

// Numbers are right-aligned in six columns, hence the two blanks before 48.14 and the single one
// before 151.20 in the Sydney header. The sign never shows: it becomes N or S, E or W.
const std::string munich_header =
    "  for latitude  48.14 N, longitude  11.58 E.\n  All eclipses with phase >= 0.000.\n";

// The sexagesimal rows are the same site worked out: 48:08:24 is 48 + 8/60 + 24/3600 = 48.14,
// 48d08.4' is 48 + 8.4/60 = 48.14, and 11:34:48 and 11:34.8 are both 11.58. The rows for the years
// -1000 and 4000 give --to on one side only, so they also check that the last year defaults to the
// first. The traditional model has no second form here, because its title differs from that of the
// default canon.
const GoodCommandLine good_command_lines[] = {
    {munich, munich_header, {}},
    {{"--from", "1999", "--to", "2001", "--lat", "48.14N", "--lon", "11.58E"}, munich_header,
     munich},
    {{"--from", "1999", "--to", "2001", "--lat", "48.14n", "--lon", "11.58e"}, munich_header,
     munich},
    {{"--from", "1999", "--to", "2001", "--lat", "48:08:24N", "--lon", "11:34:48E"},
     munich_header, munich},
    {{"--from", "1999", "--to", "2001", "--lat", "48\u00b008'24\"N", "--lon",
      "11\u00b034'48\"E"},
     munich_header, munich},
    {{"--from", "1999", "--to", "2001", "--lat", "48d08.4'", "--lon", "11:34.8"},
     munich_header, munich},
    // getopt_long's other spellings: "=" and an unambiguous prefix.
    {{"--from=1999", "--to=2001", "--la=48.14", "--lo", "11.58", "--min=0"}, munich_header,
     munich},
    {{"--from", "1999", "--to", "2001", "--lat", "33.9S", "--lon", "151.2E"},
     "  for latitude  33.90 S, longitude 151.20 E.\n  All eclipses with phase >= 0.000.\n",
     {"--from", "1999", "--to", "2001", "--lat", "-33.9", "--lon", "+151.2"}},
    {{"--from", "1999", "--to", "2001", "--lat", "40.7", "--lon", "74W"},
     "  for latitude  40.70 N, longitude  74.00 W.\n  All eclipses with phase >= 0.000.\n",
     {"--from", "1999", "--to", "2001", "--lat", "40.7", "--lon", "-74.0"}},
    {{"--from", "1999", "--to", "2001", "--lat", "40.7", "--lon", "74:00:00W"},
     "  for latitude  40.70 N, longitude  74.00 W.\n  All eclipses with phase >= 0.000.\n",
     {"--from", "1999", "--to", "2001", "--lat", "40.7", "--lon", "-74"}},
    // The ends of every range.
    {{"--from", "-1000", "--lat", "90", "--lon", "180"},
     "  for latitude  90.00 N, longitude 180.00 E.\n  All eclipses with phase >= 0.000.\n",
     {"--from", "-1000", "--to", "-1000", "--lat", "90N", "--lon", "180E"}},
    {{"--from", "4000", "--to", "4000", "--lat", "-90", "--lon", "-180", "--min-phase", "1"},
     "  for latitude  90.00 S, longitude 180.00 W.\n  All eclipses with phase >= 1.000.\n",
     {"--from", "4000", "--lat", "90S", "--lon", "180W", "--min-phase", "1.0"}},
    // Zeros: the dialogue's answers 0 and -0 both count as north and west.
    {{"--from", "1999", "--to", "2001", "--lat", "0", "--lon", "0", "--min-phase", ".5"},
     "  for latitude   0.00 N, longitude   0.00 W.\n  All eclipses with phase >= 0.500.\n",
     {"--from", "1999", "--to", "2001", "--lat", "-0", "--lon", "-0", "--min-phase", "0.5"}},
    {joined(munich, {"-j", "1024", "-q", "--model", "modern"}), munich_header, munich},
    {joined(munich, {"--jobs", "1", "--quiet", "--format", "report"}), munich_header, munich},
    {joined(munich, {"--model", "traditional"}), munich_header, {}},
};

// Each row is checked twice: the header shows what was understood, and the second form, where
// there is one, shows that the calculation used it.
TEST(OptionMode, GoodValuesInEveryFormGiveTheCanonTheyName) {
    for (const GoodCommandLine& good : good_command_lines) {
        std::string shown;
        for (const std::string& a : good.arguments) shown += " '" + a + "'";
        SCOPED_TRACE("umbrant" + shown);
        const std::string text = canon_text(good.arguments);
        const std::size_t header_start = text.find('\n') + 1;
        EXPECT_EQ(text.substr(header_start, good.header.size()), good.header);
        if (!good.same_as.empty()) {
            // This runs the program again, with the second spelling, and compares the complete
            // text.
            EXPECT_EQ(text, canon_text(good.same_as));
        }
    }
}

// The lengths 39 and 54 count each title with its leading blank and its newline, so anything added
// to the end of the title line fails too. The traditional title carries no model name.
TEST(OptionMode, TheModelIsNamedInTheReportTitle) {
    // The command line's default is the modern model.
    EXPECT_EQ(canon_text(joined(munich, {"--model", "traditional"})).substr(0, 39),
              " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n");
    EXPECT_EQ(canon_text(munich).substr(0, 54),
              " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES (modern model)\n");
    // Naming the default model must change nothing, in the title or in the numbers.
    EXPECT_EQ(canon_text(joined(munich, {"--model", "modern"})), canon_text(munich));
}

TEST(OptionMode, HelpAndVersionGoToStandardOutputWithStatusZero) {
    Scratch folder;
    const Result help = folder.run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The help has to begin with the same usage text that follows a refused command line; what
    // comes after it is free, apart from the options looked for below.
    EXPECT_EQ(help.out.substr(0, usage.size()), usage);
    for (const char* option : {"--from", "--to", "--lat", "--lon", "--min-phase", "--format",
                               "--output", "--utc-offset", "--jobs", "--quiet", "--model",
                               "--tz", "--type", "--name"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Result version = folder.run({"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this word and a blank.
    EXPECT_EQ(version.out.rfind("umbrant ", 0), 0u);
    EXPECT_EQ(version.out.back(), '\n');
    // Neither call may fall through to a calculation, which would leave an umbrant.txt here.
    EXPECT_TRUE(folder.listing().empty());
}

// -o FILE writes that file and nothing else: no umbrant.txt, no temporary
// file left beside it; -o - writes standard output and no file at all.
TEST(OptionMode, TheOutputGoesWhereMinusOSaysAndNowhereElse) {
    // The same checks for each format, since an output path that works for text tables may still
    // go wrong for another writer.
    for (const char* format : {"report", "csv", "json", "svg", "table", "ics"}) {
        SCOPED_TRACE(format);
        const Arguments options = joined(munich, {"--format", format});
        const std::string text = canon_text(options);
        // An assertion that stops the test: with an empty reference, the comparisons below would
        // hold for a program that wrote nothing.
        ASSERT_FALSE(text.empty());

        Scratch folder;
        Result r = folder.run(joined(options, {"-o", "-"}));
        EXPECT_EQ(r.out, text);
        EXPECT_TRUE(folder.listing().empty());

        // The old file is 100,027 bytes long. If the program wrote over it without cutting it to
        // length, a shorter canon would be followed by a tail of x.
        write_file(folder.work() / "canon.out", "an earlier and longer file\n" +
                                                    std::string(100000, 'x'));
        fs::create_directory(folder.work() / "sub");
        // The first path replaces an existing file, the second creates a new one in a subfolder.
        for (const char* path : {"canon.out", "sub/canon.out"}) {
            r = folder.run(joined(options, {"-o", path}));
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(read_file(folder.work() / path), text);
        }
        EXPECT_EQ(folder.listing(), (std::set<std::string>{"canon.out", "sub"}));
        // The listing above shows sub as a single name, so its contents need a look of their own
        // to find a temporary file left beside the target.
        EXPECT_EQ(option_program::listing(folder.work() / "sub"),
                  std::set<std::string>{"canon.out"});
    }
}

// Also checks that a file written by default holds the same bytes as the text canon_text returns
// for these options.
TEST(OptionMode, WithoutMinusOTheReportGoesToUmbrantTxt) {
    Scratch folder;
    const Result r = folder.run(munich);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
    EXPECT_EQ(read_file(folder.work() / "umbrant.txt"), canon_text(munich));
}

// A failure at run time: status 1, one line on standard error, no usage
// line, and whatever was on disk stays as it was, byte for byte.
TEST(OptionMode, ARunThatCannotWriteItsOutputFailsWithStatusOneAndLosesNothing) {
    // Two centuries, because the CSV has to grow past the 4096 bytes allowed in one of the cases;
    // a canon that fitted would be written without any error.
    const Arguments canon{"--from", "1900", "--to", "2100", "--lat", "48.14N", "--lon",
                          "11.58E", "--format", "csv"};
    const std::string earlier = "an earlier file\n";
    // The output options are kept apart from the canon and joined to it at the run; an empty
    // launch changes nothing in the program's surroundings.
    struct Case {
        const char* name;
        Arguments output;
        Launch launch;
        std::string line;
    };
    // The ends of the lines are the system's own texts for ENOENT, EISDIR, ENOTDIR, EFBIG and
    // ENOSPC, so they depend on the platform and its language. A write past the file size limit
    // also raises SIGXFSZ, which ends a process by default; the case asks for an ordinary message
    // and status 1 instead. /dev/full is a Linux device that can be opened but fails each write
    // with ENOSPC.
    const Case cases[] = {
        {"no such folder", {"-o", "/nonexistent-dir/x.csv"}, {},
         "umbrant: cannot create /nonexistent-dir/x.csv: No such file or directory"},
        {"a folder of that name", {"-o", "folder"}, {},
         "umbrant: cannot create folder: Is a directory"},
        {"a file as the folder", {"-o", "earlier.csv/x.csv"}, {},
         "umbrant: cannot create earlier.csv/x.csv: Not a directory"},
        {"the file size limit", {"-o", "earlier.csv"}, with_file_size_limit(4096),
         "umbrant: cannot write earlier.csv: File too large"},
        {"a full standard output", {"-o", "-"}, with_standard_output_device("/dev/full"),
         "umbrant: cannot write standard output: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch folder;
        // This file has two parts to play: it is the existing target in the file size case, and
        // the plain file standing where a folder is needed in earlier.csv/x.csv.
        write_file(folder.work() / "earlier.csv", earlier);
        fs::create_directory(folder.work() / "folder");
        // With something inside, the folder also shows whether a failed attempt to write over its
        // name removed or emptied it.
        write_file(folder.work() / "folder" / "inside", earlier);
        const Result r = folder.run(joined(canon, c.output), c.launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.line + "\n");
        EXPECT_EQ(r.out, "");
        // The same two names after each failure: no half-written file may remain, even where the
        // error came in the middle of the output.
        EXPECT_EQ(folder.listing(), (std::set<std::string>{"earlier.csv", "folder"}));
        EXPECT_EQ(read_file(folder.work() / "earlier.csv"), earlier);
        EXPECT_EQ(read_file(folder.work() / "folder" / "inside"), earlier);
    }
}

// A bad variable gives status 2 like a bad option, but no usage text after the line, since the
// command line itself was in order. The canon is a valid one, so the variable is the sole reason
// for refusing.
TEST(OptionMode, ABadJobCountFromTheEnvironmentFailsBeforeAnyWriting) {
    Scratch folder;
    write_file(folder.work() / "umbrant.txt", "earlier\n");
    const Result r = folder.run(munich, with_environment("UMBRANT_JOBS", "zero"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "umbrant: UMBRANT_JOBS must be a whole number of threads from 1 to 1024, "
              "not \"zero\"\n");
    EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
    EXPECT_EQ(read_file(folder.work() / "umbrant.txt"), "earlier\n");
}

// The banner and the progress display go to standard error when it is a
// terminal, never with -q, and never into the output.
TEST(OptionMode, TheBannerAndProgressShowOnlyOnATerminalWithoutQuiet) {
    // The canon goes to standard output and the display to a terminal on standard error, so each
    // can be compared without the other mixed in.
    const Arguments options = joined(munich, {"-o", "-"});
    Scratch folder;
    const std::string text = canon_text(munich);
    const Result shown = folder.run(options, with_stderr_on_terminal());
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, text);
    // The banner names the program's version and the model, not the
    // dialogue's "Based on J.Meeus formulae"; the last line the output.
    std::string version = folder.run({"--version"}).out;
    // Drops the newline, so that the rest of the banner can follow on the same line. Asking the
    // program for its version keeps this test valid when the number changes.
    version.pop_back();
    const std::string banner = version + ": local circumstances of solar eclipses, ";
    // The lines end in \r\n because a terminal by default turns each newline into that pair on
    // output.
    EXPECT_EQ(shown.err.rfind(banner + "modern model\r\n\r\nCalculating canon...", 0), 0u)
        << shown.err;
    EXPECT_EQ(shown.err.find("Meeus"), std::string::npos);
    // The \b is the last backspace of the progress display, which moves back over its own text;
    // the closing line must come straight after it.
    EXPECT_TRUE(shown.err.ends_with("\b Done: wrote standard output\r\n")) << shown.err;
    // The name holds the control byte 1: in the literal the hex escape stops at the full stop,
    // which is no hex digit. Sent raw to a terminal such a byte could disturb the display, so the
    // closing line must spell it as backslash, x, 0, 1.
    const Result traditional = folder.run(
        joined(munich, {"--model", "traditional", "-o", "munich \x01.txt"}),
        with_stderr_on_terminal());
    EXPECT_EQ(traditional.status, 0);
    EXPECT_EQ(traditional.err.rfind(banner + "traditional model\r\n\r\n", 0), 0u)
        << traditional.err;
    EXPECT_TRUE(traditional.err.ends_with("\b Done: wrote munich \\x01.txt\r\n"))
        << "the name as shown_text shows it: " << traditional.err;

    const Result quiet =
        folder.run(joined(options, {"-q"}), with_stderr_on_terminal());
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, text);
    // Empty although standard error is a terminal, so here it is -q that silences both the banner
    // and the progress.
    EXPECT_EQ(quiet.err, "");
}

// The dialogue's umbrant.txt for the same settings. Answers: first year,
// last year, latitude north positive, longitude WEST positive, least phase.
std::string dialogue_report(const std::string& answers) {
    // Without arguments the program starts its dialogue and reads the answers from standard input,
    // one to a line. The folder is new, so the report read back can only come from this run.
    Scratch folder;
    const Result r = folder.run({}, with_input(answers));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
    return read_file(folder.work() / "umbrant.txt");
}

// One canon asked for in both ways. The latitude keeps its sign between the two, the longitude
// changes it: Munich is -11.58 in the answers and 11.58E in the options, New York 74.0 and -74.0.
struct SameCanon {
    const char* site;
    std::string answers;
    Arguments options;
};

// Longyearbyen is written in degrees, minutes and seconds on the option side: 78:13:12 is 78 +
// 13/60 + 12/3600 = 78.22, and 15:39:00 is 15.65. The two Greenwich rows differ in the sign of
// zero, which a parser can easily lose and which decides the letters in the header.
const SameCanon same_canons[] = {
    {"Munich", "1990\n2030\n48.14\n-11.58\n0\n",
     {"--from", "1990", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E"}},
    {"New York", "-1000\n4000\n40.7\n74.0\n0.5\n",
     {"--from", "-1000", "--to", "4000", "--lat", "40.7", "--lon", "-74.0", "--min-phase",
      "0.5"}},
    {"Sydney", "1700\n2300\n-33.87\n-151.21\n0\n",
     {"--from", "1700", "--to", "2300", "--lat", "33.87S", "--lon", "151.21"}},
    {"Longyearbyen", "1000\n3000\n78.22\n-15.65\n0\n",
     {"--from", "1000", "--to", "3000", "--lat", "78:13:12N", "--lon", "15:39:00E"}},
    {"McMurdo", "1500\n2500\n-77.85\n-166.67\n0.2\n",
     {"--from", "1500", "--to", "2500", "--lat", "-77.85", "--lon", "166.67E", "--min-phase",
      "0.2"}},
    {"the equator at Greenwich", "-500\n500\n0\n0\n0\n",
     {"--from", "-500", "--to", "500", "--lat", "0", "--lon", "0"}},
    {"the equator at Greenwich, signed zeros", "-500\n500\n-0\n-0\n0\n",
     {"--from", "-500", "--to", "500", "--lat", "-0", "--lon", "-0"}},
    {"Quito", "1800\n2200\n-0.22\n78.51\n0\n",
     {"--from", "1800", "--to", "2200", "--lat", "0.22S", "--lon", "78.51W"}},
};

TEST(OptionMode, TheReportFormatIsTheDialoguesReportByteForByte) {
    for (const SameCanon& c : same_canons) {
        SCOPED_TRACE(c.site);
        const std::string report = dialogue_report(c.answers);
        // Stops at an empty or very short report, since two runs that both failed to calculate
        // could otherwise agree.
        ASSERT_GT(report.size(), 300u);
        // The dialogue's canon is the traditional model's.
        EXPECT_EQ(canon_text(joined(c.options, {"--format", "report", "--model", "traditional"})),
                  report);
    }
}

// The thread count changes the speed, never a byte.
TEST(OptionMode, TheOutputDoesNotDependOnTheThreadCount) {
    // Two thousand years give enough eclipses to share among several threads, where results put
    // together in the wrong order would show.
    const Arguments canon{"--from", "0", "--to", "2000", "--lat", "40.7", "--lon", "-74.0"};
    for (const char* format : {"report", "csv"}) {
        SCOPED_TRACE(format);
        const Arguments options = joined(canon, {"--format", format});
        // The single-threaded run is the reference, with its count taken from the environment.
        const std::string one =
            canon_text(options, with_environment("UMBRANT_JOBS", "1"));
        ASSERT_GT(one.size(), 50000u);
        EXPECT_EQ(canon_text(joined(options, {"-j", "2"})), one);
        // Option and variable disagree here, 7 against 1. Whichever count is used, the text must
        // be the same.
        EXPECT_EQ(canon_text(joined(options, {"-j", "7"}),
                             with_environment("UMBRANT_JOBS", "1")),
                  one);
    }
}

}  // namespace
