// The formats for people, read back: the table's columns against the CSV's
// values of the same canon, the calendar parsed by libical against the
// CSV's rows, the types asked for, and the site's name in every title.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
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


std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// The time of day of a CSV time ("HH:MM:SS" or "YYYY-MM-DD HH:MM:SS") or
// of a table cell ("HH:MM:SS", "HH:MM:SS+1d").
std::string time_of_day(const std::string& text) {
    const std::size_t colon = text.find(':');
    return text.substr(colon - 2, 8);
}

// Angles of the table (a tenth) and the CSV (a hundredth), on the circle.
void expect_angle(const std::string& table, const std::string& csv, const char* what) {
    double difference = std::fabs(std::stod(table) - std::stod(csv));
    difference = std::min(difference, 360.0 - difference);
    EXPECT_LE(difference, 0.05 + 0.005 + 1e-9) << what << ": table " << table << ", csv " << csv;
}

// One eclipse of the table: its heading's words and its instants' lines.
struct TableBlock {
    std::vector<std::string> heading;
    std::map<std::string, std::vector<std::string>> instants;  // "C1" -> cells
};

std::vector<TableBlock> table_blocks(const std::string& table) {
    std::vector<TableBlock> blocks;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        const auto w = words(line);
        if (w.empty()) continue;
        // A heading begins with the date: "1999-08-11 We  total ...".
        if (line.size() > 10 && line[4] == '-' && line[7] == '-' && line[0] != ' ') {
            blocks.push_back({w, {}});
        } else if (!blocks.empty() && line.rfind("  ", 0) == 0 &&
                   (w[0] == "C1" || w[0] == "C2" || w[0] == "max" || w[0] == "C3" ||
                    w[0] == "C4")) {
            blocks.back().instants[w[0]] = w;
        }
    }
    return blocks;
}

struct TableCanon {
    const char* name;
    Arguments options;
    bool local;
};

const TableCanon table_canons[] = {
    {"Munich 1999-2030 in Europe/Berlin",
     {"--from", "1999", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E", "--tz",
      "Europe/Berlin"},
     true},
    {"Tromso 1900-2000, traditional, UT",
     {"--from", "1900", "--to", "2000", "--lat", "69.65N", "--lon", "18.96E", "--model",
      "traditional"},
     false},
    {"Honolulu 1990-2100 at -10:00",
     {"--from", "1990", "--to", "2100", "--lat", "21.31N", "--lon", "157.86W", "--utc-offset",
      "-10:00"},
     true},
};

TEST(TableFormat, EveryColumnIsTheCsvsValue) {
    for (const TableCanon& canon : table_canons) {
        SCOPED_TRACE(canon.name);
        const auto rows = csv_rows(canon.options);
        const auto blocks =
            table_blocks(canon_text(joined(canon.options, {"--format", "table", "-q"})));
        ASSERT_EQ(blocks.size(), rows.size());
        ASSERT_GE(rows.size(), 10u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const TableBlock& block = blocks[i];
            SCOPED_TRACE(row.at("date"));
            const std::vector<std::string>& h = block.heading;
            EXPECT_EQ(h[0], row.at(canon.local ? "date_local" : "date"));
            EXPECT_EQ(h[2], row.at("type"));
            EXPECT_EQ(h[4], row.at("magnitude"));
            // A tenth of a percent against four decimals of the fraction.
            EXPECT_NEAR(std::stod(h[6]), 100.0 * std::stod(row.at("obscuration")), 0.0551);
            EXPECT_EQ(h.back(), row.at("saros") + "/" + row.at("saros_member"));
            const bool central = !row.at("c2_kind").empty();
            EXPECT_EQ(block.instants.count("C2"), central ? 1u : 0u);
            struct Instant {
                const char* label;
                const char* prefix;  // of the CSV's names
                const char* kind;
            };
            const Instant instants[] = {{"C1", "begin_", "begin_kind"},
                                        {"C2", "c2_", "c2_kind"},
                                        {"max", "", nullptr},
                                        {"C3", "c3_", "c3_kind"},
                                        {"C4", "end_", "end_kind"}};
            for (const Instant& at : instants) {
                if (block.instants.count(at.label) == 0) continue;
                SCOPED_TRACE(at.label);
                std::vector<std::string> cells = block.instants.at(at.label);
                // The cut is there only where no contact bounds the eclipse.
                std::string cut;
                if (cells.size() > 1 && cells[1].find(':') == std::string::npos) {
                    cut = cells[1];
                    cells.erase(cells.begin() + 1);
                }
                if (at.kind != nullptr) {
                    EXPECT_EQ(cut.empty() ? std::string("contact") : cut, row.at(at.kind));
                }
                const std::string p = at.prefix;
                const std::string time_name = p.empty() ? "max_" : p;
                std::size_t c = 1;
                if (canon.local) {
                    EXPECT_EQ(time_of_day(cells[c]), time_of_day(row.at(time_name + "time_local")));
                    ++c;
                    // A zone's abbreviation follows the time.
                    if (cells[c].find(':') == std::string::npos) {
                        EXPECT_EQ(cells[c], row.at("zone_abbreviation_local"));
                        ++c;
                    }
                }
                EXPECT_EQ(time_of_day(cells[c]), time_of_day(row.at(time_name + "time_ut")));
                if (p == "begin_" || p == "end_") {
                    EXPECT_EQ(cells[c + 1], row.at(p + "magnitude"));
                } else if (p.empty()) {
                    EXPECT_EQ(cells[c + 1], row.at("magnitude"));
                }
                expect_angle(cells[c + 2], row.at(p + "sun_altitude_deg"), "altitude");
                expect_angle(cells[c + 3], row.at(p + "sun_azimuth_deg"), "azimuth");
                if (p != "c2_" && p != "c3_") {
                    expect_angle(cells[c + 4], row.at(p + "p_angle_deg"), "P");
                    expect_angle(cells[c + 5], row.at(p + "v_angle_deg"), "V");
                }
            }
        }
    }
}

