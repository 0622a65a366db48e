// Canons at the ends of the site ranges: the poles, a hair from them, the
// date line on both sides, and the polar circle, where the Sun grazes the
// horizon and windows fill with sunrises and sunsets. Every canon spans the
// whole range of years, so Delta T and the calendar are at their extremes
// too.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "canon/daylight_scan.h"
#include "canon/canon_settings.h"
#include "canon/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"
#include "local/circumstances.h"
#include "output/report_row.h"
#include "program_run.h"

namespace {

struct Site {
    const char* name;
    const char* latitude;   // answers as typed
    const char* longitude;  // west positive
    const char* header_line;
};

// Test names and failure messages show the site by its name.
void PrintTo(const Site& site, std::ostream* os) { *os << site.name; }

constexpr Site sites[] = {
    {"NorthPole", "90", "180", "  for latitude  90.00 N, longitude 180.00 W."},
    {"SouthPole", "-90", "-180", "  for latitude  90.00 S, longitude 180.00 E."},
    {"NearNorthPole", "89.99", "-180", "  for latitude  89.99 N, longitude 180.00 E."},
    {"NearSouthPole", "-89.99", "180", "  for latitude  89.99 S, longitude 180.00 W."},
    {"ArcticCircle", "66.56", "-180", "  for latitude  66.56 N, longitude 180.00 E."},
    {"EquatorDateLine", "0", "180", "  for latitude   0.00 N, longitude 180.00 W."},
};

// The lunations of the canon -1000 to 4000.
constexpr std::int32_t first_lunation = -35868;
constexpr std::int32_t last_lunation = 25985;
// First sample of a window and the offset at which its scan stops, days.
constexpr double window_start = -0.14;
constexpr double window_stop = 0.14124999999999996;
// A window spans 0.28125 days, 405 minutes; a clock time is rounded to the
// minute.
constexpr int window_minutes = 406;
constexpr int minutes_per_day = 1440;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One report line read back, field by field, in the order of its columns.
struct Row {
    int year, month, day;
    char weekday[3];
    int max_hour, max_minute;
    long lunation;
    double delta_t, phase, covered, sun_radius, moon_radius, distance, max_altitude, max_angle;
    int begin_hour, begin_minute;
    double begin_phase, begin_altitude, begin_angle;
    int end_hour, end_minute;
    double end_phase, end_altitude, end_angle;
};

std::optional<Row> parse_row(const std::string& line) {
    Row r{};
    int used = 0;
    const int fields = std::sscanf(
        line.c_str(),
        "%d/%d/%d %2s %d:%d %ld %lf %lf %lf %lf %lf %lf %lf %lf %d:%d %lf %lf %lf %d:%d "
        "%lf %lf %lf%n",
        &r.year, &r.month, &r.day, r.weekday, &r.max_hour, &r.max_minute, &r.lunation,
        &r.delta_t, &r.phase, &r.covered, &r.sun_radius, &r.moon_radius, &r.distance,
        &r.max_altitude, &r.max_angle, &r.begin_hour, &r.begin_minute, &r.begin_phase,
        &r.begin_altitude, &r.begin_angle, &r.end_hour, &r.end_minute, &r.end_phase,
        &r.end_altitude, &r.end_angle, &used);
    if (fields != 25 || used != static_cast<int>(line.size())) return std::nullopt;
    return r;
}

bool mentions_non_number(const std::string& line) {
    std::string lower;
    for (const char c : line) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

bool valid_clock(int hour, int minute) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// Minutes from one clock time to a later one within the same window.
int minutes_after(int from_hour, int from_minute, int to_hour, int to_minute) {
    const int difference = (to_hour - from_hour) * 60 + (to_minute - from_minute);
    return (difference + minutes_per_day) % minutes_per_day;
}

// Every check that one row allows by itself.
void check_row(const std::string& line, const Row& r) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(mentions_non_number(line));
    for (double value : {r.delta_t, r.phase, r.covered, r.sun_radius, r.moon_radius, r.distance,
                         r.max_altitude, r.max_angle, r.begin_phase, r.begin_altitude,
                         r.begin_angle, r.end_phase, r.end_altitude, r.end_angle}) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_GE(r.year, -1000);
    EXPECT_LE(r.year, 4000);
    EXPECT_GE(r.month, 1);
    EXPECT_LE(r.month, 12);
    EXPECT_GE(r.day, 1);
    EXPECT_LE(r.day, 31);
    EXPECT_NE(std::strstr("Su Mo Tu We Th Fr Sa", r.weekday), nullptr);
    EXPECT_GE(r.lunation, first_lunation);
    EXPECT_LE(r.lunation, last_lunation);
    EXPECT_TRUE(valid_clock(r.max_hour, r.max_minute));
    EXPECT_TRUE(valid_clock(r.begin_hour, r.begin_minute));
    EXPECT_TRUE(valid_clock(r.end_hour, r.end_minute));
    // Begin, maximum and end in this order, inside one window.
    const int to_maximum = minutes_after(r.begin_hour, r.begin_minute, r.max_hour, r.max_minute);
    const int to_end = minutes_after(r.max_hour, r.max_minute, r.end_hour, r.end_minute);
    EXPECT_LE(to_maximum + to_end, window_minutes);

    // The least phase is 0, and a total phase stays below 1.2 (the Moon's
    // largest disc against the Sun's smallest).
    EXPECT_GE(r.phase, 0.0);
    EXPECT_LE(r.phase, 1.2);
    EXPECT_GE(r.covered, 0.0);
    EXPECT_LE(r.covered, 100.0);
    // Apparent radii in arcseconds: the Sun 944 to 976, the Moon 882 to
    // 1006 seen from the centre of the Earth, a little more from its surface.
    EXPECT_GE(r.sun_radius, 900.0);
    EXPECT_LE(r.sun_radius, 1000.0);
    EXPECT_GE(r.moon_radius, 850.0);
    EXPECT_LE(r.moon_radius, 1100.0);
    // With a phase of at least 0 the discs touch: the centres are at most
    // the sum of the radii apart (each printed to the arcsecond).
    EXPECT_GE(r.distance, 0.0);
    EXPECT_LE(r.distance, r.sun_radius + r.moon_radius + 2.0);
    // The Sun counts as up from 0.57 degrees below the horizon; refraction
    // lifts it there.
    for (double altitude : {r.max_altitude, r.begin_altitude, r.end_altitude}) {
        EXPECT_GE(altitude, -1.0);
        EXPECT_LE(altitude, 90.0);
    }
    for (double angle : {r.max_angle, r.begin_angle, r.end_angle}) {
        EXPECT_GE(angle, 0.0);
        EXPECT_LE(angle, 360.0);
    }
    // The phase peaks at the maximum; the topocentric Moon grows a little
    // with altitude, so an end may pass it by a few thousandths.
    for (double phase : {r.begin_phase, r.end_phase}) {
        EXPECT_GE(phase, 0.0);
        EXPECT_LE(phase, r.phase + 0.02);
    }
}

class ExtremeSiteCanon : public ::testing::TestWithParam<Site> {};

TEST_P(ExtremeSiteCanon, RunsCleanOverTheWholeRange) {
    const Site& site = GetParam();
    ScratchFolder folder;
    const ProgramRun run = folder.run(std::string("-1000\n4000\n") + site.latitude + "\n" +
                                      site.longitude + "\n0\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string done = "\b\b\b\b\b\b Done.\n";
    ASSERT_GE(run.out.size(), done.size());
    EXPECT_EQ(run.out.substr(run.out.size() - done.size()), done);

    const std::vector<std::string> lines = lines_of(read_whole_file(folder.report()));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], site.header_line);
    EXPECT_EQ(lines[2], "  All eclipses with phase >= 0.000.");
    EXPECT_EQ(lines[3], "");
    // Any place on the Earth sees far more than a thousand partial eclipses
    // in five thousand years; fewer rows mean the walk lost candidates.
    ASSERT_GT(lines.size() - 5, 1000u);

