// --tz through the built program: summer time after 2037, zones refused
// before the work with one line (damaged files in a private TZDIR, names of
// the machine's own setting, an unknown name with the nearest known one),
// the warning of a longitude without its W, and the sundial's clock.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "option_program.h"
#include "output/zone_files.h"

using option_program::canon_text;
using option_program::Launch;
using option_program::Result;
using option_program::Scratch;
using option_program::usage;

namespace {

// The first line of a text.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ZoneOption, SummerTimeHoldsAfter2037) {
    const std::string table = canon_text({"--from", "2045", "--lat", "28.5", "--lon", "-81.4",
                                          "--tz", "America/New_York", "--format", "table"});
    // The UT column reads 17:31:53 and the local one 13:31:53, four hours behind, which is EDT. If
    // summer time were lost in these late years, the row would show EST and 12:31:53.
    EXPECT_NE(table.find("  max       13:31:53 EDT  17:31:53"), std::string::npos) << table;
}

// A folder of zones for TZDIR, its names listed in tzdata.zi.
class ZoneFolder {
public:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array. The Test
    // subfolder is made here because an ofstream creates no directories, and the names written
    // below start with "Test/".
    ZoneFolder() {
        char pattern[] = "/tmp/umbrant-tzdir-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "Test");
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ZoneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // name is listed. Binary mode keeps them exactly as given.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        list(name);
    }
    // Appends one line per call, with the same rule text whatever the zone's file holds. It is
    // separate from write() so that a name can be listed whose file was made by other means.
    void list(const std::string& name) {
        std::ofstream(root_ / "tzdata.zi", std::ios::app) << "Z " << name << " 1 - CET\n";
    }
    std::filesystem::path path() const { return root_; }

private:
    std::filesystem::path root_;
};

// TZDIR goes into the environment of the launched program alone. The output name is relative, so
// the caller can tell from the scratch folder's listing whether the run got as far as writing.
Result run_with_zone(const ZoneFolder& zones, const std::string& zone, const Scratch& folder) {
    Launch launch;
    launch.environment["TZDIR"] = zones.path().string();
    return folder.run({"--from", "2000", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E",
                       "--tz", zone, "--format", "csv", "-o", "canon.csv"},
                      launch);
}

TEST(ZoneOption, ADamagedZoneFileIsOneLineBeforeTheWork) {
    using namespace zone_files;
    ZoneFolder zones;
    const std::string good = tzif(central_european());
    ZoneFile control_byte = central_european();
    // Index 4 is the first letter of an abbreviation ending in ET: the message expected below
    // quotes it as '\x08ET'.
    control_byte.abbreviations[4] = '\x08';
    zones.write("Test/Good", good);
    // Sixty bytes keep the 44-byte TZif header whole and break off 16 bytes after it.
    zones.write("Test/Truncated", good.substr(0, 60));
    zones.write("Test/NoTypes", [] {
        ZoneFile z = central_european();
        z.types.clear();
        z.abbreviations.clear();
        return tzif(z, 0);
    }());
    zones.write("Test/ControlByte", tzif(control_byte));
    // Opening a FIFO waits for the other end, so a program that opened it without checking its
    // kind would hang. For the same reason the name is added with list(): write() would block
    // here, with no reader.
    ASSERT_EQ(mkfifo((zones.path() / "Test/Fifo").c_str(), 0600), 0);
    zones.list("Test/Fifo");

    {
        // The control case: an intact file from the same folder works, so the refusals below come
        // from the damage and not from TZDIR or the listing.
        Scratch folder;
        const Result r = run_with_zone(zones, "Test/Good", folder);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(folder.listing(), std::set<std::string>{"canon.csv"});
    }
    const struct {
        const char* zone;
        const char* what;
    } cases[] = {
        {"Test/Truncated", "does not load as a zone file"},
        {"Test/NoTypes", "does not load as a zone file"},
        {"Test/ControlByte", "gives the abbreviation '\\x08ET'"},
        {"Test/Fifo", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Scratch folder;
        const Result r = run_with_zone(zones, c.zone, folder);
        // The options are sound; the system's data are not: a run-time
        // failure, one line and no usage.
        EXPECT_EQ(r.status, 1);
        // No signal: the program ended by itself instead of crashing on the damaged data.
        EXPECT_EQ(r.signal, 0);
        const std::string line = first_line(r.err);
        // rfind from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(line.rfind(std::string("umbrant: --tz ") + c.zone +
                                 ": the zone's file cannot be used: ",
                             0),
                  0u)
            << r.err;
        EXPECT_NE(line.find(c.what), std::string::npos) << r.err;
        EXPECT_EQ(r.err, line + "\n");
        // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
        // comparison. The control byte must arrive as the printable characters \x08.
        for (char byte : r.err) EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20);
        EXPECT_TRUE(folder.listing().empty());  // refused before any file was made
    }
}