// The partial eclipse of 632 July 23 from the polar circle on the date line
// in the traditional model: the Sun stands due north at greatest eclipse
// (azimuth 359.996 degrees). The table and the SVG's data write it 0.0 and
// 0.00, as the CSV does, never a full turn.
TEST(TableFormat, ADirectionRoundingToAFullTurnIsZero) {
    const Arguments polar_632 = {"--from", "632",  "--to",  "632",     "--lat", "-66.56",
                                 "--lon",  "-180", "--model", "traditional"};
    const std::string table = canon_text(joined(polar_632, {"--format", "table"}));
    const std::string svg = canon_text(joined(polar_632, {"--format", "svg"}));
    bool north = false;
    for (const TableBlock& block : table_blocks(table)) {
        for (const auto& [label, cells] : block.instants) {
            for (std::size_t i = cells.size() - 3; i < cells.size(); ++i) {
                EXPECT_NE(cells[i], "360.0") << label;
            }
            north = north || (label == "max" && cells[cells.size() - 3] == "0.0");
        }
    }
    EXPECT_TRUE(north) << table;
    EXPECT_EQ(svg.find("360.00"), std::string::npos);
}

TEST(TableFormat, TheHeaderNamesTheSiteTheYearsTheModelAndTheClock) {
    const std::string table = canon_text(
        {"--from", "1999", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E", "--tz",
         "Europe/Berlin", "--name", "M\u00fcnchen", "--format", "table"});
    EXPECT_EQ(table.rfind("Solar eclipses seen from M\u00fcnchen (48.14\u00b0 N, 11.58\u00b0 E)\n"
                          "Years 1999 to 2030, modern model, magnitude at least 0.000: ",
                          0),
              0u)
        << table;
    EXPECT_NE(table.find("Europe/Berlin civil time"), std::string::npos);
    const std::string empty = canon_text(
        {"--from", "2000", "--lat", "0", "--lon", "0", "--min-phase", "1", "--format", "table"});
    EXPECT_NE(empty.find(": 0 eclipses\n"), std::string::npos) << empty;
    EXPECT_NE(empty.find("No eclipse reaches the least magnitude"), std::string::npos);
}

