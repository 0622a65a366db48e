// Properties that every row of whole canons must have, read from the built
// program's CSV over -1000..4000 in both models at sites where each fault
// was once seen: an eclipse cut by the search window, a sunset missed in
// the window's last step, a greatest eclipse at midnight, the pole, the
// date line, the tropics, a site in a partial ring around a total path.
#include <gtest/gtest.h>

#include <cmath>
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
};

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

TEST(CanonProperties, HoldForEveryRowOfWholeCanons) {
    for (const char* model : {"traditional", "modern"}) {
        const bool modern = std::string(model) == "modern";
        for (const Site& site : sites) {
            SCOPED_TRACE(std::string(model) + " model at " + site.name);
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
            }
        }
    }
}

}  // namespace
