// The modern model's local circumstances against the JPL DE431 files at
// the program's own Delta T: tests/data/swetest_de431_local.tsv, 667
// eclipses at 23 sites (both hemispheres, beyond both polar circles, beside
// the date line, from sea level to 3650 m) over five ranges of years,
// recorded from the Swiss Ephemeris by tools/record_de431_local_fixture.py
// (its commands head the file), run through the built program with each
// site's elevation. Only the ephemeris and the geometry are compared: the
// library took each row's delta_t_s and the modern model's Earth orientation
// (IAU 2006 precession and sidereal time, IAU 2000B nutation).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "fixture_table.h"
#include "option_program.h"

using option_program::CsvRow;
using option_program::csv_rows;

namespace {

constexpr double seconds_per_day = 86400.0;
// One eclipse seen from one site: greatest eclipses within this of each
// other (days) are the same eclipse.
constexpr double same_eclipse_days = 0.1;
// The fixture holds delta_t_s as the program printed it, to 0.1 s.
constexpr double delta_t_print_step_s = 0.1;

using Fields = FixtureRow;

// The fixture's rows, one column name -> text map each.
std::vector<Fields> fixture_rows() {
    return fixture_table(std::string(UMBRANT_TEST_DATA) + "/swetest_de431_local.tsv");
}

double number(const Fields& fields, const std::string& name) { return fixture_number(fields, name); }

// "-0584-05-28" -> -584.
int year_of(const std::string& date) { return std::stoi(date.substr(0, date.size() - 6)); }

// Median, 95th percentile (nearest rank: the smallest value that 95 % of
// the values do not exceed) and largest value, as tools/accuracy prints them.
struct Spread {
    double median, p95, max;
};

Spread spread_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    return Spread{median, v[rank == 0 ? 0 : rank - 1], v.back()};
}

// The limits per range of years (seconds of |program - DE431|): the
// model's accuracy targets, which it meets in every range.
//
// Measured with the fixture as recorded (median / 95th percentile / max):
//               greatest          C1                C4                middle of C2, C3
//   1800-2399   0.18/0.30/0.37    0.19/0.34/0.38    0.17/0.32/0.44    0.20/0.32/0.39
//   600-1799    0.18/0.33/0.41    0.19/0.39/0.61    0.17/0.34/0.51    0.17/0.35/0.49
//   2400-3399   0.19/0.41/0.51    0.21/0.45/0.60    0.17/0.39/0.48    0.20/0.47/0.52
//   3400-4000   0.24/0.64/0.79    0.28/0.69/0.87    0.22/0.55/0.79    0.34/0.68/0.72
//   -1000..-501 0.45/1.44/1.85    0.46/1.52/1.90    0.49/1.52/1.70    0.64/1.49/1.76
// C1 and C4 are the library's contacts for the program's Moon (k =
// 0.272476); with the library's own, 0.26 km larger, they are about 0.3 s
// further off each. Without the correction of the theories to DE431
// (de431_correction.h) the medians were 1.5 s in 600-1799 and 3.7 s in
// 3400-4000, every one of one sign: ELP/MPP02's Moon behind DE431's
// relative to VSOP87's Sun, 0.82" in right ascension at 1000 and 1.9" at
// 3938, above the targets' 1 s and 3 s. The discs' radii are the
// topocentric ones, asin(k / D') for the Moon: with the older k times the
// parallax times (1 + sin h / distance), 0.08" to 0.22" too small, C1 came
// 0.2-0.6 s late and C4 as much early in every range.
struct Limits {
    double median, p95, max;
};
struct Range {
    int first, last;
    Limits greatest, c1, c4, middle;
};
constexpr Range ranges[] = {
    // The targets: greatest 0.3/1/2, C1 and C4 0.6/2/4, middle max 0.5.
    {1800, 2399, {0.3, 1.0, 2.0}, {0.6, 2.0, 4.0}, {0.6, 2.0, 4.0}, {0.3, 1.0, 0.5}},
    // The targets 1/3/6 for all four.
    {600, 1799, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}},
    // The targets 1/3/6.
    {2400, 3399, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}, {1.0, 3.0, 6.0}},
    // The targets 3/8/15.
    {3400, 4000, {3.0, 8.0, 15.0}, {3.0, 8.0, 15.0}, {3.0, 8.0, 15.0}, {3.0, 8.0, 15.0}},
    // The targets 15/30/60.
    {-1000, -501, {15.0, 30.0, 60.0}, {15.0, 30.0, 60.0}, {15.0, 30.0, 60.0}, {15.0, 30.0, 60.0}},
};

void PrintTo(const Range& range, std::ostream* os) {
    *os << range.first << ".." << range.last;
}

void expect_within(const char* what, const std::vector<double>& differences, const Limits& limits) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(differences.empty());
    const Spread s = spread_of(differences);
    ::testing::Test::RecordProperty(what, std::to_string(s.median) + " / " + std::to_string(s.p95) + " / " +
                             std::to_string(s.max));
    EXPECT_LE(s.median, limits.median);
    EXPECT_LE(s.p95, limits.p95);
    EXPECT_LE(s.max, limits.max);
}

class De431LocalCircumstances : public ::testing::TestWithParam<Range> {
protected:
    static void SetUpTestSuite() { fixture_ = new std::vector<Fields>(fixture_rows()); }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }
    static std::vector<Fields>* fixture_;
};
std::vector<Fields>* De431LocalCircumstances::fixture_ = nullptr;

