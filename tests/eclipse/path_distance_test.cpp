// A row's distance from the central line and depth in the path, against
// the path lines of 2024 April 8 and 2027 August 2: sites on the central
// line, 1 km and 10 km to either side of it across the track, and on each
// limit, through the one-site evaluation (candidate_records) that gives the
// rows; the formula against the limits' own definition; and an eclipse with
// no central line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

#include "eclipse/global_circumstances.h"
#include "eclipse/path_distance.h"
#include "eclipse/path_lines.h"
#include "eclipse_path_support.h"
#include "ephem/longitude_convention.h"
#include "ephem/coordinates.h"
#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

constexpr double mean_earth_radius_km = 6371.0;

// The point `km` from p on the great circle of initial bearing
// bearing_deg (from north through east), on the mean sphere: within 0.3 %
// of the ellipsoid's distance, 0.03 km at 10 km.
PlacePoint destination(PlacePoint p, double bearing_deg, double km) {
    const double phi = p.latitude_deg * deg_to_rad;
    const double lambda = p.longitude_east_deg * deg_to_rad;
    const double bearing = bearing_deg * deg_to_rad;
    const double delta = km / mean_earth_radius_km;
    const double sin_phi2 =
        std::sin(phi) * std::cos(delta) + std::cos(phi) * std::sin(delta) * std::cos(bearing);
    const double phi2 = std::asin(sin_phi2);
    const double lambda2 =
        lambda + std::atan2(std::sin(bearing) * std::sin(delta) * std::cos(phi),
                            std::cos(delta) - std::sin(phi) * sin_phi2);
    return PlacePoint{phi2 * rad_to_deg,
                      normalize_degrees(lambda2 * rad_to_deg + 180.0, 360.0) - 180.0};
}

// The initial bearing from a to b, degrees from north through east.
double bearing_deg(PlacePoint a, PlacePoint b) {
    const double p1 = a.latitude_deg * deg_to_rad, p2 = b.latitude_deg * deg_to_rad;
    const double dl = (b.longitude_east_deg - a.longitude_east_deg) * deg_to_rad;
    return std::atan2(std::sin(dl) * std::cos(p2),
                      std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) *
           rad_to_deg;
}

// A point of the ellipsoid (shadow_point.h) as a vector from the Earth's
// centre, km.
struct Vector {
    double x, y, z;
};
Vector on_ellipsoid(PlacePoint p) {
    const ParallaxFactors rho = observer_parallax_factors(p.latitude_deg, 0.0);
    const double lambda = p.longitude_east_deg * deg_to_rad;
    const double a = earth_equatorial_radius_km;
    return Vector{a * rho.rho_cos_phi * std::cos(lambda), a * rho.rho_cos_phi * std::sin(lambda),
                  a * rho.rho_sin_phi};
}
double chord_km(const Vector& u, const Vector& v) {
    return std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) +
                     (u.z - v.z) * (u.z - v.z));
}

// The ground distance from p to the nearest point of the central line of
// e within 15 minutes of t_hours: the chord to the axis's points every
// second, then narrowed to a millisecond about the nearest (chord and arc
// differ by 2 m at 130 km).
double ground_distance_to_central_line(const BesselianElements& e, double t_hours, PlacePoint p) {
    const Vector site = on_ellipsoid(p);
    const auto distance = [&](double t) {
        const std::optional<AxisPoint> c = axis_point(e, t);
        return c ? chord_km(site, on_ellipsoid({c->latitude_deg, c->longitude_east_deg}))
                 : HUGE_VAL;
    };
    constexpr double second_hours = 1.0 / 3600.0;
    double best = t_hours;
    for (double t = t_hours - 900 * second_hours; t <= t_hours + 900 * second_hours;
         t += second_hours) {
        if (distance(t) < distance(best)) best = t;
    }
    double low = best - second_hours, high = best + second_hours;
    while (high - low > 1e-3 * second_hours) {
        const double m1 = low + (high - low) / 3.0, m2 = high - (high - low) / 3.0;
        (distance(m1) < distance(m2) ? high : low) = distance(m1) < distance(m2) ? m2 : m1;
    }
    return distance(0.5 * (low + high));
}

double row_hours(const BesselianElements& e, const PathRow& row) {
    return (row.jd_ut + e.delta_t_s / seconds_per_day - e.t0_jde) * hours_per_day;
}

// Where the central line lies at each row of the path table: its point, and
// the bearing of the track there (from the points of the minutes before
// and after).
struct TrackPoint {
    const PathRow* row;
    double track_bearing_deg;
};