// --type keeps the eclipses of the types asked for, and every one of them:
// the canon's rows with one of those types (or, in the modern model, one of
// them within one sigma of Delta T), in the same order with the same values.
TEST(TypeChoice, KeepsExactlyTheRowsOfTheTypesAskedFor) {
    const struct {
        Arguments canon;
        const char* types;
    } cases[] = {
        {{"--from", "1900", "--to", "2100", "--lat", "40.7N", "--lon", "74W"}, "total,annular"},
        {{"--from", "1900", "--to", "2100", "--lat", "40.7N", "--lon", "74W", "--model",
          "traditional"},
         "total"},
        // -956 May 31 is partial, and total within one sigma of Delta T.
        {{"--from", "-1000", "--to", "-900", "--lat", "32.54N", "--lon", "44.42E"}, "total"},
        {{"--from", "1900", "--to", "2100", "--lat", "48.14N", "--lon", "11.58E"}, "partial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        const auto all = csv_rows(c.canon);
        const auto chosen = csv_rows(joined(c.canon, {"--type", c.types}));
        std::vector<Row> expected;
        const std::string asked = std::string(",") + c.types + ",";
        for (const Row& row : all) {
            bool keep = asked.find("," + row.at("type") + ",") != std::string::npos;
            if (row.count("type_within_sigma") != 0) {
                std::istringstream band(row.at("type_within_sigma"));
                std::string type;
                while (std::getline(band, type, '|'))
                    keep = keep || asked.find("," + type + ",") != std::string::npos;
            }
            if (keep) expected.push_back(row);
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_LT(expected.size(), all.size());
        EXPECT_EQ(chosen, expected);
    }
}

// Over many sites the types choose each site's rows as they do for one: the
// total eclipse of 2024 April 8 over a grid across its path.
TEST(TypeChoice, ChoosesTheRowsOfEverySiteOfAGrid) {
    const Arguments grid = {"--grid", "25:45:10,-110:-70:20", "--date", "2024-04-08"};
    const auto all = csv_rows(grid);
    const auto total = csv_rows(joined(grid, {"--type", "total"}));
    ASSERT_EQ(all.size(), 9u);
    std::vector<Row> expected;
    for (const Row& row : all) {
        if (row.at("type") == "total" || row.at("type_within_sigma").find("total") != std::string::npos)
            expected.push_back(row);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_LT(expected.size(), all.size());
    EXPECT_EQ(total, expected);
}

// The name as each format needs it: verbatim in the table, a JSON string,
// XML text in the SVG's title, iCalendar TEXT in the calendar.
TEST(SiteName, StandsInEveryTitleEscapedAsTheFormatNeeds) {
    const std::string name = "Saint-\u00c9tienne \"Les <Baraques>\" & Co; a,b\\c";
    const Arguments canon{"--from", "1999", "--lat", "45.43N", "--lon", "4.39E", "--name", name};
    const std::string table = canon_text(joined(canon, {"--format", "table"}));
    EXPECT_EQ(table.rfind("Solar eclipses seen from " + name + " (45.43\u00b0 N, 4.39\u00b0 E)\n", 0),
              0u);
    const auto json = nlohmann::json::parse(canon_text(joined(canon, {"--format", "json"})));
    EXPECT_EQ(json.at("site_name"), name);
    const std::string svg = canon_text(joined(canon, {"--format", "svg"}));
    const std::string xml_name =
        "Saint-\u00c9tienne &quot;Les &lt;Baraques&gt;&quot; &amp; Co; a,b\\c";
    EXPECT_NE(svg.find("<title>Solar eclipses seen from " + xml_name), std::string::npos);
    EXPECT_EQ(svg.find("<Baraques>"), std::string::npos);
    const std::string ics = canon_text(joined(canon, {"--format", "ics"}));
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    icalproperty* calname = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
    ASSERT_NE(calname, nullptr);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::string(icalcomponent_get_location(event)),
              name + " (45.43\u00b0 N, 4.39\u00b0 E)");
    icalcomponent_free(calendar);
}

// The proleptic Gregorian date of a Julian Day (Fliegel and Van Flandern,
// Communications of the ACM 11, 1968, 657), as {year, month, day}.
std::vector<int> gregorian_date(double jd) {
    const long l0 = static_cast<long>(std::floor(jd + 0.5)) + 68569;
    const long n = 4 * l0 / 146097;
    long l = l0 - (146097 * n + 3) / 4;
    const long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long j = 80 * l / 2447;
    const long day = l - 2447 * j / 80;
    l = j / 11;
    return {static_cast<int>(100 * (n - 49) + i + l), static_cast<int>(j + 2 - 12 * l),
            static_cast<int>(day)};
}

// An event's time against the CSV's Julian Day (for the date) and its
// clock time (the second the program rounded to).
void expect_instant(const icaltimetype& t, const std::string& jd, const std::string& clock) {
    EXPECT_TRUE(icaltime_is_utc(t));
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day}), gregorian_date(std::stod(jd))) << jd;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    EXPECT_EQ(shown, time_of_day(clock));
}

