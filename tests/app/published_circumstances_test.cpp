// The modern model against published local circumstances: NASA RP 1398
// (F. Espenak and J. Anderson, "Total Solar Eclipse of 1999 August 11",
// 1997), Table 21, six places of partial eclipse in Norway and Poland, read
// from tests/data/nasa_rp1398_table21.tsv and run through the built program
// with each place's elevation.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_table.h"
#include "option_program.h"
#include "csv_rows.h"


namespace {

// What the table's rounding and the models' differences leave: its times
// are given to 0.1 s, its angles to 1 degree, its magnitudes to 0.001.
// Measured with the places' elevations (program minus table): C1 +1.29 to
// +1.43 s, greatest eclipse +0.96 to +1.29 s, C4 +0.77 to +0.88 s; 0.17 s
// later than before the theories' correction to DE431 (de431_correction.h),
// which moves the Moon back by 0.035" and the Sun on by 0.04" in 1999 and
// left the program's contacts against DE431 (the fixture
// swetest_de431_local.tsv) with a signed median of +0.05 s instead of
// -0.14 s in 1800-2399. The
// JPL DE431 files (Swiss Ephemeris) with the table's Moon of the outer
// contacts, k = 0.2724880, give all three within 0.6 s of the table at a
// Delta T of 64.0 s and 0.4 s later at the program's 63.7 s: the table's
// Delta T is about 0.3 s larger than the program's, and its Moon 0.08 km
// larger. All three within 1.5 s. (With the older lunar semi-diameter, k
// times the parallax times 1 + sin h / distance, some 0.15" small at these
// altitudes, C1 came 1.55 to 1.78 s late and C4 0.08 to 0.24 s.)
constexpr double time_allowance_s = 1.5;
constexpr double first_contact_allowance_s = 1.5;
constexpr double magnitude_allowance = 0.002;
constexpr double angle_allowance_deg = 1.0;

// 1999 August 11, 0h UT.
constexpr double midnight_jd = 2451401.5;
constexpr double seconds_per_day = 86400.0;

using Fields = FixtureRow;

// The table's places, one name -> text map each; lines starting with '#'
// (the source and the conventions) are skipped.
std::vector<Fields> table_places() {
    return fixture_table(std::string(UMBRANT_TEST_DATA) + "/nasa_rp1398_table21.tsv");
}

// "09:19:41.7" in seconds after 0h.
double seconds_of_day(const std::string& hms) {
    const double hours = std::stod(hms.substr(0, 2));
    const double minutes = std::stod(hms.substr(3, 2));
    const double seconds = std::stod(hms.substr(6));
    return 3600.0 * hours + 60.0 * minutes + seconds;
}

// The row of 1999 August 11 of the modern canon of 1999 at the place.
Fields program_row(const Fields& place) {
    const std::string elevation = place.at("elev_m") == "-" ? "0" : place.at("elev_m");
    for (const option_program::CsvRow& row : option_program::csv_rows(
             {"--from", "1999", "--lat", place.at("lat"), "--lon", place.at("lon"),
              "--elevation", elevation, "--model", "modern"})) {
        if (row.at("date") == "1999-08-11") return row;
    }
    return Fields{};
}

double number(const Fields& fields, const std::string& name) { return fixture_number(fields, name); }

// An angle difference in (-180, 180].
double angle_difference(double a, double b) {
    double d = a - b;
    while (d > 180.0) d -= 360.0;
    while (d <= -180.0) d += 360.0;
    return d;
}

TEST(PublishedCircumstances, Nasa1999TableTwentyOne) {
    const std::vector<Fields> places = table_places();
    ASSERT_EQ(places.size(), 6u);
    for (const Fields& place : places) {
        SCOPED_TRACE(place.at("name"));
        const Fields row = program_row(place);
        ASSERT_FALSE(row.empty());
        ASSERT_EQ(row.at("type"), "partial");
        ASSERT_EQ(row.at("begin_kind"), "contact");
        ASSERT_EQ(row.at("end_kind"), "contact");
        struct Instant {
            const char* table;     // the table's time column
            const char* program;   // the program's Julian Day column
            const char* table_v;   // the table's V angle
            const char* program_v; // the program's true position angle
            const char* table_p;   // the table's P angle, from the north point
            const char* program_p; // the program's P angle
            double allowance_s;
        };
        constexpr Instant instants[] = {
            {"c1_ut", "begin_jd_ut", "c1_v", "begin_position_angle_deg", "c1_p",
             "begin_p_angle_deg", first_contact_allowance_s},
            {"max_ut", "max_jd_ut", "max_v", "position_angle_deg", "max_p", "p_angle_deg",
             time_allowance_s},
            {"c4_ut", "end_jd_ut", "c4_v", "end_position_angle_deg", "c4_p", "end_p_angle_deg",
             time_allowance_s},
        };
        for (const Instant& at : instants) {
            SCOPED_TRACE(at.table);
            const double program_s = (number(row, at.program) - midnight_jd) * seconds_per_day;
            EXPECT_NEAR(program_s, seconds_of_day(place.at(at.table)), at.allowance_s);
            EXPECT_NEAR(angle_difference(number(row, at.program_v), number(place, at.table_v)),
                        0.0, angle_allowance_deg);
            EXPECT_NEAR(angle_difference(number(row, at.program_p), number(place, at.table_p)),
                        0.0, angle_allowance_deg);
        }
        EXPECT_NEAR(number(row, "magnitude"), number(place, "magnitude"), magnitude_allowance);
        EXPECT_NEAR(angle_difference(number(row, "sun_azimuth_deg"), number(place, "max_azm")),
                    0.0, angle_allowance_deg);
    }
}

}  // namespace
