// Properties that every row of whole canons must have, read from the built
// program's CSV over -1000..4000 in both models at sites where each fault
// was once seen: an eclipse cut by the search window, a sunset missed in
// the window's last step, a greatest eclipse at midnight, the pole, the
// date line, the tropics, a site in a partial ring around a total path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::read_rfc4180;
using option_program::Record;

namespace {

// The Sun's apparent altitude at the program's sunrise and sunset: its
// centre 0.57 deg below the geometric horizon, raised by Bennett's
// refraction there, 0.5753 deg at 1013 mb and 10 C.
constexpr double horizon_apparent_altitude_deg = 0.0053;
// Altitudes are printed to 0.01 deg; a root of the horizon is found to
// 1e-6 day, in which the Sun moves by less than 0.0004 deg.
constexpr double altitude_half_unit_deg = 0.005;
constexpr double horizon_root_deg = 0.0004;

struct Site {
    const char* name;
    const char* latitude;
    const char* longitude;  // east positive
};
constexpr Site sites[] = {
    {"Lombok", "-8.6827", "117.6668"},      // -694: the end was after sunset
    {"Illinois", "38.2845", "-90"},         // 2024: partial with magnitude 1.055
    {"SouthPole", "-90", "180"},            // 1030: the next day's date
    {"Aswan", "22.9913", "33.9732"},        // the tropics
    {"Pacific", "17.5699", "-153.9229"},    // windows cut in antiquity
    {"NorthPole", "90", "0"},               // polar day and night
    {"Munich", "48.14", "11.58"},
    {"DateLine", "65.0", "-179.99"},
    {"Siberia", "66.08", "105.24"},         // 3806: a grazing eclipse at sunrise
    {"Carbondale", "37.7", "-89.2"},        // two totalities, 2017 and 2024
};

// The civil date of day number z (JD + 0.5, truncated) in the canon's
// calendar, after Meeus, Astronomical Algorithms (2nd ed.), ch. 7: Julian
// before 1582 October 15 (day 2299161), Gregorian from it on; "YYYY-MM-DD"
// with the astronomical year, and the weekday (day 0 was a Monday).
struct CivilDay {
    std::string date;
    std::string weekday;
};
CivilDay civil_day(long z) {
    long a = z;
    if (z >= 2299161) {
        const long alpha = static_cast<long>((static_cast<double>(z) - 1867216.25) / 36524.25);
        a = z + 1 + alpha - alpha / 4;
    }
    const long b = a + 1524;
    const long c = static_cast<long>((static_cast<double>(b) - 122.1) / 365.25);
    const long d = static_cast<long>(365.25 * static_cast<double>(c));
    const long e = static_cast<long>(static_cast<double>(b - d) / 30.6001);
    const long day = b - d - static_cast<long>(30.6001 * static_cast<double>(e));
    const long month = e < 14 ? e - 1 : e - 13;
    const long year = month > 2 ? c - 4716 : c - 4715;
    char text[32];
    std::snprintf(text, sizeof text, year < 0 ? "%05ld-%02ld-%02ld" : "%04ld-%02ld-%02ld", year,
                  month, day);
    static const char* const names[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    return {text, names[(z + 1) % 7]};
}

// Julian Days are printed to 1e-6 day: a date is checked only where that
// cannot carry the instant across the midnight of its second.
constexpr double jd_print_unit_days = 1e-6;
constexpr double half_second_days = 0.5 / 86400.0;

// The Moon's radius of the central phase over the one of the outer contacts
// (printed as moon_radius_arcsec): the modern model's k = 0.272281 and
// 0.272476 Earth radii; the traditional model has one radius.
constexpr double modern_central_radius_factor = 0.272281 / 0.272476;
// Magnitudes are printed to 1e-4, radii to 0.1 arcsec.
constexpr double magnitude_half_unit = 0.00005;
constexpr double radius_half_unit_arcsec = 0.05;

// One canon's rows as name -> text.
using Row = std::map<std::string, std::string>;

std::vector<Row> canon_rows(const Site& site, const char* model) {
    option_program::Scratch scratch;
    const option_program::Result run =
        scratch.run({"--from", "-1000", "--to", "4000", "--lat", site.latitude, "--lon",
                     site.longitude, "--model", model, "--format", "csv", "-o", "-", "-q"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto records = read_rfc4180(run.out);
    EXPECT_TRUE(records);
    std::vector<Row> rows;
    if (!records || records->empty()) return rows;
    const Record& names = records->front();
    for (std::size_t i = 1; i < records->size(); ++i) {
        Row row;
        for (std::size_t j = 0; j < names.size(); ++j) row[names[j]] = (*records)[i][j];
        rows.push_back(row);
    }
    return rows;
}

double number(const Row& row, const std::string& name) { return std::stod(row.at(name)); }

// The type, the magnitude and the band over Delta T decide "inside the umbra
// or antumbra" with one radius of the Moon: a partial eclipse has magnitude
// and obscuration below 1, a total one magnitude above 1, an annular one the
// ratio of the diameters taken with that radius; `total` is among the types
// within sigma exactly when the highest magnitude there is above 1.
void check_radius_rule(const Row& row, double central_radius_factor) {
    const std::string type = row.at("type");
    const double magnitude = number(row, "magnitude");
    if (type == "partial") {
        EXPECT_LE(magnitude, 1.0);
        EXPECT_LE(number(row, "obscuration"), 1.0);
        EXPECT_TRUE(row.at("c2_kind").empty());
    } else if (type == "total") {
        EXPECT_GE(magnitude, 1.0);
        EXPECT_EQ(number(row, "obscuration"), 1.0);
    } else {
        ASSERT_EQ(type, "annular");
        const double sun = number(row, "sun_radius_arcsec");
        const double ratio = number(row, "moon_radius_arcsec") * central_radius_factor / sun;
        EXPECT_NEAR(magnitude, ratio,
                    magnitude_half_unit + radius_half_unit_arcsec * (1.0 + ratio) / sun);
        EXPECT_LT(magnitude, 1.0);
    }
    if (row.count("magnitude_high") && !row.at("magnitude_high").empty()) {
        const double high = number(row, "magnitude_high");
        const bool total_within = row.at("type_within_sigma").find("total") != std::string::npos;
        if (high > 1.0) {
            EXPECT_TRUE(total_within) << high;
        }
        if (total_within) {
            EXPECT_GE(high, 1.0);
        }
        EXPECT_NE(row.at("type_within_sigma").find(type), std::string::npos);
    }
}

// The begin or end ("begin", "end") of a row against the horizon: a contact
// (or the window's edge) with the Sun up, a sunrise or sunset at the horizon.
void check_limit(const Row& row, const std::string& side) {
    const std::string kind = row.at(side + "_kind");
    const double altitude = number(row, side + "_sun_altitude_deg");
    if (kind == "contact" || kind == "window") {
        EXPECT_GE(altitude, horizon_apparent_altitude_deg - altitude_half_unit_deg) << side;
    } else {
        EXPECT_TRUE(kind == "sunrise" || kind == "sunset") << side << " " << kind;
        EXPECT_NEAR(altitude, horizon_apparent_altitude_deg,
                    altitude_half_unit_deg + horizon_root_deg)
            << side;
    }
}

// One canon a test, so that the canons run side by side.
struct Canon {
    const char* model;
    Site site;
};

std::vector<Canon> canons() {
    std::vector<Canon> all;
    for (const char* model : {"traditional", "modern"}) {
        for (const Site& site : sites) all.push_back({model, site});
    }
    return all;
}

class CanonProperties : public testing::TestWithParam<Canon> {};

TEST_P(CanonProperties, HoldForEveryRow) {
    const char* model = GetParam().model;
    const Site& site = GetParam().site;
    const bool modern = std::string(model) == "modern";
    const std::vector<Row> rows = canon_rows(site, model);
    ASSERT_GT(rows.size(), 1000u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at("date") + " " + row.at("max_time_ut"));
        // The modern model's window holds every eclipse whole.
        if (modern) {
            EXPECT_NE(row.at("begin_kind"), "window");
            EXPECT_NE(row.at("end_kind"), "window");
        }
        check_limit(row, "begin");
        check_limit(row, "end");
        // The central phase likewise, where there is one.
        for (const char* side : {"c2", "c3"}) {
            if (!row.at(std::string(side) + "_kind").empty()) check_limit(row, side);
        }
        check_radius_rule(row, modern ? modern_central_radius_factor : 1.0);
        // Where the horizon cuts the eclipse at its greatest, the
        // modern greatest eclipse is the horizon's instant.
        if (modern) {
            EXPECT_GE(number(row, "magnitude"), number(row, "begin_magnitude"));
            EXPECT_GE(number(row, "magnitude"), number(row, "end_magnitude"));
        }

        // The date and weekday of greatest eclipse are its instant's,
        // rounded to the second, as its time beside them.
        EXPECT_EQ(row.at("max_time_ut").find(' '), std::string::npos);
        const double day = number(row, "max_jd_ut") + 0.5 + half_second_days;
        if (std::fabs(day - std::round(day)) > jd_print_unit_days) {
            const CivilDay civil = civil_day(static_cast<long>(std::floor(day)));
            EXPECT_EQ(row.at("date"), civil.date);
            EXPECT_EQ(row.at("weekday"), civil.weekday);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WholeCanons, CanonProperties, testing::ValuesIn(canons()),
                         [](const testing::TestParamInfo<Canon>& info) {
                             return std::string(info.param.model) + "_" + info.param.site.name;
                         });

}  // namespace