// The calendar as libical reads it: one event per CSV row, from the begin
// to the end, the type and magnitude in the summary, the contacts in the
// description, UIDs unique and the same on a second run.
TEST(CalendarFormat, ParsedBackItsEventsAreTheCsvsRows) {
    const Arguments canons[] = {
        {"--from", "1999", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E", "--tz",
         "Europe/Berlin"},
        {"--from", "1900", "--to", "2100", "--lat", "36.16N", "--lon", "86.78W", "--model",
         "traditional"},
        {"--from", "1000", "--to", "1100", "--lat", "69.65N", "--lon", "18.96E"},
    };
    for (const Arguments& canon : canons) {
        SCOPED_TRACE(canon[1] + " " + canon[5]);
        const auto rows = csv_rows(canon);
        const std::string ics = canon_text(joined(canon, {"--format", "ics"}));
        EXPECT_EQ(canon_text(joined(canon, {"--format", "ics", "-j", "3"})), ics);
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
        // libical's parser and its check of the RFC's restrictions (which
        // properties each component must and may have, how often) add an
        // X-LIC-ERROR property for each fault.
        EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
        EXPECT_EQ(icalrestriction_check(calendar), 1);
        EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
        std::size_t i = 0;
        std::set<std::string> uids;
        for (icalcomponent* event =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             event != nullptr;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++i) {
            ASSERT_LT(i, rows.size());
            const Row& row = rows[i];
            SCOPED_TRACE(row.at("date"));
            const icaltimetype start = icalcomponent_get_dtstart(event);
            const icaltimetype end = icalcomponent_get_dtend(event);
            expect_instant(start, row.at("begin_jd_ut"), row.at("begin_time_ut"));
            expect_instant(end, row.at("end_jd_ut"), row.at("end_time_ut"));
            std::string type = row.at("type");
            type[0] = static_cast<char>(type[0] - 'a' + 'A');
            const std::string magnitude = row.at("magnitude").substr(0, row.at("magnitude").size() - 1);
            const std::string summary = icalcomponent_get_summary(event);
            EXPECT_EQ(summary.rfind(type + " solar eclipse, magnitude ", 0), 0u) << summary;
            EXPECT_NEAR(std::stod(summary.substr(summary.rfind(' ') + 1)),
                        std::stod(row.at("magnitude")), 0.0005 + 1e-9);
            const std::string description = icalcomponent_get_description(event);
            EXPECT_NE(description.find("Begin (C1) " + time_of_day(row.at("begin_time_ut")) + " UT"),
                      std::string::npos)
                << description;
            EXPECT_NE(description.find("Greatest " + time_of_day(row.at("max_time_ut")) + " UT"),
                      std::string::npos);
            if (!row.at("c2_kind").empty()) {
                EXPECT_NE(description.find("C2 " + time_of_day(row.at("c2_time_ut")) + " UT"),
                          std::string::npos);
            }
            if (row.count("max_time_local") != 0) {
                EXPECT_NE(description.find(time_of_day(row.at("max_time_local")) + " " +
                                           row.at("zone_abbreviation_local") + ")"),
                          std::string::npos);
            }
            EXPECT_TRUE(uids.insert(icalcomponent_get_uid(event)).second);
        }
        EXPECT_EQ(i, rows.size());
        icalcomponent_free(calendar);
    }
}

TEST(CalendarFormat, EveryLineIsFoldedToSeventyFiveOctetsAndEndsWithCrlf) {
    const std::string ics = canon_text({"--from", "1999", "--to", "2030", "--lat", "48.14N",
                                        "--lon", "11.58E", "--tz", "Europe/Berlin", "--name",
                                        "\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4"
                                        "\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4"
                                        "\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4"
                                        "\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4\u00c4",
                                        "--format", "ics"});
    std::size_t start = 0;
    while (start < ics.size()) {
        const std::size_t end = ics.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CRLF";
        const std::string line = ics.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // A fold never splits a UTF-8 character.
        if (!line.empty()) {
            EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xc0, 0x80) << line;
        }
        start = end + 2;
    }
}

