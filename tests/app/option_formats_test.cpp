// The CSV and the JSON of the built program read back as a spreadsheet and
// a program read them (an RFC 4180 reader, nlohmann-json), against each
// other and against the text report of the same canon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::Arguments;
using option_program::canon_text;
using option_program::joined;
using option_program::read_rfc4180;
using option_program::Record;

namespace {

TEST(Rfc4180Reader, ReadsQuotedFieldsAndRefusesMalformedText) {
    const auto records = read_rfc4180("a,\"b,\"\"c\"\"\r\nd\",\r\n,x\r\n");
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, (std::vector<Record>{{"a", "b,\"c\"\r\nd", ""}, {"", "x"}}));
    EXPECT_FALSE(read_rfc4180("a,b\n"));
    EXPECT_FALSE(read_rfc4180("a,b\r\nc"));
    EXPECT_FALSE(read_rfc4180("a\"b\r\n"));
    EXPECT_FALSE(read_rfc4180("\"a\"b\r\n"));
}

// One row of the text report, split at its blanks (every column is
// separated by at least one blank; the date has no blank in it).
struct ReportRow {
    int year, month, day;
    std::string weekday;
    int max_minutes;  // minutes after 0h UT
    long lunation;
    double delta_t_minutes, phase, covered_percent;
    double sun_radius, moon_radius, separation, altitude, angle;
    int begin_minutes;
    double begin_phase, begin_altitude, begin_angle;
    int end_minutes;
    double end_phase, end_altitude, end_angle;
};

int clock_minutes(const std::string& hh_mm) {
    return std::stoi(hh_mm.substr(0, 2)) * 60 + std::stoi(hh_mm.substr(3, 2));
}

std::vector<ReportRow> report_rows(const std::string& report) {
    std::vector<ReportRow> rows;
    std::istringstream lines(report);
    std::string line;
    bool in_table = false;
    while (std::getline(lines, line)) {
        if (!in_table) {
            in_table = line.rfind("===Date====", 0) == 0;
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        EXPECT_EQ(w.size(), 20u) << line;
        if (w.size() != 20u) continue;
        ReportRow r{};
        const std::size_t slash = w[0].find('/', 1);
        r.year = std::stoi(w[0].substr(0, slash));
        r.month = std::stoi(w[0].substr(slash + 1, 2));
        r.day = std::stoi(w[0].substr(slash + 4, 2));
        r.weekday = w[1];
        r.max_minutes = clock_minutes(w[2]);
        r.lunation = std::stol(w[3]);
        r.delta_t_minutes = std::stod(w[4]);
        r.phase = std::stod(w[5]);
        r.covered_percent = std::stod(w[6]);
        r.sun_radius = std::stod(w[7]);
        r.moon_radius = std::stod(w[8]);
        r.separation = std::stod(w[9]);
        r.altitude = std::stod(w[10]);
        r.angle = std::stod(w[11]);
        r.begin_minutes = clock_minutes(w[12]);
        r.begin_phase = std::stod(w[13]);
        r.begin_altitude = std::stod(w[14]);
        r.begin_angle = std::stod(w[15]);
        r.end_minutes = clock_minutes(w[16]);
        r.end_phase = std::stod(w[17]);
        r.end_altitude = std::stod(w[18]);
        r.end_angle = std::stod(w[19]);
        rows.push_back(r);
    }
    EXPECT_TRUE(in_table) << "no table header in the report";
    return rows;
}

// A value of the CSV (rounded to its own decimals, half a unit `csv_unit`)
// against the report's printf rounding of the same quantity to half a unit
// `report_unit`: the two roundings part by at most the sum of the half
// units. So a value exactly at a rounding boundary passes either way, and
// a report that truncates or rounds a different quantity does not.
void expect_same_to_rounding(double csv_value, double report_value, double report_unit,
                             double csv_unit, const char* field) {
    const double allowed = 0.5 * report_unit + 0.5 * csv_unit + 1e-9;
    EXPECT_LE(std::fabs(csv_value - report_value), allowed)
        << field << ": CSV " << csv_value << ", report " << report_value;
}

// Angles in degrees: the difference taken round the circle.
void expect_same_angle(double csv_deg, double report_deg, const char* field) {
    const double difference = std::remainder(csv_deg - report_deg, 360.0);
    EXPECT_LE(std::fabs(difference), 0.5 + 0.005 + 1e-9)
        << field << ": CSV " << csv_deg << ", report " << report_deg;
}

// A CSV time "HH:MM:SS", or "YYYY-MM-DD HH:MM:SS" on another day, against
// the report's HH:MM, round the clock.
void expect_same_time(const std::string& csv_time, int report_minutes, const char* field) {
    const std::string clock = csv_time.substr(csv_time.size() - 8);
    const int seconds = std::stoi(clock.substr(0, 2)) * 3600 +
                        std::stoi(clock.substr(3, 2)) * 60 + std::stoi(clock.substr(6, 2));
    const int day = 86400;
    int difference = (seconds - report_minutes * 60) % day;
    if (difference > day / 2) difference -= day;
    if (difference < -day / 2) difference += day;
    // Half a minute for the report, half a second for the CSV.
    EXPECT_LE(std::abs(2 * difference), 61) << field << ": CSV " << csv_time << ", report "
                                            << report_minutes / 60 << ":"
                                            << report_minutes % 60;
}

struct Canon {
    const char* name;
    Arguments options;
};

const Canon canons[] = {
    {"Munich 1900-2100", {"--from", "1900", "--to", "2100", "--lat", "48.14N", "--lon", "11.58E"}},
    {"Babylon -700..-500",
     {"--from", "-700", "--to", "-500", "--lat", "32:32:33N", "--lon", "44:25:14E",
      "--utc-offset", "+02:58"}},
    {"Honolulu 1800-2200, local times",
     {"--from", "1800", "--to", "2200", "--lat", "21.31N", "--lon", "157.86W", "--utc-offset",
      "-10:00"}},
    {"Sydney 1900-2100, modern model",
     {"--from", "1900", "--to", "2100", "--lat", "33.87S", "--lon", "151.21E", "--model",
      "modern"}},
};

double number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "not a number: '" << text << "'";
    return value;
}

