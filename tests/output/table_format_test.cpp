// The table for people, from records built by hand: its day marks at local
// midnight, the Delta T line of every block, and the magnitudes of partial
// phases next to totality's.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "output/table_format.h"

namespace {

constexpr double seconds_per_day = 86400.0;

// The JD (UT) of a time of day on the day whose midnight is `midnight_jd`
// (seconds may run past 86400 into the next day).
double at(double midnight_jd, int hour, int minute, int second) {
    return midnight_jd + (hour * 3600 + minute * 60 + second) / seconds_per_day;
}

EclipseInstant instant(double jd, double magnitude) {
    EclipseInstant i{};
    i.jd_ut = jd;
    i.magnitude = magnitude;
    i.sun_altitude_deg = 20.0;
    i.sun_azimuth_deg = 180.0;
    i.sun_radius_arcsec = 946.0;
    i.moon_radius_arcsec = 930.0;
    return i;
}

// A partial eclipse bounded by its contacts.
EclipseRecord partial_eclipse(double begin_jd, double maximum_jd, double end_jd,
                              double magnitude) {
    EclipseRecord r{};
    r.lunation = 1537;
    r.delta_t_s = 69.3;
    r.type = EclipseType::partial;
    r.obscuration = 0.4;
    r.maximum = instant(maximum_jd, magnitude);
    r.begin = instant(begin_jd, 0.0);
    r.end = instant(end_jd, 0.0);
    r.begin_kind = LimitKind::contact;
    r.end_kind = LimitKind::contact;
    return r;
}

RunDescription run_at(std::optional<int> utc_offset_minutes) {
    RunDescription run{};
    run.settings = {1870, 1870, {-44.0, 176.5}, 0.0};
    run.model = EphemerisModel::traditional;
    run.utc_offset_minutes = utc_offset_minutes;
    return run;
}

std::string table_of(const RunDescription& run, const std::vector<EclipseRecord>& records) {
    std::string text;
    append_table(text, run, records);
    return text;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The first block of a table: its heading's words, its Delta T line and
// the cells of its instants' lines, by label ("C1", "max", "C4").
struct FirstBlock {
    std::vector<std::string> heading;
    std::string delta_t;
    std::vector<std::vector<std::string>> instants;
};

FirstBlock first_block(const std::string& table) {
    FirstBlock block;
    std::istringstream lines(table);
    bool in_block = false;
    for (std::string line; std::getline(lines, line);) {
        if (!in_block) {
            in_block = line.find("  saros ") != std::string::npos;
            if (in_block) block.heading = words(line);
            continue;
        }
        if (line.empty()) break;
        if (line.rfind("  Delta T", 0) == 0) block.delta_t = line;
        const std::vector<std::string> w = words(line);
        if (w[0] == "C1" || w[0] == "max" || w[0] == "C4") block.instants.push_back(w);
    }
    return block;
}

// Every day mark counts from the date the block is headed with: the local
// date of greatest eclipse where the table has a clock, its UT date
// otherwise. An eclipse that crosses midnight on either clock has marks on
// that clock's cells only where their day is not the block's.
TEST(TableDayMarks, CountFromTheBlocksOwnDate) {
    const double june_28_1870 = 2404241.5;  // 1870 June 28, 0h UT
    const struct {
        const char* name;
        std::optional<int> offset_minutes;
        EclipseRecord record;
        const char* date;                   // the block's
        std::vector<const char*> local;     // C1, max, C4 on the clock
        std::vector<const char*> ut;
    } cases[] = {
        {"+12:45: greatest eclipse before 0h UT, on the next local day",
         12 * 60 + 45,
         partial_eclipse(at(june_28_1870, 22, 18, 13), at(june_28_1870, 23, 39, 44),
                         at(june_28_1870, 25, 2, 9), 0.491),
         "1870-06-29",
         {"11:03:13", "12:24:44", "13:47:09"},
         {"22:18:13-1d", "23:39:44-1d", "01:02:09"}},
        {"-09:30: greatest eclipse after 0h UT, on the local day before",
         -(9 * 60 + 30),
         partial_eclipse(at(june_28_1870, 0, 40, 0), at(june_28_1870, 2, 10, 0),
                         at(june_28_1870, 3, 20, 0), 0.491),
         "1870-06-27",
         {"15:10:00", "16:40:00", "17:50:00"},
         {"00:40:00+1d", "02:10:00+1d", "03:20:00+1d"}},
        {"+05:30: the end after local midnight",
         5 * 60 + 30,
         partial_eclipse(at(june_28_1870, 17, 0, 0), at(june_28_1870, 18, 0, 0),
                         at(june_28_1870, 18, 45, 0), 0.491),
         "1870-06-28",
         {"22:30:00", "23:30:00", "00:15:00+1d"},
         {"17:00:00", "18:00:00", "18:45:00"}},
        {"UT: the end after 0h UT",
         std::nullopt,
         partial_eclipse(at(june_28_1870, 23, 0, 0), at(june_28_1870, 23, 50, 0),
                         at(june_28_1870, 24, 5, 30), 0.491),
         "1870-06-28",
         {},
         {"23:00:00", "23:50:00", "00:05:30+1d"}},
        {"UT: the begin before 0h UT",
         std::nullopt,
         partial_eclipse(at(june_28_1870, -1, 55, 0), at(june_28_1870, 0, 10, 0),
                         at(june_28_1870, 1, 0, 0), 0.491),
         "1870-06-28",
         {},
         {"23:55:00-1d", "00:10:00", "01:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string table = table_of(run_at(c.offset_minutes), {c.record});
        const FirstBlock block = first_block(table);
        ASSERT_FALSE(block.heading.empty()) << table;
        EXPECT_EQ(block.heading[0], c.date);
        ASSERT_EQ(block.instants.size(), 3u) << table;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::vector<std::string>& cells = block.instants[i];
            SCOPED_TRACE(cells[0]);
            if (c.local.empty()) {
                EXPECT_EQ(cells[1], c.ut[i]);
            } else {
                EXPECT_EQ(cells[1], c.local[i]);
                EXPECT_EQ(cells[2], c.ut[i]);
            }
        }
    }
    // The legend says what the marks count from.
    const std::string table = table_of(run_at(std::nullopt), {cases[0].record});
    EXPECT_NE(table.find("+1d, -1d: the day after, the day before the date of the eclipse's "
                         "block."),
              std::string::npos)
        << table;
}

// Every block names its Delta T; the modern model adds its sigma and what
// is seen within it, whether or not the type changes there.
TEST(TableDeltaT, StandsOnEveryBlock) {
    const double may_28_585bc = 1507899.5;  // -584 May 28 (Julian), 0h UT
    EclipseRecord miletus = partial_eclipse(at(may_28_585bc, 15, 3, 11),
                                            at(may_28_585bc, 16, 1, 56),
                                            at(may_28_585bc, 16, 55, 51), 0.97836);
    miletus.delta_t_s = 18072.4;
    EclipseRecord band = miletus;
    band.has_uncertainty = true;
    band.delta_t_sigma_s = 160.0;
    band.magnitude_low = 0.97226;
    band.magnitude_high = 0.98453;
    band.types_within_sigma = type_bit(EclipseType::partial);
    EclipseRecord changing = band;
    changing.types_within_sigma =
        static_cast<unsigned char>(type_bit(EclipseType::partial) | type_bit(EclipseType::total));
    changing.magnitude_high = 1.00312;
    const struct {
        const char* name;
        EclipseRecord record;
        const char* line;
    } cases[] = {
        {"traditional: Delta T alone", miletus, "  Delta T 18072.4 s"},
        {"modern, one type within sigma", band,
         "  Delta T 18072.4 s, sigma 160.0 s; within one sigma: partial, magnitude 0.9723 to "
         "0.9845"},
        {"modern, partial or total within sigma", changing,
         "  Delta T 18072.4 s, sigma 160.0 s; within one sigma: partial|total, magnitude "
         "0.9723 to 1.0031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first_block(table_of(run_at(std::nullopt), {c.record})).delta_t, c.line);
    }
}

// The modern model's line of the site against the path stands under the
// Delta T line, with the side of the central line; a site within 50 m of
// the line is on it, neither north nor south; an eclipse without a central
// line has no such line, and the legend explains it in modern runs only.
TEST(TableCentralLine, ALineUnderDeltaTWhereThereIsOne) {
    const double april_8_2024 = 2460408.5;
    const EclipseRecord plain = partial_eclipse(
        at(april_8_2024, 17, 41, 54), at(april_8_2024, 19, 0, 11), at(april_8_2024, 20, 17, 7),
        0.98);
    const auto placed = [&plain](double km, double depth) {
        EclipseRecord r = plain;
        r.has_central_line = true;
        r.central_distance_km = km;
        r.path_depth = depth;
        return r;
    };
    const struct {
        const char* name;
        EclipseRecord record;
        const char* line;  // the block's line after Delta T's; nullptr: none
    } cases[] = {
        {"north", placed(49.26, 0.52814), "  49.3 km north of the central line, depth 0.528 in the path"},
        {"south, outside", placed(-245.6, 2.48651),
         "  245.6 km south of the central line, depth 2.487 in the path"},
        {"on the line", placed(-0.04, 0.0004), "  0.0 km from the central line, depth 0.000 in the path"},
        {"no central line", plain, nullptr},  // the column heads follow
    };
    RunDescription run = run_at(std::nullopt);
    run.model = EphemerisModel::modern;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string table = table_of(run, {c.record});
        const std::size_t band = table.find("  Delta T");
        ASSERT_NE(band, std::string::npos);
        const std::size_t next = table.find('\n', band) + 1;
        const std::string line = table.substr(next, table.find('\n', next) - next);
        if (c.line) {
            EXPECT_EQ(line, c.line);
        } else {
            EXPECT_EQ(words(line).front(), "cut");
        }
        EXPECT_NE(table.find("\non a limit of the path, above 1 outside it\n"), std::string::npos);
    }
    run.model = EphemerisModel::traditional;
    EXPECT_EQ(table_of(run, {plain}).find("central line"), std::string::npos);
}

// The partial eclipse of 2024 April 8 just outside the path (38.2845 N,
// 90 W): magnitude 0.99996, 99.996 % of the disc. Its heading and its line
// of greatest eclipse round toward the partial side, not to totality's.
TEST(TableMagnitudes, APartialEclipseNeverReadsAsTotality) {
    const double april_8_2024 = 2460408.5;
    EclipseRecord r = partial_eclipse(at(april_8_2024, 17, 42, 49), at(april_8_2024, 19, 0, 50),
                                      at(april_8_2024, 20, 17, 31), 0.99996);
    r.obscuration = 0.99996;
    const FirstBlock block = first_block(table_of(run_at(std::nullopt), {r}));
    ASSERT_GE(block.heading.size(), 7u);
    EXPECT_EQ(block.heading[4], "0.9999");
    EXPECT_EQ(block.heading[6], "99.9");
    ASSERT_EQ(block.instants.size(), 3u);
    EXPECT_EQ(block.instants[1][2], "0.9999");

    // The same numbers of a total eclipse are totality's.
    r.type = EclipseType::total;
    r.maximum.magnitude = 1.00004;
    r.obscuration = 1.0;
    const FirstBlock total = first_block(table_of(run_at(std::nullopt), {r}));
    EXPECT_EQ(total.heading[4], "1.0000");
    EXPECT_EQ(total.heading[6], "100.0");
}

}  // namespace
