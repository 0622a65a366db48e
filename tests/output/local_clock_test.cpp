// The civil clock of the local times: offsets and abbreviations at the
// boundaries of the zones' rules, and Python's zoneinfo as a second reader
// of the same database.
#include "output/local_clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "time/time_units.h"

namespace {

constexpr double unix_epoch_jd = 2440587.5;

double jd_of_unix(long long seconds, double fraction_s = 0.0) {
    return unix_epoch_jd + (static_cast<double>(seconds) + fraction_s) / seconds_per_day;
}

RunDescription zone_run(const char* zone) {
    RunDescription run{};
    run.time_zone = zone;
    return run;
}

// Instants and what Python 3.11's zoneinfo (database 2025b) gives there:
// mid-January and mid-July at 12h UT of 2037, 2038 (after the last listed
// transition: the files' closing rule), 2100 and 3000, both hemispheres.
struct ClockCase {
    const char* name;
    const char* zone;
    long long unix_seconds;
    double fraction_s;  // added to unix_seconds
    int offset_seconds;
    const char* abbreviation;
    bool mean_time;
};

const ClockCase clock_cases[] = {
    {"Berlin2037Winter", "Europe/Berlin", 2115633600, 0, 3600, "CET", false},
    {"Berlin2037Summer", "Europe/Berlin", 2131272000, 0, 7200, "CEST", false},
    {"Berlin2038Winter", "Europe/Berlin", 2147169600, 0, 3600, "CET", false},
    {"Berlin2038Summer", "Europe/Berlin", 2162808000, 0, 7200, "CEST", false},
    {"Berlin2100Summer", "Europe/Berlin", 4119336000, 0, 7200, "CEST", false},
    {"Berlin3000Winter", "Europe/Berlin", 32504932800, 0, 3600, "CET", false},
    {"Berlin3000Summer", "Europe/Berlin", 32520571200, 0, 7200, "CEST", false},
    {"NewYork2038Summer", "America/New_York", 2162808000, 0, -14400, "EDT", false},
    {"NewYork2100Winter", "America/New_York", 4103697600, 0, -18000, "EST", false},
    {"NewYork3000Summer", "America/New_York", 32520571200, 0, -14400, "EDT", false},
    {"Chicago2038Summer", "America/Chicago", 2162808000, 0, -18000, "CDT", false},
    {"Chicago3000Winter", "America/Chicago", 32504932800, 0, -21600, "CST", false},
    {"StJohns2037Winter", "America/St_Johns", 2115633600, 0, -12600, "NST", false},
    {"StJohns2100Summer", "America/St_Johns", 4119336000, 0, -9000, "NDT", false},
    {"StJohns3000Summer", "America/St_Johns", 32520571200, 0, -9000, "NDT", false},
    // Lord Howe keeps summer time of half an hour.
    {"LordHowe2038Summer", "Australia/Lord_Howe", 2147169600, 0, 39600, "+11", false},
    {"LordHowe2100Winter", "Australia/Lord_Howe", 4119336000, 0, 37800, "+1030", false},
    {"LordHowe3000Summer", "Australia/Lord_Howe", 32504932800, 0, 39600, "+11", false},
    // Chatham: 45 minutes past the hour.
    {"Chatham2038Summer", "Pacific/Chatham", 2147169600, 0, 49500, "+1345", false},
    {"Chatham2100Winter", "Pacific/Chatham", 4119336000, 0, 45900, "+1245", false},
    {"Chatham3000Summer", "Pacific/Chatham", 32504932800, 0, 49500, "+1345", false},
    {"Sydney2038Summer", "Australia/Sydney", 2147169600, 0, 39600, "AEDT", false},
    {"Sydney3000Winter", "Australia/Sydney", 32520571200, 0, 36000, "AEST", false},
    {"Santiago2038Summer", "America/Santiago", 2147169600, 0, -10800, "-03", false},
    {"Santiago3000Winter", "America/Santiago", 32520571200, 0, -14400, "-04", false},
    {"Adelaide2040Summer", "Australia/Adelaide", 2214172800, 0, 37800, "ACDT", false},
    {"Kathmandu2000", "Asia/Kathmandu", 951868800, 0, 20700, "+0545", false},
    {"Kolkata2000", "Asia/Kolkata", 951868800, 0, 19800, "IST", false},
    // Before the first rule: the zone's own local mean time.
    {"BerlinLmt1850", "Europe/Berlin", -3781728000, 0, 3208, "LMT", true},
    {"NewYorkLmt1870", "America/New_York", -3150576000, 0, -17762, "LMT", true},
    {"KathmanduLmt1900", "Asia/Kathmandu", -2203891200, 0, 20476, "LMT", true},
    // Half a second around the changes: the clock is the one of the second
    // printed, the instant rounded to the nearest second. Berlin 2038
    // March 28 and October 31 at 1h UT, after the last listed transition.
    {"BerlinSpringBefore", "Europe/Berlin", 2153350800, -0.6, 3600, "CET", false},
    {"BerlinSpringPrintedAtChange", "Europe/Berlin", 2153350800, -0.4, 7200, "CEST", false},
    {"BerlinSpringAfter", "Europe/Berlin", 2153350800, 0.4, 7200, "CEST", false},
    {"BerlinAutumnBefore", "Europe/Berlin", 2172099600, -0.6, 7200, "CEST", false},
    {"BerlinAutumnPrintedAtChange", "Europe/Berlin", 2172099600, -0.4, 3600, "CET", false},
    {"BerlinAutumnAfter", "Europe/Berlin", 2172099600, 0.4, 3600, "CET", false},
    // Lord Howe 2100 October 2 at 15:30 UT, into summer time by 30 minutes.
    {"LordHoweSpringBefore", "Australia/Lord_Howe", 4126174200, -0.6, 37800, "+1030", false},
    {"LordHoweSpringPrintedAtChange", "Australia/Lord_Howe", 4126174200, -0.4, 39600, "+11", false},
    // Chatham 3000 April 5 at 14h UT, out of summer time.
    {"ChathamAutumnBefore", "Pacific/Chatham", 32511852000, -0.6, 49500, "+1345", false},
    {"ChathamAutumnPrintedAtChange", "Pacific/Chatham", 32511852000, -0.4, 45900, "+1245", false},
    // St John's 2038 March 14 at 5:30 UT.
    {"StJohnsSpringBefore", "America/St_Johns", 2152157400, -0.6, -12600, "NST", false},
    {"StJohnsSpringPrintedAtChange", "America/St_Johns", 2152157400, -0.4, -9000, "NDT", false},
};

TEST(ZoneClock, GivesTheDatabasesOffsetAndAbbreviation) {
    for (const ClockCase& c : clock_cases) {
        SCOPED_TRACE(c.name);
        const auto clock = clock_reading(zone_run(c.zone), jd_of_unix(c.unix_seconds, c.fraction_s));
        ASSERT_TRUE(clock.has_value());
        EXPECT_EQ(clock->offset_seconds, c.offset_seconds);
        EXPECT_EQ(clock->abbreviation, c.abbreviation);
        EXPECT_EQ(clock->mean_time, c.mean_time);
    }
}

// tests/data/zoneinfo_offsets.tsv, recorded with Python's zoneinfo by
// tools/record_zone_fixture.py: 300 instants from 1850 to 4000.
TEST(ZoneClock, AgreesWithPythonsZoneinfo) {
    std::ifstream file(UMBRANT_TEST_DATA "/zoneinfo_offsets.tsv");
    ASSERT_TRUE(file) << "cannot read the fixture";
    std::string line;
    bool header = false;
    int rows = 0;
    int differences = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            header = true;
            continue;
        }
        std::istringstream fields(line);
        std::string zone, abbreviation;
        long long seconds = 0;
        int offset = 0;
        fields >> zone >> seconds >> offset >> abbreviation;
        ASSERT_FALSE(fields.fail()) << line;
        ++rows;
        const auto clock = clock_reading(zone_run(zone.c_str()), jd_of_unix(seconds));
        ASSERT_TRUE(clock.has_value()) << zone;
        if (clock->offset_seconds != offset || clock->abbreviation != abbreviation) {
            ++differences;
            ADD_FAILURE() << line << ": umbrant gives " << clock->offset_seconds << " "
                          << clock->abbreviation;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(rows, 300);  // the fixture read whole
}

struct OffsetTextCase {
    const char* name;
    int offset_seconds;
    const char* text;
};

const OffsetTextCase offset_text_cases[] = {
    {"Zero", 0, "+00:00"},
    {"WholeHoursEast", 7200, "+02:00"},
    {"HalfHourWest", -12600, "-03:30"},
    {"FortyFiveMinutes", 49500, "+13:45"},
    {"MeanTimeSeconds", 3208, "+00:53:28"},
    {"MeanTimeWest", -17762, "-04:56:02"},
    // Any int is defined: the magnitude of INT_MIN is taken in long long.
    {"IntMax", INT_MAX, "+596523:14:07"},
    {"IntMin", INT_MIN, "-596523:14:08"},
};

TEST(OffsetText, WritesTheOffset) {
    for (const OffsetTextCase& c : offset_text_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offset_text(c.offset_seconds), c.text);
    }
}

