// The position angles P and V, the Sun's altitude and azimuth of the CSV
// against the published local circumstances of 1999 August 11: F. Espenak
// and J. Anderson, "Total Solar Eclipse of 1999 August 11", NASA Reference
// Publication 1398 (1997), Table 21, six places of partial eclipse in Norway
// and Poland. The table gives the angles to the whole degree; both models
// must agree within 1 degree (the table's half degree of rounding and half
// a degree of our own). The table computes at the places' elevations, the
// program at sea level: a few seconds of time, far below a degree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "option_program.h"

using option_program::Arguments;
using option_program::csv_rows;
using option_program::CsvRow;
using option_program::joined;

namespace {

struct PublishedPlace {
    const char* name;
    const char* latitude;   // as --lat takes it
    const char* longitude;  // as --lon takes it
    // First contact, greatest eclipse, last contact: P and V, degrees
    // counterclockwise from the north point and from the zenith.
    double c1_p, c1_v, max_p, max_v, c4_p, c4_v;
    // The Sun at first contact, greatest eclipse and last contact, and its
    // azimuth at greatest eclipse, degrees.
    double c1_altitude, max_altitude, c4_altitude, max_azimuth;
};

// Table 21, as published (degrees and minutes of the places).
constexpr PublishedPlace table_21[] = {
    {"Bergen", "60:23N", "5:20E", 267, 289, 194, 207, 122, 122, 38, 43, 45, 155},
    {"Oslo", "59:55N", "10:45E", 267, 286, 195, 203, 123, 118, 41, 45, 45, 164},
    {"Trondheim", "63:25N", "10:25E", 262, 278, 195, 202, 127, 124, 38, 41, 42, 164},
    {"Bialystok", "53:09N", "23:09E", 276, 289, 198, 192, 119, 97, 51, 52, 48, 188},
    {"Bielsko-Biala", "49:49N", "19:02E", 282, 303, 198, 197, 113, 92, 52, 56, 52, 180},
    {"Gdansk", "54:23N", "18:40E", 275, 292, 197, 198, 119, 103, 48, 51, 48, 179},
};

constexpr double tolerance_deg = 1.0;

// The difference of two directions, -180 to 180 degrees.
double angle_difference(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(PublishedAngles, PAndVAndTheSunWithinADegreeOfNasaRp1398Table21) {
    for (const char* model : {"modern", "traditional"}) {
        double worst = 0.0;
        for (const PublishedPlace& place : table_21) {
            SCOPED_TRACE(std::string(model) + " " + place.name);
            const auto rows = csv_rows({"--from", "1999", "--lat", place.latitude, "--lon",
                                        place.longitude, "--model", model});
            const CsvRow* eclipse = nullptr;
            for (const CsvRow& row : rows) {
                if (row.at("date") == "1999-08-11") eclipse = &row;
            }
            ASSERT_NE(eclipse, nullptr);
            const struct {
                const char* field;
                double published;
            } values[] = {
                {"begin_p_angle_deg", place.c1_p},       {"begin_v_angle_deg", place.c1_v},
                {"p_angle_deg", place.max_p},            {"v_angle_deg", place.max_v},
                {"end_p_angle_deg", place.c4_p},         {"end_v_angle_deg", place.c4_v},
                {"begin_sun_altitude_deg", place.c1_altitude},
                {"sun_altitude_deg", place.max_altitude},
                {"end_sun_altitude_deg", place.c4_altitude},
                {"sun_azimuth_deg", place.max_azimuth},
            };
            for (const auto& v : values) {
                const double difference =
                    angle_difference(std::stod(eclipse->at(v.field)), v.published);
                EXPECT_LE(std::fabs(difference), tolerance_deg) << v.field;
                worst = std::max(worst, std::fabs(difference));
            }
        }
        std::cout << model << ": largest difference " << worst << " degrees\n";
    }
}

}  // namespace