std::vector<TrackPoint> track_points(const std::vector<PathRow>& rows, double least_altitude_deg,
                                     std::size_t every) {
    std::vector<TrackPoint> points;
    for (std::size_t i = 1; i + 1 < rows.size(); i += every) {
        if (rows[i].sun_altitude_deg < least_altitude_deg) continue;
        points.push_back(
            TrackPoint{&rows[i], bearing_deg(rows[i - 1].central, rows[i + 1].central)});
    }
    return points;
}

// 2024 April 8 and 2027 August 2, every 20th minute of the central line
// where the Sun stands above 15 degrees: sites on the line and 1 km and 10
// km to its left (north) and right (south), perpendicular to the track.
// The distance is within 0.03 km of the ground distance to the central
// line (measured: 0.011 km), the depth the offset over half the path's
// width within 0.001 (measured: 4.3e-4); the sign says the side.
TEST(PathDistance, SitesAcrossTheCentralLine) {
    struct Offset {
        double km;  // left of the track (north) positive
    };
    static constexpr Offset offsets[] = {{0.0}, {1.0}, {-1.0}, {10.0}, {-10.0}};
    double worst_km = 0.0, worst_depth = 0.0;
    for (const std::int32_t lunation : {1537, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        const std::vector<TrackPoint> points = track_points(path->rows, 15.0, 20);
        ASSERT_GE(points.size(), 5u);
        for (const TrackPoint& p : points) {
            for (const Offset& o : offsets) {
                const PlacePoint site =
                    destination(p.row->central, p.track_bearing_deg - 90.0, o.km);
                SCOPED_TRACE(testing::Message() << site.latitude_deg << ", "
                                                << site.longitude_east_deg << " offset " << o.km);
                const std::vector<EclipseRecord> r = records_at(*start, site);
                ASSERT_EQ(r.size(), 1u);
                ASSERT_TRUE(r[0].has_central_line);
                const double ground_km =
                    std::copysign(ground_distance_to_central_line(
                                      e->elements, row_hours(e->elements, *p.row), site),
                                  o.km);
                EXPECT_NEAR(r[0].central_distance_km, ground_km, 0.03);
                const double depth = std::fabs(o.km) / (0.5 * p.row->width_km);
                EXPECT_NEAR(r[0].path_depth, depth, 0.001);
                worst_km = std::fmax(worst_km, std::fabs(r[0].central_distance_km - ground_km));
                worst_depth = std::fmax(worst_depth, std::fabs(r[0].path_depth - depth));
            }
        }
    }
    std::printf("largest departure: %.4f km, depth %.6f\n", worst_km, worst_depth);
}

// On each umbral limit of the same minutes the depth is 1 within 1e-4
// (measured 2e-6: the row's greatest eclipse, found to its solver's
// tolerance, against the limit's instant), the northern limit north of the
// central line, and the distance half the path's width there within 1 %
// (the width's stretch is taken at the axis, the distance's at the site:
// measured 0.5 %) and within 0.5 km of the ground distance to the central
// line (measured 0.375 km, 95 to 135 km from it: the stretch takes the
// ellipsoid's section for a circle).
TEST(PathDistance, SitesOnTheLimits) {
    double worst_ground_km = 0.0, worst_depth = 0.0, worst_width = 0.0;
    for (const std::int32_t lunation : {1537, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        for (const TrackPoint& p : track_points(path->rows, 15.0, 20)) {
            for (const int side : {1, -1}) {
                const std::optional<PlacePoint>& limit = side > 0 ? p.row->north : p.row->south;
                ASSERT_TRUE(limit);
                SCOPED_TRACE(testing::Message() << limit->latitude_deg << ", "
                                                << limit->longitude_east_deg);
                const std::vector<EclipseRecord> r = records_at(*start, *limit);
                ASSERT_EQ(r.size(), 1u);
                ASSERT_TRUE(r[0].has_central_line);
                EXPECT_NEAR(r[0].path_depth, 1.0, 1e-4);
                EXPECT_GT(side * r[0].central_distance_km, 0.0);
                const double half_width = 0.5 * p.row->width_km;
                EXPECT_NEAR(std::fabs(r[0].central_distance_km), half_width, 0.01 * half_width);
                const double ground_km = ground_distance_to_central_line(
                    e->elements, row_hours(e->elements, *p.row), *limit);
                EXPECT_NEAR(std::fabs(r[0].central_distance_km), ground_km, 0.5);
                worst_ground_km = std::fmax(
                    worst_ground_km, std::fabs(std::fabs(r[0].central_distance_km) - ground_km));
                worst_depth = std::fmax(worst_depth, std::fabs(r[0].path_depth - 1.0));
                worst_width = std::fmax(
                    worst_width, std::fabs(std::fabs(r[0].central_distance_km) / half_width - 1.0));
            }
        }
    }
    std::printf("largest departure: depth %.6f, from half the width %.4f, from the ground "
                "distance %.3f km\n",
                worst_depth, worst_width, worst_ground_km);
}

// The formula against the limits' definition, at every minute of the two
// paths, the Sun low too: a limit's point (shadow_limit, the shadow's edge
// |L2| from the axis across its motion at that instant) has depth 1 and
// lies on its own side, the axis's point depth 0 and distance 0.
TEST(PathDistance, TheLimitsHaveDepthOne) {
    for (const std::int32_t lunation : {1537, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<EclipseElements> e = eclipse_elements(lunation);
        ASSERT_TRUE(e);
        const std::vector<PathRow> rows = path_table(e->elements, e->greatest_hours);
        ASSERT_FALSE(rows.empty());
        for (const PathRow& row : rows) {
            const double t = row_hours(e->elements, row);
            const InstantElements at = elements_for_ut(e->elements, t);
            const InstantElements rates = element_rates_at(e->elements, t);
            const std::optional<AxisPoint> c = axis_point(e->elements, t);
            ASSERT_TRUE(c);
            const PathDistance on_line = path_distance(at, rates, c->place);
            EXPECT_NEAR(on_line.path_depth, 0.0, 1e-12);
            EXPECT_NEAR(on_line.central_distance_km, 0.0, 1e-9);
            for (const int side : {1, -1}) {
                const std::optional<GroundPoint> g =
                    shadow_limit(e->elements, t, ShadowEdge::umbra, side);
                if (!g) continue;
                const PathDistance p = path_distance(at, rates, g->place);
                EXPECT_NEAR(p.path_depth, 1.0, 1e-6) << row.jd_ut << " side " << side;
                EXPECT_GT(side * p.central_distance_km, 0.0) << row.jd_ut;
            }
        }
    }
}

// No central line: 2025 March 29 (partial everywhere) at 52 N 0 E, and
// 2043 April 9, whose umbra touches the Earth near the pole while the axis
// passes it by, at 61.5 N 151.7 E, where the row is total: neither row has
// a distance or a depth. The central 2024 April 8 seen outside its path
// (21 N 105 W, south of it off Mexico's coast, a partial eclipse) has
// both: the depth above 1, the site south of the line.
TEST(PathDistance, OnlyAnEclipseWithACentralLineHasThem) {
    struct Case {
        std::int32_t lunation;
        PlacePoint site;
        EclipseType type;
        bool central_line;
    };
    static constexpr Case cases[] = {
        {1549, {52.0, 0.0}, EclipseType::partial, false},
        {1772, {61.5, 151.7}, EclipseType::total, false},
        {1537, {21.0, -105.0}, EclipseType::partial, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lunation);
        const std::optional<CandidateStart> start =
            start_candidate(c.lunation, EphemerisModel::modern);
        ASSERT_TRUE(start);
        const std::vector<EclipseRecord> r = records_at(*start, c.site);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].type, c.type);
        EXPECT_EQ(r[0].has_central_line, c.central_line);
        if (c.central_line) {
            EXPECT_GT(r[0].path_depth, 1.5);
            EXPECT_LT(r[0].central_distance_km, -100.0);
        }
    }
}

// Whether a row has a central line is the eclipse's own `central`
// (global_circumstances.h, from its fitted elements), decided for the row
// from the candidate's window: on the 162 eclipses of -1000..4000 whose
// gamma lies within 0.01 of 1 (listed by --format eclipses-csv), 55 of them
// central, at each one's place of greatest eclipse.
TEST(PathDistance, TheCentralLineAsTheEclipseAsAWholeHasIt) {
    static constexpr std::int32_t grazing[] = {
        -35619, -35255, -35178, -35167, -34955, -34897, -34815, -34732, -34691, -34509, -34286,
        -34239, -34234, -34063, -33870, -33746, -33664, -33154, -32813, -32590, -31422, -31411,
        -29679, -29304, -28148, -28142, -27801, -27437, -27209, -27079, -26997, -26939, -26716,
        -26493, -26487, -26270, -26052, -25923, -25460, -25119, -24744, -24532, -23816, -23001,
        -22073, -21616, -21522, -21481, -21299, -21076, -20911, -20853, -20583, -20313, -20096,
        -19878, -19391, -19157, -19027, -18212, -18006, -16469, -16122, -15764, -14591, -14021,
        -13787, -13299, -13294, -12842, -12495, -12490, -12132, -11204, -11198, -10606, -8863,
        -7701, -6445, -6222, -6192, -6181, -6046, -5963, -5952, -5828, -5817, -5740, -5682,
        -5517, -5112, -5019, -4801, -4672, -4655, -4091, -3011, -2554, -1849, -676, 351, 621,
        709, 715, 839, 1073, 1279, 1414, 1772, 1783, 2488, 2728, 2758, 2799, 2981, 3204, 3298,
        3532, 5856, 6919, 7024, 7511, 7952, 7963, 8315, 8439, 8891, 8979, 9202, 9260, 9425,
        9466, 9601, 9648, 9871, 10323, 11708, 11719, 12881, 13603, 14401, 14536, 14853, 14977,
        15029, 15511, 15734, 15927, 16227, 16491, 19190, 21421, 21655, 22230, 22365, 22371,
        22495, 23117, 23340, 23563, 25400, 25634};
    static_assert(std::size(grazing) == 162);
    int central = 0;
    for (const std::int32_t k : grazing) {
        SCOPED_TRACE(k);
        const std::optional<EclipseElements> e = eclipse_elements(k);
        ASSERT_TRUE(e);
        const GlobalCircumstances g = global_circumstances(*e);
        const std::optional<CandidateStart> start = start_candidate(k, EphemerisModel::modern);
        ASSERT_TRUE(start);
        const std::vector<EclipseRecord> r = records_at(*start, {g.latitude_deg, g.longitude_east_deg});
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[0].has_central_line, g.central);
        central += g.central;
    }
    EXPECT_EQ(central, 55);
}