TEST(ZoneOption, NamesRefusedWithTheirReason) {
    const struct {
        std::string zone;
        std::string line;
    } cases[] = {
        {"europe/berlin", "umbrant: invalid --tz 'europe/berlin': expected "},
        {"localtime", "umbrant: invalid --tz 'localtime': expected "},
        {"posixrules", "umbrant: invalid --tz 'posixrules': expected "},
        {"/etc/localtime", "umbrant: invalid --tz '/etc/localtime': expected "},
        {"../zoneinfo/UTC", "umbrant: invalid --tz '../zoneinfo/UTC': expected "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Scratch folder;
        const Result r = folder.run({"--from", "2000", "--lat", "1", "--lon", "1", "--tz", c.zone,
                                     "--format", "csv"});
        // Status 2, unlike the 1 for a damaged file: here the option's value itself is refused.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(first_line(r.err).rfind(c.line, 0), 0u) << r.err;
    }
    Scratch folder;
    const Result suggested = folder.run(
        {"--from", "2000", "--lat", "1", "--lon", "1", "--tz", "europe/berlin", "--format", "csv"});
    EXPECT_NE(first_line(suggested.err).find("; did you mean Europe/Berlin?"), std::string::npos)
        << suggested.err;
    const Result machine = folder.run(
        {"--from", "2000", "--lat", "1", "--lon", "1", "--tz", "localtime", "--format", "csv"});
    EXPECT_NE(first_line(machine.err).find("this machine's own setting"), std::string::npos)
        << machine.err;
    // A 100 kB value: its first bytes, escaped, and its length.
    const std::string huge = "\x1b[2J" + std::string(100000, 'E');
    // The value is 4 + 100000 = 100004 bytes long. The limit of 600 on the message shows that it
    // is cut short, and the escape byte must appear as the text \x1B so that it cannot act on a
    // terminal.
    const Result long_value = folder.run(
        {"--from", "2000", "--lat", "1", "--lon", "1", "--tz", huge, "--format", "csv"});
    EXPECT_EQ(long_value.status, 2);
    EXPECT_LT(long_value.err.size(), 600u);
    EXPECT_NE(long_value.err.find("'\\x1B[2JEEE"), std::string::npos) << long_value.err;
    EXPECT_NE(long_value.err.find("(100004 bytes)"), std::string::npos) << long_value.err;
}

TEST(ZoneOption, WarnsOfALongitudeFarFromTheZoneEvenWhenQuiet) {
    Scratch folder;
    const Result r = folder.run({"--from", "2024", "--lat", "40.7", "--lon", "74", "--tz",
                                 "America/New_York", "--format", "csv", "-q", "-o", "-"});
    EXPECT_EQ(r.status, 0);
    // 74 degrees at 15 degrees an hour is 4 h 56 min east of Greenwich; from there to UTC-05:00 is
    // 9 h 56 min.
    EXPECT_EQ(r.err.rfind("umbrant: warning: the site's mean solar time (longitude 74.00\u00b0 E, "
                          "UTC+04:56) is 9 h 56 min from America/New_York's standard time "
                          "(UTC-05:00)",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);  // one line
    EXPECT_FALSE(r.out.empty());
    // With the W the mean solar time is UTC-04:56, four minutes from the zone's standard time, so
    // nothing is printed.
    const Result west = folder.run({"--from", "2024", "--lat", "40.7", "--lon", "74W", "--tz",
                                    "America/New_York", "--format", "csv", "-q", "-o", "-"});
    EXPECT_EQ(west.err, "");
}

TEST(ZoneOption, LatGivesTheSundialsTimeAndTheSeasonalHour) {
    // Munich, 1999 August 11: the equation of time -5 min 15 s, so the
    // sundial reads 11:19:23 at the maximum, 10:38:19 UT (mean time 11:24:38);
    // daylight from 04:01:50 to 18:35:07 UT: 6.44 seasonal hours gone.
    const std::string table = canon_text({"--from", "1999", "--lat", "48.14N", "--lon", "11.58E",
                                          "--tz", "lat", "--format", "table"});
    EXPECT_NE(table.find("local apparent time (LAT"), std::string::npos) << table;
    // 11.58 degrees is 46 min 19 s, which takes 10:38:19 UT to the mean time 11:24:38. Daylight
    // lasts 14 h 33 min 17 s, so a seasonal hour is about 72 min 46 s; the 6 h 36 min 29 s since
    // sunrise make five whole hours and just under 0.45 of the sixth, hence "6th day 0.44".
    EXPECT_NE(table.find("  max       11:19:23  10:38:19  1.0283  56.2  162.2   16.5   "
                         "28.7  6th day 0.44"),
              std::string::npos)
        << table;
    const std::string csv = canon_text(
        {"--from", "1999", "--lat", "48.14N", "--lon", "11.58E", "--tz", "lat", "--format", "csv"});
    // The leading comma ties the match to the start of a field.
    EXPECT_NE(csv.find(",LAT"), std::string::npos) << csv;
}

}  // namespace
