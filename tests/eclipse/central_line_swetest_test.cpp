// The central line against the Swiss Ephemeris with the DE431 files: at the
// instant of greatest eclipse of every central eclipse of 1990-2045, the
// point under the shadow's axis with the same Delta T, against the point
// where the Swiss Ephemeris's topocentric Sun and Moon have their centres
// together and against swe_sol_eclipse_where's point
// (tests/data/swetest_central_line.tsv, tools/record_swe_eclipses.c).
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

// The mean synodic month and the Julian Day of the new moon of lunation 0
// (1900 January 0.76, Meeus ch. 49), for a first guess of a lunation.
constexpr double synodic_month_days = 29.530588861;
constexpr double lunation_zero_jd = 2415020.75933;

// The distance of a place from the shadow's axis on the fundamental plane,
// km: the ground's distances there are stretched by the low Sun, the
// plane's are what the places of the Sun and the Moon decide.
double plane_km(const BesselianElements& e, double t_hours, double latitude_deg,
                double longitude_east_deg) {
    const InstantElements at = elements_for_ut(e, t_hours);
    const FundamentalPlace p =
        fundamental_place(at, element_rates_at(e, t_hours), latitude_deg, longitude_east_deg);
    return std::hypot(p.xi - at.x, p.eta - at.y) * earth_equatorial_radius_km;
}

// Measured over the 80 eclipses. Against the centres together by the
// DE431 places: 0.16 to 0.47 km on the plane, the median 0.2 km, the worst
// where the Sun is lowest (0.47 km at 3.7 degrees, 0.41 km at 12 degrees,
// below 0.33 km above 40 degrees); the modern model's geocentric places
// put into these elements instead of DE431's move the point by 0.08 to
// 0.19 km (0.1" in the Moon's place), the rest is the Swiss Ephemeris's
// own topocentric reduction. The bound is 0.5 km.
// Against swe_sol_eclipse_where's point: up to 7.6 km, most where the Sun
// is low, for that point is itself up to 4.3" from central by the Swiss
// Ephemeris's own topocentric places (the fixture's where_separation), the
// bound 8 km. The central duration at the centres-together point agrees
// with the Swiss Ephemeris's local one within 1.6 s: its Moon's radius
// for the central phase is not NASA's k2.
constexpr double centres_together_plane_km = 0.5;
constexpr double where_plane_km = 8.0;
constexpr double duration_s = 2.0;

TEST(CentralLine, AgreesWithTheSwissEphemeris) {
    std::ifstream in(UMBRANT_TEST_DATA "/swetest_central_line.tsv");
    ASSERT_TRUE(in.good());
    int rows = 0;
    double worst_km = 0.0, worst_where_km = 0.0, worst_s = 0.0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("jd_ut", 0) == 0) continue;
        std::istringstream f(line);
        double jd_ut, delta_t, where_lon, where_lat, lon, lat, where_separation, duration;
        std::string type;
        f >> jd_ut >> delta_t >> type >> where_lon >> where_lat >> lon >> lat >> where_separation >>
            duration;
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
        EXPECT_STREQ(global_type_name(g.type), type.c_str());
        const BesselianElements same = with_delta_t(found->elements, delta_t);
        const double t = (jd_ut + delta_t / seconds_per_day - same.t0_jde) * hours_per_day;
        const std::optional<AxisPoint> p = axis_point(same, t);
        ASSERT_TRUE(p);
        const double km = plane_km(same, t, lat, lon);
        const double where_km = plane_km(same, t, where_lat, where_lon);
        EXPECT_LT(km, centres_together_plane_km);
        EXPECT_LT(where_km, where_plane_km);
        EXPECT_NEAR(p->duration_s, duration, duration_s);
        worst_km = std::max(worst_km, km);
        worst_where_km = std::max(worst_where_km, where_km);
        worst_s = std::max(worst_s, std::fabs(p->duration_s - duration));
    }
    ASSERT_GT(rows, 0);
    std::cout << "central line on the plane: worst " << worst_km << " km from the centres together, "
              << worst_where_km << " km from swe_sol_eclipse_where; duration " << worst_s
              << " s over " << rows << " eclipses\n";
}

}  // namespace