TEST(OptionFormats, CsvJsonAndReportHoldTheSameEclipsesWithTheSameValues) {
    for (const Canon& canon : canons) {
        SCOPED_TRACE(canon.name);
        const std::string csv_text = canon_text(joined(canon.options, {"--format", "csv"}));
        const std::string json_text = canon_text(joined(canon.options, {"--format", "json"}));
        // The report gives UT alone and refuses a local clock.
        Arguments report_options;
        for (std::size_t i = 0; i < canon.options.size(); ++i) {
            if (canon.options[i] == "--utc-offset") ++i;
            else report_options.push_back(canon.options[i]);
        }
        const std::string report = canon_text(joined(report_options, {"--format", "report"}));

        const auto csv = read_rfc4180(csv_text);
        ASSERT_TRUE(csv) << "not RFC 4180";
        ASSERT_GE(csv->size(), 2u);
        const Record& header = csv->front();
        const auto column = [&](const char* name) {
            for (std::size_t c = 0; c < header.size(); ++c) {
                if (header[c] == name) return c;
            }
            ADD_FAILURE() << "no column " << name;
            return std::size_t{0};
        };
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(json_text);
        const auto& eclipses = json.at("eclipses");
        const std::vector<ReportRow> rows = report_rows(report);
        ASSERT_EQ(rows.size(), csv->size() - 1);
        ASSERT_EQ(eclipses.size(), csv->size() - 1);
        EXPECT_GE(rows.size(), 20u);

        long previous_lunation = -1000000;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Record& fields = (*csv)[i + 1];
            const ReportRow& row = rows[i];
            const auto& eclipse = eclipses[i];
            ASSERT_EQ(fields.size(), header.size()) << "row " << i;
            const auto f = [&](const char* name) { return fields[column(name)]; };
            const auto n = [&](const char* name) { return number(f(name)); };
            SCOPED_TRACE("lunation " + f("lunation"));

            // The JSON object has the CSV's names in the CSV's order and
            // the same values: strings as written, numbers as numbers,
            // null where the CSV is empty.
            ASSERT_EQ(eclipse.size(), header.size());
            std::size_t c = 0;
            for (const auto& [name, value] : eclipse.items()) {
                EXPECT_EQ(name, header[c]);
                if (fields[c].empty()) {
                    EXPECT_TRUE(value.is_null()) << name;
                } else if (value.is_string()) {
                    EXPECT_EQ(value.get<std::string>(), fields[c]) << name;
                } else {
                    EXPECT_TRUE(value.is_number()) << name;
                    EXPECT_EQ(value.get<double>(), number(fields[c])) << name;
                }
                ++c;
            }

            // The report's row to its own rounding.
            EXPECT_EQ(std::stol(f("lunation")), row.lunation);
            EXPECT_GT(row.lunation, previous_lunation) << "not in time order";
            previous_lunation = row.lunation;
            const std::string date = f("date");
            const std::size_t dash = date.find('-', 1);
            EXPECT_EQ(std::stoi(date.substr(0, dash)), row.year) << date;
            EXPECT_EQ(std::stoi(date.substr(dash + 1, 2)), row.month) << date;
            EXPECT_EQ(std::stoi(date.substr(dash + 4, 2)), row.day) << date;
            // The reform of 1582 October 15 lies in none of these canons.
            EXPECT_EQ(f("calendar"), row.year < 1582 ? "julian" : "gregorian");
            EXPECT_EQ(f("weekday"), row.weekday);
            expect_same_time(f("max_time_ut"), row.max_minutes, "max_time_ut");
            expect_same_to_rounding(n("delta_t_s") / 60.0, row.delta_t_minutes, 0.1, 0.1 / 60.0,
                                    "delta_t_s");
            expect_same_to_rounding(n("magnitude"), row.phase, 0.001, 0.0001, "magnitude");
            expect_same_to_rounding(100.0 * n("obscuration"), row.covered_percent, 0.1, 0.01,
                                    "obscuration");
            expect_same_to_rounding(n("sun_radius_arcsec"), row.sun_radius, 1.0, 0.1,
                                    "sun_radius_arcsec");
            expect_same_to_rounding(n("moon_radius_arcsec"), row.moon_radius, 1.0, 0.1,
                                    "moon_radius_arcsec");
            expect_same_to_rounding(n("separation_arcsec"), row.separation, 1.0, 0.1,
                                    "separation_arcsec");
            expect_same_to_rounding(n("sun_altitude_deg"), row.altitude, 1.0, 0.01,
                                    "sun_altitude_deg");
            expect_same_angle(n("position_angle_deg"), row.angle, "position_angle_deg");
            expect_same_time(f("begin_time_ut"), row.begin_minutes, "begin_time_ut");
            expect_same_to_rounding(n("begin_magnitude"), row.begin_phase, 0.01, 0.0001,
                                    "begin_magnitude");
            expect_same_to_rounding(n("begin_sun_altitude_deg"), row.begin_altitude, 1.0, 0.01,
                                    "begin_sun_altitude_deg");
            expect_same_angle(n("begin_position_angle_deg"), row.begin_angle,
                              "begin_position_angle_deg");
            expect_same_time(f("end_time_ut"), row.end_minutes, "end_time_ut");
            expect_same_to_rounding(n("end_magnitude"), row.end_phase, 0.01, 0.0001,
                                    "end_magnitude");
            expect_same_to_rounding(n("end_sun_altitude_deg"), row.end_altitude, 1.0, 0.01,
                                    "end_sun_altitude_deg");
            expect_same_angle(n("end_position_angle_deg"), row.end_angle,
                              "end_position_angle_deg");
            // A contact is where the magnitude is 0; sunrise, sunset or the
            // window's edge cut the eclipse while it is in progress (where
            // the report may still show 0.00: Honolulu, 1948 May 9, sets
            // at magnitude 0.0044).
            const std::string begin_kind = f("begin_kind");
            const std::string end_kind = f("end_kind");
            if (begin_kind == "contact") {
                EXPECT_EQ(n("begin_magnitude"), 0.0);
            } else {
                EXPECT_TRUE(begin_kind == "sunrise" || begin_kind == "window") << begin_kind;
                EXPECT_GT(n("begin_magnitude"), 0.0);
            }
            if (end_kind == "contact") {
                EXPECT_EQ(n("end_magnitude"), 0.0);
            } else {
                EXPECT_TRUE(end_kind == "sunset" || end_kind == "window") << end_kind;
                EXPECT_GT(n("end_magnitude"), 0.0);
            }

            // The central phase: its fields are there for a total or an
            // annular eclipse only, and the type follows the radii.
            const std::string type = f("type");
            const bool central = type == "total" || type == "annular";
            EXPECT_TRUE(central || type == "partial") << type;
            for (const char* name : {"c2_kind", "c2_time_ut", "c2_jd_ut", "c3_kind",
                                     "c3_time_ut", "c3_jd_ut", "central_duration_s"}) {
                EXPECT_EQ(f(name).empty(), !central) << name;
            }
            if (type == "total") {
                EXPECT_GT(n("moon_radius_arcsec"), n("sun_radius_arcsec"));
            } else if (type == "annular") {
                EXPECT_LT(n("moon_radius_arcsec"), n("sun_radius_arcsec"));
            }
        }
    }
}