// The program's rows for the fixture's sites over the years, from one run
// with --sites and each site's elevation.
std::vector<CsvRow> program_rows(const std::vector<Fields>& fixture, int first, int last) {
    option_program::Scratch scratch;
    std::string sites = "name,lat,lon,elevation\n";
    std::set<std::string> named;
    for (const Fields& r : fixture) {
        if (!named.insert(r.at("site")).second) continue;
        sites += r.at("site") + "," + r.at("lat") + "," + r.at("lon") + "," + r.at("elev_m") + "\n";
    }
    const auto path = scratch.work() / "sites.csv";
    option_program::write_file(path, sites);
    return csv_rows({"--sites", path.string(), "--from", std::to_string(first), "--to",
                     std::to_string(last), "--model", "modern"});
}

TEST_P(De431LocalCircumstances, ContactsAndGreatestEclipseWithinTheLimits) {
    const Range& range = GetParam();
    std::vector<Fields> era;
    for (const Fields& r : *fixture_) {
        const int year = year_of(r.at("date"));
        if (year >= range.first && year <= range.last) era.push_back(r);
    }
    ASSERT_GE(era.size(), 100u) << "tests/data/swetest_de431_local.tsv unread or cut short";
    const std::vector<CsvRow> rows = program_rows(*fixture_, range.first, range.last);
    std::vector<double> greatest, c1, c4, middle;
    for (const Fields& r : era) {
        SCOPED_TRACE(r.at("site") + " " + r.at("date"));
        const CsvRow* mine = nullptr;
        for (const CsvRow& u : rows) {
            if (u.at("site") == r.at("site") &&
                std::fabs(number(u, "max_jd_ut") - number(r, "max_jd_ut")) < same_eclipse_days) {
                mine = &u;
            }
        }
        ASSERT_NE(mine, nullptr) << "the program has no such eclipse";
        // The library was given the program's Delta T; if that has changed
        // the fixture compares more than the ephemeris.
        ASSERT_NEAR(number(*mine, "delta_t_s"), number(r, "delta_t_s"), delta_t_print_step_s / 2)
            << "the program's Delta T moved: record the fixture again with "
               "tools/record_de431_local_fixture.py";
        ASSERT_EQ(mine->at("begin_kind"), "contact");
        ASSERT_EQ(mine->at("end_kind"), "contact");
        greatest.push_back(std::fabs(number(*mine, "max_jd_ut") - number(r, "max_jd_ut")) *
                           seconds_per_day);
        c1.push_back(std::fabs(number(*mine, "begin_jd_ut") - number(r, "c1_k_jd_ut")) *
                     seconds_per_day);
        c4.push_back(std::fabs(number(*mine, "end_jd_ut") - number(r, "c4_k_jd_ut")) *
                     seconds_per_day);
        if (r.at("c2_jd_ut") != "-" && mine->at("c2_kind") == "contact" &&
            mine->at("c3_kind") == "contact") {
            // The middle of the central phase, which the lunar radius does
            // not move.
            const double ours = (number(*mine, "c2_jd_ut") + number(*mine, "c3_jd_ut")) / 2.0;
            const double theirs = (number(r, "c2_jd_ut") + number(r, "c3_jd_ut")) / 2.0;
            middle.push_back(std::fabs(ours - theirs) * seconds_per_day);
        }
    }
    expect_within("greatest eclipse", greatest, range.greatest);
    expect_within("C1", c1, range.c1);
    expect_within("C4", c4, range.c4);
    ASSERT_GE(middle.size(), 30u) << "central rows";
    expect_within("middle of C2 and C3", middle, range.middle);
}

std::string range_name(const ::testing::TestParamInfo<Range>& info) {
    const auto year = [](int y) { return y < 0 ? "minus" + std::to_string(-y) : std::to_string(y); };
    return "From" + year(info.param.first) + "To" + year(info.param.last);
}

INSTANTIATE_TEST_SUITE_P(ByRangeOfYears, De431LocalCircumstances, ::testing::ValuesIn(ranges),
                         range_name);

// 2041 April 30 at 0.7397 N 32.0408 E, where the Moon of the truncated
// series Meeus gives left a partial eclipse of magnitude 0.9995: total for
// DE431 and for the program, the middle of totality within 0.5 s.
TEST(De431LocalCircumstancesCase, TotalIn2041NearTheCentralLine) {
    const std::vector<Fields> fixture = fixture_rows();
    const Fields* theirs = nullptr;
    for (const Fields& r : fixture) {
        if (r.at("date") == "2041-04-30" && r.at("lat") == "0.7397") theirs = &r;
    }
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->at("type"), "total");
    const std::vector<CsvRow> rows = csv_rows({"--date", "2041-04-30", "--lat", "0.7397", "--lon",
                                               "32.0408", "--model", "modern"});
    ASSERT_EQ(rows.size(), 1u);
    const CsvRow& mine = rows.front();
    EXPECT_EQ(mine.at("type"), "total");
    ASSERT_EQ(mine.at("c2_kind"), "contact");
    ASSERT_EQ(mine.at("c3_kind"), "contact");
    const double ours = (number(mine, "c2_jd_ut") + number(mine, "c3_jd_ut")) / 2.0;
    const double recorded = (number(*theirs, "c2_jd_ut") + number(*theirs, "c3_jd_ut")) / 2.0;
    EXPECT_LE(std::fabs(ours - recorded) * seconds_per_day, 0.5);
}

}  // namespace