// Eclipses that cross local midnight: on the Chatham Islands (UTC+12:15 in
// 1870) the eclipse of 1870 June 28-29 UT is a morning eclipse of June 29.
// Its UT cells count their days from that date: greatest eclipse at
// 23:39:41 UT is the day before, the end at 01:02:07 UT the block's day.
TEST(TableDayMarks, CountFromTheLocalDateOfTheBlock) {
    const std::string table =
        canon_text({"--from", "1870", "--lat", "-44", "--lon", "-176.5", "--tz", "Pacific/Chatham",
                    "--format", "table"});
    const auto blocks = table_blocks(table);
    ASSERT_FALSE(blocks.empty()) << table;
    const TableBlock& june = blocks.front();
    EXPECT_EQ(june.heading[0], "1870-06-29");
    // label, local time, abbreviation, UT
    EXPECT_EQ(june.instants.at("C1")[3], "22:18:10-1d");
    EXPECT_EQ(june.instants.at("max")[3], "23:39:41-1d");
    EXPECT_EQ(june.instants.at("C4")[3], "01:02:07");
    for (const char* label : {"C1", "max", "C4"}) {
        EXPECT_EQ(june.instants.at(label)[1].find('d'), std::string::npos) << label;
    }
}

// At the edge of the path of 2024 April 8 (38.2660 N, 90 W) the eclipse is
// partial, magnitude 0.9999 to four decimals: no format that rounds shows it as totality's
// 1.0000 and 100.0 %.
TEST(PartialMagnitudes, NeverReadAsTotalityInAnyFormat) {
    const Arguments edge = {"--from", "2024", "--lat", "38.2660", "--lon", "-90"};
    const auto rows = csv_rows(edge);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("type"), "partial");
    EXPECT_EQ(rows[0].at("magnitude"), "0.9999");
    EXPECT_EQ(rows[0].at("obscuration"), "0.9999");
    const auto json = nlohmann::json::parse(canon_text(joined(edge, {"--format", "json"})));
    EXPECT_EQ(json.at("eclipses").at(0).at("magnitude").get<double>(), 0.9999);
    const auto blocks = table_blocks(canon_text(joined(edge, {"--format", "table"})));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].heading[4], "0.9999");
    EXPECT_EQ(blocks[0].heading[6], "99.9");
    EXPECT_EQ(blocks[0].instants.at("max")[2], "0.9999");  // label, UT, magnitude
    const std::string svg = canon_text(joined(edge, {"--format", "svg"}));
    EXPECT_NE(svg.find("data-magnitude=\"0.999\""), std::string::npos);
    EXPECT_NE(svg.find(">99.9 % of the disc<"), std::string::npos);
    EXPECT_EQ(svg.find(">1.000<"), std::string::npos);
    const std::string ics = canon_text(joined(edge, {"--format", "ics"}));
    EXPECT_NE(ics.find("SUMMARY:Partial solar eclipse\\, magnitude 0.999\r\n"), std::string::npos)
        << ics;
    EXPECT_EQ(ics.find("100.0 %"), std::string::npos);
}

// C2 and C3 show the magnitude of the central phase they bound (the ratio
// of the radii, as within the phase), in both models: close to greatest
// eclipse's, above 1 for a total and below 1 for an annular eclipse, never
// the 1.0000 of a partial phase just outside the contact.
TEST(TableCentralContacts, ShowTheMagnitudeOfTheCentralPhase) {
    const struct {
        const char* name;
        Arguments canon;
        const char* type;
    } cases[] = {
        {"Reykjavik 2026", {"--from", "2026", "--lat", "64.15N", "--lon", "21.94W"}, "total"},
        {"Burgos 2026", {"--from", "2026", "--lat", "42.34N", "--lon", "3.70W"}, "total"},
        {"Tangier 2027", {"--from", "2027", "--lat", "35.77N", "--lon", "5.80W"}, "total"},
        {"Albuquerque 2023", {"--from", "2023", "--lat", "35.08N", "--lon", "106.65W"},
         "annular"},
        {"Munich 1999, traditional",
         {"--from", "1999", "--lat", "48.14N", "--lon", "11.58E", "--model", "traditional"},
         "total"},
        {"Albuquerque 2023, traditional",
         {"--from", "2023", "--lat", "35.08N", "--lon", "106.65W", "--model", "traditional"},
         "annular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        for (const TableBlock& block :
             table_blocks(canon_text(joined(c.canon, {"--format", "table"})))) {
            if (block.heading[2] != c.type || block.instants.count("C2") == 0) continue;
            seen = true;
            // label, UT, magnitude (no cut at these contacts)
            const double greatest = std::stod(block.instants.at("max")[2]);
            for (const char* label : {"C2", "C3"}) {
                const double magnitude = std::stod(block.instants.at(label)[2]);
                // The ratio changes with the Moon's height during the phase:
                // a few ten-thousandths in a few minutes.
                EXPECT_NEAR(magnitude, greatest, 0.0003) << label;
                if (std::string(c.type) == "total") {
                    EXPECT_GT(magnitude, 1.0) << label;
                } else {
                    EXPECT_LT(magnitude, 1.0) << label;
                }
            }
        }
        EXPECT_TRUE(seen);
    }
}