TEST(OptionFormats, TheJsonStatesTheSettingsInTheCommandLinesConventions) {
    const nlohmann::json json = nlohmann::json::parse(canon_text(
        {"--from", "-700", "--to", "-500", "--lat", "32:32:33N", "--lon", "44:25:14E",
         "--min-phase", "0.25", "--utc-offset", "+02:58", "--format", "json", "--model",
         "traditional"}));
    EXPECT_EQ(json.at("first_year"), -700);
    EXPECT_EQ(json.at("last_year"), -500);
    EXPECT_NEAR(json.at("latitude_deg").get<double>(), 32.5425, 1e-9);
    // East positive, as given: the canon's own west-positive value flipped back.
    EXPECT_NEAR(json.at("longitude_east_deg").get<double>(), 44.42055556, 1e-6);
    EXPECT_EQ(json.at("least_phase"), 0.25);
    EXPECT_EQ(json.at("model"), "traditional");
    EXPECT_EQ(json.at("time_scale"), "UT");
    EXPECT_EQ(json.at("utc_offset"), "+02:58");

    const nlohmann::json west = nlohmann::json::parse(canon_text(
        {"--from", "2000", "--lat", "40.7", "--lon", "74W", "--model", "modern", "--format",
         "json"}));
    EXPECT_EQ(west.at("longitude_east_deg"), -74.0);
    EXPECT_EQ(west.at("last_year"), 2000);
    EXPECT_EQ(west.at("model"), "modern");
    EXPECT_TRUE(west.at("utc_offset").is_null());
}

}  // namespace