// A site's mean time against its clock's standard time: a warning beyond
// three hours, whichever sign.
struct GapCase {
    const char* name;
    double longitude_east_deg;
    const char* zone;         // or empty for the offset
    int utc_offset_minutes;   // with no zone
    bool warned;
};

const GapCase gap_cases[] = {
    {"NewYorkEastForWest", 74.0, "America/New_York", 0, true},
    {"NewYorkRight", -74.0, "America/New_York", 0, false},
    // 4 h from EST, 3 h from EDT: the standard offset is the one compared.
    {"StandardOffsetCompared", -15.0, "America/New_York", 0, true},
    {"BerlinFarWest", -40.0, "Europe/Berlin", 0, true},
    {"UrumqiOnBeijingTime", 87.6, "Asia/Shanghai", 0, false},
    {"SydneyEastForWest", -151.2, "Australia/Sydney", 0, true},
    {"OffsetAtThreeHours", 45.0, "", 0, false},
    {"OffsetPastThreeHours", 45.01, "", 0, true},
    {"OffsetWestPastThreeHours", -45.01, "", 0, true},
    {"MeanTimeNeverWarned", 170.0, "lmt", 0, false},
    // Across the date line the clock keeps the Sun's hours a day ahead:
    // Chatham at 176.5 W on UTC+12:45 is 31 minutes off, not 24 h 31 min.
    {"ChathamAcrossTheDateLine", -176.5, "Pacific/Chatham", 0, false},
    {"KiritimatiAcrossTheDateLine", -157.4, "Pacific/Kiritimati", 0, false},
    {"AucklandSignSlipUnseenAtTheDateLine", -174.8, "Pacific/Auckland", 0, false},
};

TEST(ClockLongitudeWarning, WarnsBeyondThreeHours) {
    for (const GapCase& c : gap_cases) {
        SCOPED_TRACE(c.name);
        RunDescription run{};
        run.settings.site.longitude = -c.longitude_east_deg;  // the canon counts west positive
        if (*c.zone != '\0') run.time_zone = c.zone;
        else run.utc_offset_minutes = c.utc_offset_minutes;
        const std::string warning = clock_longitude_warning(run);
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
        if (c.warned) {
            EXPECT_EQ(warning.rfind("umbrant: warning: ", 0), 0u) << warning;
        }
    }
    RunDescription ut{};
    ut.settings.site.longitude = -170.0;
    EXPECT_EQ(clock_longitude_warning(ut), "");
}

}  // namespace