// Every block names the Delta T of the eclipse, as the CSV gives it, and in
// the modern model its sigma and the band's types and magnitudes; so does
// the eclipse of Thales at Miletus, -584 May 28, whose type stays partial
// within sigma.
TEST(TableDeltaT, EveryBlockNamesDeltaTAsTheCsvDoes) {
    const Arguments canons[] = {
        {"--from", "-584", "--lat", "37.53N", "--lon", "27.28E"},
        {"--from", "-600", "--to", "-560", "--lat", "37.53N", "--lon", "27.28E", "--model",
         "traditional"},
        {"--from", "1999", "--to", "2030", "--lat", "48.14N", "--lon", "11.58E", "--tz",
         "Europe/Berlin"},
    };
    for (const Arguments& canon : canons) {
        SCOPED_TRACE(canon[1]);
        const auto rows = csv_rows(canon);
        const std::string table = canon_text(joined(canon, {"--format", "table"}));
        std::vector<std::string> lines;
        std::istringstream in(table);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("  Delta T ", 0) == 0) lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), rows.size()) << table;
        ASSERT_FALSE(rows.empty());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            std::string expected = "  Delta T " + row.at("delta_t_s") + " s";
            if (row.count("delta_t_sigma_s") != 0) {
                expected += ", sigma " + row.at("delta_t_sigma_s") + " s; within one sigma: " +
                            row.at("type_within_sigma") + ", magnitude " +
                            row.at("magnitude_low") + " to " + row.at("magnitude_high");
            }
            EXPECT_EQ(lines[i], expected);
        }
    }
}

// DTSTAMP: SOURCE_DATE_EPOCH where it is set, the clock otherwise; a value
// that is no whole number of seconds from 0 to the end of year 9999 is a
// bad setting, refused before any file is made.
TEST(CalendarStamp, IsSourceDateEpochOrTheTimeTheFileIsMade) {
    const Arguments canon = {"--from", "1999", "--lat", "48.14N", "--lon", "11.58E", "--format",
                             "ics"};
    const auto stamps = [](const std::string& ics) {
        std::set<std::string> found;
        for (std::size_t at = ics.find("\r\nDTSTAMP:"); at != std::string::npos;
             at = ics.find("\r\nDTSTAMP:", at + 1)) {
            found.insert(ics.substr(at + 10, 16));
        }
        return found;
    };
    EXPECT_EQ(stamps(canon_text(canon)),
              std::set<std::string>{option_program::test_source_date_stamp});
    EXPECT_EQ(stamps(canon_text(canon, option_program::with_environment("SOURCE_DATE_EPOCH",
                                                                        "951782400"))),
              std::set<std::string>{"20000229T000000Z"});

    option_program::Launch clock;
    clock.stamp_from_clock = true;
    const std::time_t before = std::time(nullptr);
    const std::string ics = canon_text(canon, clock);
    const std::time_t after = std::time(nullptr);
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    std::size_t events = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++events) {
        const std::time_t stamp = icaltime_as_timet(icalcomponent_get_dtstamp(event));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
    }
    EXPECT_GT(events, 0u);
    icalcomponent_free(calendar);

    for (const char* bad : {"", "x", "-1", "+5", " 5", "5 ", "1.5", "253402300800",
                            "99999999999999999999"}) {
        SCOPED_TRACE(std::string("\"") + bad + "\"");
        option_program::Scratch folder;
        const option_program::Result r = folder.run(
            joined(canon, {"-o", "out.ics"}), option_program::with_environment("SOURCE_DATE_EPOCH", bad));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("umbrant: SOURCE_DATE_EPOCH must be a whole number of seconds", 0),
                  0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_TRUE(folder.listing().empty());
    }
}

}  // namespace
