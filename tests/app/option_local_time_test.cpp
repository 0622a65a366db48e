// Local times from the built program: named zones with summer time, the
// local mean time a zone had before its first rule, the site's own mean
// time, and the table's and the calendar's times against the CSV's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::Arguments;
using option_program::canon_text;
using option_program::csv_rows;
using option_program::joined;
using option_program::read_rfc4180;
using option_program::Record;

namespace {

using Row = option_program::CsvRow;


const Row* row_on(const std::vector<Row>& rows, const std::string& date) {
    for (const Row& row : rows) {
        if (row.at("date") == date) return &row;
    }
    ADD_FAILURE() << "no eclipse on " << date;
    return nullptr;
}

const Arguments munich{"--lat", "48.14N", "--lon", "11.58E"};

// One eclipse seen in a zone: the civil date, time, offset and abbreviation
// the zone's rules give (summer time in force or not, or the local mean
// time before the first rule: Berlin's 0:53:28 until 1893 April 1,
// Chicago's -5:50:36 until 1883 November 18).
struct ZoneCase {
    const char* name;
    Arguments site;
    const char* zone;
    const char* years;  // --from and --to
    const char* date;   // UT date of greatest eclipse
    const char* offset;
    const char* abbreviation;
};

const ZoneCase zone_cases[] = {
    {"Munich 1999, summer time", munich, "Europe/Berlin", "1999", "1999-08-11", "+02:00", "CEST"},
    {"Munich 2011, winter", munich, "Europe/Berlin", "2011", "2011-01-04", "+01:00", "CET"},
    {"Munich 2015, winter until March 29", munich, "Europe/Berlin", "2015", "2015-03-20",
     "+01:00", "CET"},
    {"Munich 1887, Berlin's mean time", munich, "Europe/Berlin", "1887", "1887-08-19",
     "+00:53:28", "LMT"},
    {"Nashville 2017, central daylight time", {"--lat", "36.16N", "--lon", "86.78W"},
     "America/Chicago", "2017", "2017-08-21", "-05:00", "CDT"},
    {"Nashville 2024, central daylight time", {"--lat", "36.16N", "--lon", "86.78W"},
     "America/Chicago", "2024", "2024-04-08", "-05:00", "CDT"},
    {"Nashville 1869, Chicago's mean time", {"--lat", "36.16N", "--lon", "86.78W"},
     "America/Chicago", "1869", "1869-08-07", "-05:50:36", "LMT"},
};

// "HH:MM:SS" (or "YYYY-MM-DD HH:MM:SS") as seconds since the day of `date`.
long seconds_of(const std::string& text) {
    const std::string time = text.substr(text.size() - 8);
    long seconds = std::stol(time.substr(0, 2)) * 3600 + std::stol(time.substr(3, 2)) * 60 +
                   std::stol(time.substr(6, 2));
    return seconds;
}

long offset_seconds(const std::string& offset) {
    const long sign = offset[0] == '-' ? -1 : 1;
    long seconds = std::stol(offset.substr(1, 2)) * 3600 + std::stol(offset.substr(4, 2)) * 60;
    if (offset.size() > 6) seconds += std::stol(offset.substr(7, 2));
    return sign * seconds;
}

TEST(LocalTime, NamedZonesGiveTheCivilTimeInForceWithItsAbbreviation) {
    for (const ZoneCase& c : zone_cases) {
        SCOPED_TRACE(c.name);
        const auto rows = csv_rows(joined(c.site, {"--from", c.years, "--tz", c.zone}));
        const Row* row = row_on(rows, c.date);
        if (row == nullptr) continue;
        EXPECT_EQ(row->at("utc_offset_local"), c.offset);
        EXPECT_EQ(row->at("zone_abbreviation_local"), c.abbreviation);
        // The local time is UT moved by the offset (both to the second;
        // these eclipses do not cross midnight).
        EXPECT_EQ(seconds_of(row->at("max_time_local")),
                  seconds_of(row->at("max_time_ut")) + offset_seconds(c.offset));
        EXPECT_EQ(seconds_of(row->at("begin_time_local")) - seconds_of(row->at("begin_time_ut")),
                  offset_seconds(c.offset));

        // The table names the zone and gives the abbreviation after each time.
        const std::string table = canon_text(
            joined(c.site, {"--from", c.years, "--tz", c.zone, "--format", "table", "-q"}));
        EXPECT_NE(table.find(std::string("in ") + c.zone + " civil time"), std::string::npos);
        EXPECT_NE(table.find(row->at("max_time_local") + " " + c.abbreviation),
                  std::string::npos)
            << table;
        // The SVG's panel gives the same clock, its timeline names the zone.
        const std::string svg = canon_text(
            joined(c.site, {"--from", c.years, "--tz", c.zone, "--format", "svg", "-q"}));
        EXPECT_NE(svg.find(">" + row->at("begin_time_local") + " " + c.abbreviation),
                  std::string::npos);
        EXPECT_NE(svg.find(std::string("; times ") + c.zone + " (panels) and UT;"),
                  std::string::npos);
    }
}

TEST(LocalTime, LmtIsTheSitesMeanTimeFromItsLongitude) {
    // 11.58 degrees east is 46 min 19.2 s ahead of UT, to the second 46:19;
    // 86.78 west is 5 h 47 min 7.2 s behind.
    const struct {
        Arguments site;
        const char* years;
        const char* offset;
    } cases[] = {{munich, "1999", "+00:46:19"},
                 {{"--lat", "36.16N", "--lon", "86.78W"}, "2017", "-05:47:07"},
                 {{"--lat", "32.5N", "--lon", "0"}, "2000", "+00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto rows = csv_rows(joined(c.site, {"--from", c.years, "--to", c.years, "--tz",
                                                   "lmt", "--min-phase", "0.01"}));
        for (const Row& row : rows) {
            EXPECT_EQ(row.at("utc_offset_local"), c.offset);
            EXPECT_EQ(row.at("zone_abbreviation_local"), "LMT");
        }
    }
    const std::string table =
        canon_text(joined(munich, {"--from", "1999", "--tz", "lmt", "--format", "table"}));
    EXPECT_NE(table.find("local mean time (LMT, UT+00:46:19)"), std::string::npos) << table;
    EXPECT_NE(table.find("  max       11:24:38  10:38:19"), std::string::npos) << table;
}

// A fixed offset and a zone give the same local times where the zone's
// offset is that fixed one.
TEST(LocalTime, AZoneAgreesWithItsFixedOffset) {
    const Arguments canon = joined(munich, {"--from", "1999"});
    const auto zone = csv_rows(joined(canon, {"--tz", "Europe/Berlin"}));
    const auto fixed = csv_rows(joined(canon, {"--utc-offset", "+02:00"}));
    ASSERT_EQ(zone.size(), 1u);
    ASSERT_EQ(fixed.size(), 1u);
    for (const char* field : {"date_local", "max_time_local", "begin_time_local",
                              "end_time_local", "c2_time_local", "c3_time_local",
                              "utc_offset_local"}) {
        EXPECT_EQ(zone[0].at(field), fixed[0].at(field)) << field;
    }
    EXPECT_EQ(fixed[0].at("zone_abbreviation_local"), "UTC+02:00");
}

}  // namespace
