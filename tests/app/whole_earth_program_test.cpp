// The runs about the eclipse as a whole through the built program: what the
// command line refuses, the lists of eclipses as CSV, JSON and table read
// back against each other, --type hybrid, and the elements as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::Arguments;
using option_program::canon_text;
using option_program::read_rfc4180;
using option_program::Record;
using option_program::Result;
using option_program::Scratch;

namespace {

TEST(WholeEarthProgram, RefusesWhatARunForNoSiteDoesNotTake) {
    struct Case {
        Arguments arguments;
        const char* line;
    };
    const Case cases[] = {
        {{"--format", "eclipses", "--from", "2024", "--lat", "48"},
         "umbrant: --lat does not apply to --format eclipses, which is about the eclipse as a "
         "whole, for no site"},
        {{"--format", "besselian-json", "--date", "2024-04-08", "--tz", "Europe/Berlin"},
         "umbrant: --tz does not apply to --format besselian-json, which is about the eclipse "
         "as a whole, for no site"},
        {{"--format", "besselian"},
         "umbrant: --format besselian needs the years, --from YEAR [--to YEAR], or one "
         "eclipse, --date YYYY-MM-DD or --lunation N"},
        {{"--format", "eclipses-csv", "--date", "2024-04-08", "--from", "2024"},
         "umbrant: --date and --from exclude each other"},
        {{"--format", "eclipses", "--from", "2024", "--model", "traditional"},
         "umbrant: --format eclipses computes with the modern model: leave out --model "
         "traditional"},
        {{"--format", "eclipses", "--from", "2025", "--to", "2024"},
         "umbrant: --to 2024 is before --from 2025: the last year must not precede the first"},
        {{"--from", "2024", "--lat", "48", "--lon", "11", "--type", "hybrid"},
         "umbrant: --type hybrid is a type of the eclipse as a whole: give it with --format "
         "eclipses, eclipses-csv, eclipses-json, besselian or besselian-json"},
    };
    for (const Case& c : cases) {
        Scratch folder;
        const Result r = folder.run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
        EXPECT_TRUE(option_program::listing(folder.work()).empty()) << c.line;
    }
}

TEST(WholeEarthProgram, NoEclipseOnADateIsARunFailure) {
    Scratch folder;
    const Result r = folder.run({"--format", "besselian", "--date", "2024-04-09", "-o", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "umbrant: no solar eclipse on 2024-04-09 (the UT date of greatest eclipse for the "
              "Earth as a whole)\n");
    EXPECT_EQ(r.out, "");
}

// The CSV and the JSON of one list name the same eclipses with the same
// values, and the table has a line for each of them.
TEST(WholeEarthProgram, TheListsAgree) {
    const std::string csv = canon_text({"--format", "eclipses-csv", "--from", "2023", "--to", "2027"});
    const std::string json = canon_text({"--format", "eclipses-json", "--from", "2023", "--to", "2027"});
    const std::string table = canon_text({"--format", "eclipses", "--from", "2023", "--to", "2027"});
    const auto rows = read_rfc4180(csv);
    ASSERT_TRUE(rows);
    const nlohmann::json doc = nlohmann::json::parse(json);
    const nlohmann::json& eclipses = doc.at("eclipses");
    ASSERT_EQ(rows->size(), eclipses.size() + 1);
    const Record& header = rows->front();
    for (std::size_t i = 0; i < eclipses.size(); ++i) {
        const Record& row = (*rows)[i + 1];
        for (std::size_t c = 0; c < header.size(); ++c) {
            const nlohmann::json& v = eclipses[i].at(header[c]);
            const std::string as_text =
                v.is_null() ? "" : v.is_string() ? v.get<std::string>() : v.dump();
            if (v.is_number_float()) {
                EXPECT_DOUBLE_EQ(std::stod(row[c]), v.get<double>()) << header[c];
            } else {
                EXPECT_EQ(row[c], as_text) << header[c];
            }
        }
        EXPECT_NE(table.find("\n" + row[3] + "  " + row[5] + "  " + row[10]), std::string::npos)
            << row[3];
    }
    EXPECT_EQ(doc.at("first_year"), 2023);
    EXPECT_EQ(doc.at("last_year"), 2027);
}

TEST(WholeEarthProgram, TypeHybridChoosesTheHybridEclipses) {
    const auto rows = read_rfc4180(
        canon_text({"--format", "eclipses-csv", "--from", "2005", "--to", "2031", "--type", "hybrid"}));
    ASSERT_TRUE(rows);
    std::vector<std::string> dates;
    for (std::size_t i = 1; i < rows->size(); ++i) dates.push_back((*rows)[i][3]);
    EXPECT_EQ(dates, (std::vector<std::string>{"2005-04-08", "2013-11-03", "2023-04-20",
                                                "2031-11-14"}));
}

TEST(WholeEarthProgram, TheElementsAsJsonAreTheOnesOfTheText) {
    const nlohmann::json doc = nlohmann::json::parse(
        canon_text({"--format", "besselian-json", "--date", "2017-08-21"}));
    ASSERT_EQ(doc.at("eclipses").size(), 1u);
    const nlohmann::json& e = doc.at("eclipses")[0];
    EXPECT_EQ(e.at("t0_tt"), "2017-08-21 18:00:00 TT");
    EXPECT_EQ(e.at("type"), "total");
    ASSERT_EQ(e.at("x").size(), 4u);
    // NASA: x0 = -0.1295710, mu1 = 15.003940 (the modern model puts x 2e-5
    // Earth radii from NASA's).
    EXPECT_NEAR(e.at("x")[0].get<double>(), -0.1295710, 5e-5);
    EXPECT_NEAR(e.at("mu")[1].get<double>(), 15.003940, 1e-5);
    const std::string text = canon_text({"--format", "besselian", "--lunation", "1455"});
    char x0[32];
    std::snprintf(x0, sizeof x0, "%.7f", e.at("x")[0].get<double>());
    EXPECT_NE(text.find(std::string("  0    ") + x0), std::string::npos) << text;
    EXPECT_NE(text.find("t0 = 2017-08-21 18:00:00 TT"), std::string::npos);
}

}  // namespace

namespace {

// ogrinfo's report of a file: every feature's fields and geometry as WKT.
std::string ogrinfo_of(const std::string& text, const char* name) {
    Scratch folder;
    const std::filesystem::path file = folder.work() / name;
    option_program::write_file(file, text);
    const std::string report = file.string() + ".ogr";
    const std::string command = std::string(UMBRANT_OGRINFO) + " -ro -al -q '" + file.string() +
                                "' > '" + report + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << option_program::read_file(report);
    return option_program::read_file(report);
}

// Each feature as GDAL reads it: kind, then its geometry's WKT type.
std::vector<std::pair<std::string, std::string>> features_read(const std::string& report) {
    std::vector<std::pair<std::string, std::string>> features;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const std::string kind_mark = "  kind (String) = ";
        if (line.rfind(kind_mark, 0) == 0) features.push_back({line.substr(kind_mark.size()), ""});
        if (!features.empty() && line.rfind("  ", 0) == 0 && line.size() > 2 &&
            std::isupper(static_cast<unsigned char>(line[2])) && features.back().second.empty()) {
            features.back().second = line.substr(2, line.find(' ', 2) - 2);
        }
    }
    return features;
}

// The longitudes of every WKT coordinate pair in the report.
std::vector<double> longitudes_read(const std::string& report) {
    std::vector<double> longitudes;
    const std::regex pair(R"(([-0-9.]+) [-0-9.]+( 0)?[,)])");
    for (auto m = std::sregex_iterator(report.begin(), report.end(), pair);
         m != std::sregex_iterator(); ++m) {
        longitudes.push_back(std::stod((*m)[1].str()));
    }
    return longitudes;
}

constexpr const char* path_kinds[] = {
    "central_line",          "northern_limit",           "southern_limit",
    "northern_limit_minus_sigma", "southern_limit_minus_sigma", "northern_limit_plus_sigma",
    "southern_limit_plus_sigma", "umbral_path",          "umbral_path_minus_sigma",
    "umbral_path_plus_sigma",     "northern_penumbral_limit", "southern_penumbral_limit",
    "sunrise_curve",              "sunset_curve",
    "northern_magnitude_0.2",     "southern_magnitude_0.2",   "northern_magnitude_0.4",
    "southern_magnitude_0.4",     "northern_magnitude_0.6",   "southern_magnitude_0.6",
    "northern_magnitude_0.8",     "southern_magnitude_0.8",
};

// 2024 April 8 stays in one hemisphere of longitude: plain LineStrings and
// Polygons; 2012 November 13 (Australia to the South Pacific) crosses the
// antimeridian: every feature in two parts, no coordinate beyond +-180.
// Both formats, read back by GDAL.
TEST(WholeEarthProgram, GdalReadsThePathAsGeoJsonAndKml) {
    struct Case {
        const char* date;
        const char* line_type;
        const char* area_type;
    };
    const Case cases[] = {
        {"2024-04-08", "LINESTRING", "POLYGON"},
        {"2012-11-13", "MULTILINESTRING", "MULTIPOLYGON"},
    };
    for (const Case& c : cases) {
        for (const char* format : {"geojson", "kml"}) {
            SCOPED_TRACE(std::string(c.date) + " " + format);
            const std::string text = canon_text({"--format", format, "--date", c.date});
            const std::string report =
                ogrinfo_of(text, std::string("path.").append(format).c_str());
            const auto features = features_read(report);
            // The named features, then the isolines of the central duration
            // every 30 s inside the path (2024: to 240 s; 2012: to 120 s).
            ASSERT_GT(features.size(), std::size(path_kinds)) << report;
            for (std::size_t i = 0; i < features.size(); ++i) {
                if (i >= std::size(path_kinds)) {
                    const std::string& kind = features[i].first;
                    const std::string expected_side = i % 2 == 0 ? "northern" : "southern";
                    EXPECT_EQ(kind.substr(0, kind.find('_')), expected_side) << kind;
                    EXPECT_NE(kind.find("_duration_" + std::to_string(30 * ((i - std::size(path_kinds)) / 2 + 1)) + "s"),
                              std::string::npos) << kind;
                    continue;
                }
                EXPECT_EQ(features[i].first, path_kinds[i]);
                const bool area = features[i].first.rfind("umbral_path", 0) == 0;
                const bool penumbral = features[i].first.find("penumbral") != std::string::npos ||
                                       features[i].first.find("curve") != std::string::npos ||
                                       features[i].first.find("magnitude") != std::string::npos;
                if (i >= std::size(path_kinds)) continue;
                // The penumbra's limits and the isolines reach further, across the
                // antimeridian or not.
                if (penumbral) {
                    EXPECT_NE(features[i].second.find("LINESTRING"), std::string::npos);
                    continue;
                }
                // KML's coordinates carry a height: "LINESTRING Z".
                EXPECT_EQ(features[i].second, area ? c.area_type : c.line_type) << features[i].first;
            }
            for (const char* field : {"date (", "type (", "ut_first (", "ut_last (", "duration_s (",
                                      "width_km (", "delta_t_sigma_s (", "sigma_offset ("}) {
                EXPECT_NE(report.find(std::string("  ") + field), std::string::npos) << field;
            }
            const std::vector<double> longitudes = longitudes_read(report);
            ASSERT_FALSE(longitudes.empty());
            for (double lon : longitudes) {
                EXPECT_LE(std::fabs(lon), 180.0);
            }
        }
    }
}

// The band of Delta T's sigma as GDAL reads it: the umbral path at Delta T
// - sigma and at + sigma, two polygons with sigma_offset -1 and +1 (every
// other feature's offset as its kind says), the whole path turned under
// the shadow by the Earth's 1.0027 x 15"/s x sigma: for 2024 April 8, sigma
// 1 s, the ring at + sigma lies 0.0042 degree further east than the one at
// Delta T at both its ends (found to 1e-10 s, they turn with it: the same
// TT is an earlier UT), the ring at - sigma as much further west. (GeoJSON's
// field is an Integer, KML's a String; the coordinates are printed to
// 1e-5 degree.)
TEST(WholeEarthProgram, GdalReadsTheSigmaBandAsTwoPolygons) {
    for (const char* format : {"geojson", "kml"}) {
        SCOPED_TRACE(format);
        const std::string report = ogrinfo_of(canon_text({"--format", format, "--date", "2024-04-08"}),
                                              std::string("band.").append(format).c_str());
        std::istringstream lines(report);
        std::string kind;
        std::map<std::string, int> offsets;
        std::map<std::string, std::pair<double, double>> extent;  // west, east
        const std::regex pair(R"(([-0-9.]+) [-0-9.]+( 0)?[,)])");
        for (std::string line; std::getline(lines, line);) {
            const std::string kind_mark = "  kind (String) = ";
            const std::string offset_mark = "  sigma_offset (";
            if (line.rfind(kind_mark, 0) == 0) kind = line.substr(kind_mark.size());
            if (line.rfind(offset_mark, 0) == 0) {
                offsets[kind] = std::stoi(line.substr(line.find(" = ") + 3));
            }
            if (line.rfind("  POLYGON", 0) == 0) {
                double west = 180.0, east = -180.0;
                for (auto m = std::sregex_iterator(line.begin(), line.end(), pair);
                     m != std::sregex_iterator(); ++m) {
                    west = std::min(west, std::stod((*m)[1].str()));
                    east = std::max(east, std::stod((*m)[1].str()));
                }
                extent[kind] = {west, east};
            }
        }
        ASSERT_FALSE(offsets.empty()) << report;
        for (const auto& [name, offset] : offsets) {
            const int expected = name.find("_minus_sigma") != std::string::npos  ? -1
                                 : name.find("_plus_sigma") != std::string::npos ? 1
                                                                                 : 0;
            EXPECT_EQ(offset, expected) << name;
        }
        ASSERT_EQ(extent.size(), 3u) << report;
        const double shift = 1.0027379093 * 15.0 / 3600.0;
        const auto& path = extent.at("umbral_path");
        for (const auto& [name, sign] : {std::pair{"umbral_path_plus_sigma", 1.0},
                                         std::pair{"umbral_path_minus_sigma", -1.0}}) {
            EXPECT_NEAR(extent.at(name).first - path.first, sign * shift, 1e-4) << name;
            EXPECT_NEAR(extent.at(name).second - path.second, sign * shift, 1e-4) << name;
        }
    }
}

}  // namespace