    std::optional<Row> previous;
    int rows_of_lunation = 0;
    for (std::size_t i = 5; i < lines.size(); ++i) {
        // Every value stays inside its column: each row is exactly as wide
        // as the column line.
        ASSERT_EQ(lines[i].size(), lines[4].size()) << "line " << i + 1 << ": " << lines[i];
        const std::optional<Row> row = parse_row(lines[i]);
        ASSERT_TRUE(row.has_value()) << "line " << i + 1 << ": " << lines[i];
        check_row(lines[i], *row);
        if (previous) {
            // In time order, and never more rows for one lunation than the
            // daylight stretches its window can hold.
            const auto key = [](const Row& r) {
                return std::tie(r.year, r.month, r.day, r.max_hour, r.max_minute);
            };
            EXPECT_LT(key(*previous), key(*row)) << lines[i - 1] << "\n" << lines[i];
            EXPECT_LE(previous->lunation, row->lunation) << lines[i];
            rows_of_lunation = previous->lunation == row->lunation ? rows_of_lunation + 1 : 1;
        } else {
            rows_of_lunation = 1;
        }
        EXPECT_LE(rows_of_lunation, static_cast<int>(max_daylight_intervals)) << lines[i];
        previous = row;
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, ExtremeSiteCanon, ::testing::ValuesIn(sites),
                         [](const auto& info) { return std::string(info.param.name); });

// The same sites in process: the stretches themselves, which the report
// does not show. Each window's list stays within its ten entries, in time
// order, inside the window, and the evaluation keeps its maximum and
// contacts inside the stretch.
class ExtremeSiteStretches : public ::testing::TestWithParam<Site> {};

TEST_P(ExtremeSiteStretches, StayInOrderInsideTheirWindows) {
    const Site& site = GetParam();
    CanonSettings settings{};
    settings.first_year = -1000;
    settings.last_year = 4000;
    settings.site = {std::stod(site.latitude), std::stod(site.longitude)};
    settings.least_phase = 0.0;
    Evaluation e{};
    e.site = site_geometry(settings.site);

    int windows = 0;
    for (std::int32_t k = first_lunation; k <= last_lunation; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        ++windows;
        DaylightIntervals list = scan_daylight_window(e, candidate.greatest_time);
        ASSERT_LE(list.count, max_daylight_intervals) << "lunation " << k;
        for (std::size_t i = 0; i < list.count; ++i) {
            DaylightInterval& stretch = list.entries[i];
            SCOPED_TRACE(::testing::Message() << "lunation " << k << ", stretch " << i);
            ASSERT_TRUE(std::isfinite(stretch.start) && std::isfinite(stretch.end));
            EXPECT_GE(stretch.start, window_start);
            EXPECT_LT(stretch.start, stretch.end);
            EXPECT_LE(stretch.end, window_stop);
            if (i > 0) {
                EXPECT_LT(list.entries[i - 1].end, stretch.start);
            }

            const double scanned_start = stretch.start;
            const double scanned_end = stretch.end;
            const std::optional<EclipseRecord> record =
                evaluate_interval(e, stretch, settings.least_phase, k);
            if (!record) continue;
            const ReportRow report_line = report_row(*record);
            const ReportRow* row = &report_line;
            EXPECT_TRUE(std::isfinite(stretch.maximum));
            EXPECT_GE(stretch.maximum, scanned_start);
            EXPECT_LE(stretch.maximum, scanned_end);
            // Contacts narrow the stretch around its maximum, never widen it.
            EXPECT_GE(stretch.start, scanned_start);
            EXPECT_LE(stretch.start, stretch.maximum);
            EXPECT_GE(stretch.end, stretch.maximum);
            EXPECT_LE(stretch.end, scanned_end);
            for (double value : {row->phase, row->covered_percent, row->max_altitude,
                                 row->max_angle, row->begin_phase, row->begin_altitude,
                                 row->begin_angle, row->end_phase, row->end_altitude,
                                 row->end_angle, row->separation_arcsec,
                                 row->moon_radius_arcsec}) {
                EXPECT_TRUE(std::isfinite(value));
            }
        }
    }
    // About one lunation in four brings a possible eclipse (|sin F| <= 0.36).
    EXPECT_GT(windows, 10000);
}

INSTANTIATE_TEST_SUITE_P(Sites, ExtremeSiteStretches, ::testing::ValuesIn(sites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