// Over the canons of 1000 to 3000 at five sites (Munich, Dallas and Luxor
// in paths of this century, Sydney, and Longyearbyen, where paths meet the
// Earth obliquely near the pole), a row has a depth below 1 exactly when it
// sees a total or annular phase, the Sun low and the horizon cutting the
// eclipse too; but for rows within 0.01 of 1, where the local
// circumstances' umbra is a little smaller than the elements' (measured:
// 3,205 rows with a central line, 83 of them central, none disagree, one
// lies within the margin).
TEST(PathDistance, DepthBelowOneOnTheCentralRowsOfWholeCanons) {
    static constexpr PlacePoint sites[] = {
        {48.14, 11.58}, {32.78, -96.80}, {25.70, 32.65}, {-33.87, 151.21}, {78.22, 15.65}};
    constexpr double margin = 0.01;
    constexpr std::int32_t first_lunation = -11131;  // 1000 January
    constexpr std::int32_t last_lunation = 13606;    // 3000 January
    int central_rows = 0, rows_with_line = 0, within_margin = 0;
    double worst = 0.0;  // the farthest from 1 of the rows that disagree
    for (const PlacePoint& p : sites) {
        SCOPED_TRACE(testing::Message() << p.latitude_deg << ", " << p.longitude_east_deg);
        const ObserverSite site{p.latitude_deg, flip_longitude_convention(p.longitude_east_deg),
                                0.0};
        const LunationQuery query{site_geometry(site), EphemerisModel::modern, 0.0, false};
        for (std::int32_t k = first_lunation; k <= last_lunation; ++k) {
            for (const EclipseRecord& r : process_lunation(k, query)) {
                if (!r.has_central_line) continue;
                ++rows_with_line;
                central_rows += r.type != EclipseType::partial;
                if ((r.type != EclipseType::partial) != (r.path_depth < 1.0)) {
                    worst = std::fmax(worst, std::fabs(r.path_depth - 1.0));
                }
                if (std::fabs(r.path_depth - 1.0) < margin) {
                    ++within_margin;
                    continue;
                }
                EXPECT_EQ(r.type != EclipseType::partial, r.path_depth < 1.0)
                    << "lunation " << k << " depth " << r.path_depth << " type "
                    << eclipse_type_name(r.type);
            }
        }
    }
    EXPECT_GT(central_rows, 50);
    std::printf("%d rows with a central line, %d central, %d within %.2f of depth 1; "
                "disagreeing rows within %.4f of it\n",
                rows_with_line, central_rows, within_margin, margin, worst);
}

}  // namespace
