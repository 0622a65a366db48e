// The central line against the Swiss Ephemeris: at the instant of greatest
// eclipse of every central eclipse of 1990-2040, the point under the
// shadow's axis with the same Delta T, against swe_sol_eclipse_where's
// (tests/data/swetest_central_line.tsv, tools/record_central_line_fixture.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "eclipse/global_circumstances.h"
#include "eclipse/path_lines.h"
#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

constexpr double mean_earth_radius_km = 6371.0;
// The mean synodic month and the Julian Day of the new moon of lunation 0
// (1900 January 0.76, Meeus ch. 49), for a first guess of a lunation.
constexpr double synodic_month_days = 29.530588861;
constexpr double lunation_zero_jd = 2415020.75933;

double distance_km(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * deg_to_rad, p2 = lat2 * deg_to_rad;
    const double dl = (lon2 - lon1) * deg_to_rad;
    const double h = std::sin((p2 - p1) / 2) * std::sin((p2 - p1) / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * mean_earth_radius_km * std::asin(std::sqrt(h));
}

// Measured with today's modern model (the truncated ELP-2000/82 Moon of
// Meeus's chapter 47) over the 79 eclipses: the two points lie 0.15 to 61
// km apart on the ground, which the low Sun stretches by 1 / sin(altitude):
// on the fundamental plane (the distance times the sine of the Sun's
// altitude) 0.14 to 16.1 km, the median 3.6 km. That is the truncated
// Moon's place (an arcsecond is 1.9 km on the plane; the series is good to
// some 10"), not the geometry: the elements follow their own places to
// below a metre. The bound is today's worst with a margin; with a Moon of
// a JPL ephemeris's accuracy it is to come down to 0.5 km. The central
// duration there agrees within 1.52 s (the bound 2 s).
constexpr double central_line_plane_km = 18.0;
constexpr double duration_s = 2.0;

TEST(CentralLine, AgreesWithTheSwissEphemeris) {
    std::ifstream in(UMBRANT_TEST_DATA "/swetest_central_line.tsv");
    ASSERT_TRUE(in.good());
    int rows = 0;
    double worst_km = 0.0, worst_s = 0.0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("jd_ut", 0) == 0) continue;
        std::istringstream f(line);
        double jd_ut, delta_t, lon, lat, duration;
        std::string type;
        f >> jd_ut >> delta_t >> type >> lon >> lat >> duration;
        SCOPED_TRACE(line);
        ++rows;
        const auto guess =
            static_cast<std::int32_t>(std::lround((jd_ut - lunation_zero_jd) / synodic_month_days));
        std::optional<EclipseElements> found;
        for (std::int32_t k = guess - 1; k <= guess + 1 && !found; ++k) {
            std::optional<EclipseElements> e = eclipse_elements(k);
            if (e && std::fabs(global_circumstances(*e).greatest_jd_ut - jd_ut) < 0.05) found = e;
        }
        ASSERT_TRUE(found);
        const GlobalCircumstances g = global_circumstances(*found);
        const char* expected_type = type == "ann-tot" ? "hybrid" : type.c_str();
        EXPECT_STREQ(global_type_name(g.type), expected_type);
        const BesselianElements same = with_delta_t(found->elements, delta_t);
        const double t = (jd_ut + delta_t / seconds_per_day - same.t0_jde) * hours_per_day;
        const std::optional<AxisPoint> p = axis_point(same, t);
        ASSERT_TRUE(p);
        const double km = distance_km(p->latitude_deg, p->longitude_east_deg, lat, lon);
        const double plane_km = km * std::sin(p->sun_altitude_deg * deg_to_rad);
        EXPECT_LT(plane_km, central_line_plane_km) << km << " km on the ground";
        EXPECT_NEAR(p->duration_s, duration, duration_s);
        worst_km = std::max(worst_km, plane_km);
        worst_s = std::max(worst_s, std::fabs(p->duration_s - duration));
    }
    ASSERT_GT(rows, 0);
    std::cout << "central line: worst " << worst_km << " km on the plane, duration " << worst_s << " s over "
              << rows << " eclipses\n";
}

}  // namespace
