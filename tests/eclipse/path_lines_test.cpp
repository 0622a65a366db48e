// The path's limits against the program's own local circumstances: a site a
// little inside each umbral limit sees a central eclipse, a site 1 km
// outside a partial one, at every minute of three paths; and the limits at
// Delta T +- sigma are the path turned under the shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ephem/longitude_convention.h"
#include "canon/lunation_pass.h"
#include "local/circumstances.h"
#include "eclipse/global_circumstances.h"
#include "eclipse/path_lines.h"
#include "eclipse_path_support.h"
#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

constexpr double mean_earth_radius_km = 6371.0;

double distance_km(PlacePoint a, PlacePoint b) {
    const double p1 = a.latitude_deg * deg_to_rad, p2 = b.latitude_deg * deg_to_rad;
    const double dl = (b.longitude_east_deg - a.longitude_east_deg) * deg_to_rad;
    const double h = std::sin((p2 - p1) / 2) * std::sin((p2 - p1) / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * mean_earth_radius_km * std::asin(std::sqrt(h));
}

// The point `km` from `from` toward `to` (away for a negative km), on the
// short stretch between a limit and the central line of the same instant.
PlacePoint toward(PlacePoint from, PlacePoint to, double km) {
    const double f = km / distance_km(from, to);
    const double east = normalize_degrees(to.longitude_east_deg - from.longitude_east_deg + 180.0,
                                          360.0) - 180.0;
    return PlacePoint{from.latitude_deg + (to.latitude_deg - from.latitude_deg) * f,
                      from.longitude_east_deg + east * f};
}

// Whether the one-site evaluation at p sees the central phase; nothing
// where it sees no eclipse at all.
std::optional<bool> central_at(const CandidateStart& start, PlacePoint p) {
    const std::vector<EclipseRecord> records = records_at(start, p);
    if (records.empty()) return std::nullopt;
    return records.front().central;
}

// 2024 April 8, 2026 August 12, 2027 August 2: a site 1 km inside each
// limit is central by the one-site evaluation, one 1 km outside is not, at
// every minute with the Sun above 5 degrees (lower down the horizon may cut
// the eclipse). The evaluation takes the discs' topocentric radii, as the
// elements' cones do; with the Moon's radius short by 0.1" to 0.25" (k
// times the parallax with the altitude's first-order augmentation) its
// limits lay 0.35 to 0.8 km inside the elements', and a site 1 km inside
// was partial at 8 minutes of 2026.
TEST(PathLines, SitesInsideTheLimitsAreCentralAndOutsidePartial) {
    for (const std::int32_t lunation : {1537, 1566, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const CandidateStart* start = &path->start;
        const std::vector<PathRow>& rows = path->rows;
        ASSERT_FALSE(rows.empty());
        for (const PathRow& row : rows) {
            if (row.sun_altitude_deg < 5.0) continue;
            constexpr double inside_km = 1.0;
            for (const std::optional<PlacePoint>& limit : {row.north, row.south}) {
                if (!limit) continue;
                SCOPED_TRACE(testing::Message() << "JD " << row.jd_ut << " limit "
                                                << limit->latitude_deg << ", "
                                                << limit->longitude_east_deg);
                EXPECT_EQ(central_at(*start, toward(*limit, row.central, inside_km)), true);
                EXPECT_EQ(central_at(*start, toward(*limit, row.central, -1.0)), false);
            }
        }
    }
}

// The northern limit north of the central line and the southern south, the
// limits of one instant no nearer than the width across the track and,
// with the Sun high, not much further, and the limits at Delta T -/+ sigma the same limits
// 1.0027 x 15"/s x sigma further east/west at the same TT.
TEST(PathLines, LimitsFlankTheCentralLineAndMoveWithDeltaT) {
    const std::optional<EclipseElements> e = eclipse_elements(1578);  // 2027 August 2
    ASSERT_TRUE(e);
    const std::vector<PathRow> rows = path_table(e->elements, e->greatest_hours);
    for (const PathRow& row : rows) {
        if (!row.north || !row.south) continue;
        EXPECT_GT(row.north->latitude_deg, row.central.latitude_deg);
        EXPECT_LT(row.south->latitude_deg, row.central.latitude_deg);
        const double across = distance_km(*row.north, *row.south);
        EXPECT_GE(across, row.width_km * 0.99);
        // Near the horizon the limits of one instant lie far along the track.
        if (row.sun_altitude_deg > 30.0) {
            EXPECT_LE(across, row.width_km * 1.3);
        }
    }
    const double t = e->greatest_hours;
    const BesselianElements later = with_delta_t(e->elements, e->elements.delta_t_s + 10.0);
    for (const int side : {-1, 1}) {
        const std::optional<GroundPoint> a = shadow_limit(e->elements, t, ShadowEdge::umbra, side);
        const std::optional<GroundPoint> b = shadow_limit(later, t, ShadowEdge::umbra, side);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(b->latitude_deg, a->latitude_deg, 1e-9);
        EXPECT_NEAR(b->longitude_east_deg - a->longitude_east_deg,
                    sidereal_degrees_per_ut_second * 10.0, 1e-9);
    }
}

// A site 1 km outside a limit of the penumbra sees no eclipse and one 1 km
// inside a partial one, by the one-site evaluation, at every minute of the
// limits of 2024 April 8 and 2026 August 12 (whose northern limit lies
// beyond the pole) where the Sun is above 5 degrees there: 1 km to either
// side, across the chord through the limit's points of the minute before
// and after.
TEST(PathLines, ThePenumbralLimitsBoundTheEclipse) {
    for (const std::int32_t lunation : {1537, 1566}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        int checked = 0;
        for (const int side : {1, -1}) {
            for (const std::vector<LimitPoint>& limit :
                 penumbral_limit_runs(e->elements, e->greatest_hours, side)) {
                std::vector<PlacePoint> run;
                for (const LimitPoint& p : limit) run.push_back(p.place);
                for (std::size_t i = 1; i + 1 < run.size(); ++i) {
                    if (limit[i].sun_altitude_deg < 5.0) continue;
                    // Across the limit: perpendicular to the chord of its
                    // neighbours, on the local plane (east scaled by cos lat).
                    const PlacePoint& a = run[i - 1];
                    const PlacePoint& b = run[i + 1];
                    const double cos_lat = std::cos(run[i].latitude_deg * deg_to_rad);
                    const double east = normalize_degrees(b.longitude_east_deg - a.longitude_east_deg +
                                                          180.0, 360.0) - 180.0;
                    const double dx = east * cos_lat, dy = b.latitude_deg - a.latitude_deg;
                    const double length = std::hypot(dx, dy);
                    if (length == 0.0) continue;
                    // 1 km in degrees of latitude, to either side.
                    const double step_deg = 1.0 / (mean_earth_radius_km * deg_to_rad);
                    const auto beside = [&](double km) {
                        return PlacePoint{run[i].latitude_deg + km * step_deg * dx / length,
                                          run[i].longitude_east_deg -
                                              km * step_deg * dy / length / cos_lat};
                    };
                    const PlacePoint left = beside(1.0), right = beside(-1.0);
                    const std::optional<bool> l = central_at(*start, left);
                    const std::optional<bool> r = central_at(*start, right);
                    // One side sees an eclipse, the other none.
                    if (l.has_value() == r.has_value()) {
                        ADD_FAILURE() << "both sides alike at " << run[i].latitude_deg << ", "
                                      << run[i].longitude_east_deg;
                    }
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
}

// On the isolines of magnitude 0.2, 0.4, 0.6 and 0.8 the one-site
// evaluation's greatest eclipse has that magnitude, at every minute of the
// three paths where the Sun is above 5 degrees: within 0.00017 measured
// (3,597 points), held to 0.0005.
TEST(PathLines, TheMagnitudeIsolinesAgreeWithTheLocalCircumstances) {
    for (const std::int32_t lunation : {1537, 1566, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        for (const double magnitude : {0.2, 0.4, 0.6, 0.8}) {
            for (const int side : {1, -1}) {
                for (const std::vector<LimitPoint>& run :
                     magnitude_limit_runs(e->elements, e->greatest_hours, magnitude, side)) {
                    for (const LimitPoint& p : run) {
                        if (p.sun_altitude_deg < 5.0) continue;
                        const std::vector<EclipseRecord> records = records_at(*start, p.place);
                        ASSERT_EQ(records.size(), 1u) << p.place.latitude_deg << ", "
                                                      << p.place.longitude_east_deg;
                        EXPECT_NEAR(records[0].maximum.magnitude, magnitude, 0.0005)
                            << p.place.latitude_deg << ", " << p.place.longitude_east_deg;
                    }
                }
            }
        }
    }
}

// On the isolines of the central duration, every 30 s from 60 s, the
// one-site evaluation's totality or annularity lasts that long within
// 0.5 s: 0.32 s at most measured on the three paths (Sun above 5 degrees).
// (With the Moon's radius k times the parallax, augmented to the first
// order, its umbra was a little smaller than the elements' and the
// durations up to 8.6 s shorter near the limits.)
TEST(PathLines, TheDurationIsolinesAgreeWithTheLocalCircumstances) {
    for (const std::int32_t lunation : {1537, 1566, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        for (double duration = 60.0; duration <= 420.0; duration += 30.0) {
            for (const int side : {1, -1}) {
                for (const std::vector<LimitPoint>& run :
                     duration_limit_runs(e->elements, e->greatest_hours, duration, side)) {
                    for (const LimitPoint& p : run) {
                        if (p.sun_altitude_deg < 5.0) continue;
                        const std::vector<EclipseRecord> records = records_at(*start, p.place);
                        ASSERT_EQ(records.size(), 1u);
                        ASSERT_TRUE(records[0].central) << duration << " s";
                        EXPECT_NEAR(records[0].central_duration_s, duration, 0.5)
                            << p.place.latitude_deg << ", " << p.place.longitude_east_deg;
                    }
                }
            }
        }
    }
}

// On the curves of greatest eclipse at sunrise and at sunset, the one-site
// evaluation's greatest eclipse falls within 0.3 minutes of the curve's
// instant with the Sun on the horizon (its apparent altitude, refraction
// included, 0.44 to 0.49 degrees measured, for a geometric 0), on two
// central eclipses and the partial one of 2025 March 29. (Where the
// magnitude there is small, the eclipse may end by a contact before the
// canon's sunset, the Sun's centre 0.57 degrees below the geometric
// horizon: the kind of the end is not asked.)
TEST(PathLines, TheSunriseAndSunsetCurvesAgreeWithTheLocalCircumstances) {
    for (const std::int32_t lunation : {1537, 1566, 1549}) {
        SCOPED_TRACE(lunation);
        const std::optional<TestPath> path = test_path(lunation);
        ASSERT_TRUE(path);
        const EclipseElements* e = &path->eclipse;
        const CandidateStart* start = &path->start;
        for (const bool sunrise : {true, false}) {
            const auto runs = horizon_limit_runs(e->elements, e->greatest_hours, sunrise);
            ASSERT_FALSE(runs.empty()) << (sunrise ? "sunrise" : "sunset");
            for (const std::vector<LimitPoint>& run : runs) {
                for (const LimitPoint& p : run) {
                    const std::vector<EclipseRecord> records = records_at(*start, p.place);
                    ASSERT_EQ(records.size(), 1u);
                    const EclipseRecord& r = records[0];
                    EXPECT_NEAR((r.maximum.jd_ut - p.jd_ut) * minutes_per_day, 0.0, 0.3);
                    EXPECT_GT(r.maximum.sun_altitude_deg, 0.4);
                    EXPECT_LT(r.maximum.sun_altitude_deg, 0.55);
                }
            }
        }
    }
}

// The refined curves of the maps, on the three paths: between any two of
// a curve's neighbouring points, the curve at a quarter and at three
// quarters of the step lies within the chord tolerance of the straight
// line between them; where the central line ends on the Earth's limb, the
// one-site evaluation at that point and instant has the Sun on the horizon
// (geometric altitude within 0.01 degree, a kilometre of the ground there)
// and the centres together within 0.6" (a kilometre on the fundamental
// plane); where an umbral limit ends, the Moon's umbral limb on the Sun's
// within 0.6" and the Sun within 0.6 degree of the horizon (measured: the
// northern limits end on it, 0.000 degree, the southern ones 0.29 to 0.55
// degree above it: near the limb the rounds of the ground's motion that
// place the limit's point do not always settle, and the southern limit is
// lost a little before it meets the curve of sunrise or sunset). For the same reason the
// chord is asked of the isolines only where the Sun is above 5 degrees at
// both ends of a step (below, the isoline of magnitude 0.6 of 2027 wanders
// by up to 8 km near its end), and not of the penumbra's limits at all,
// whose ends where the axis is off the Earth are not found reliably yet
// (2024's southern one begins at 15 degrees of altitude).
TEST(PathLines, RefinedCurvesFollowTheirChordsAndEndOnTheHorizon) {
    struct Curve {
        CurveKind kind;
        int side;
        double value;
    };
    constexpr Curve curves[] = {
        {CurveKind::central_line, 0, 0.0},    {CurveKind::umbral_limit, 1, 0.0},
        {CurveKind::umbral_limit, -1, 0.0},   {CurveKind::sunrise, 0, 0.0},
        {CurveKind::sunset, 0, 0.0},          {CurveKind::magnitude, 1, 0.6},
        {CurveKind::duration, -1, 60.0},
    };
    for (const std::int32_t lunation : {1537, 1566, 1578}) {
        SCOPED_TRACE(lunation);
        const std::optional<EclipseElements> e = eclipse_elements(lunation);
        ASSERT_TRUE(e);
        const BesselianElements& b = e->elements;
        int ends = 0;
        for (const Curve& c : curves) {
            SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.side);
            const PathCurve curve{c.kind, c.side, c.value, 0};
            // (An isoline may miss the Earth on one side: 2026's northern.)
            const auto runs = refined_curve_runs(b, e->greatest_hours, curve);
            const auto hours_of = [&](double jd_ut) {
                return (jd_ut + b.delta_t_s / seconds_per_day - b.t0_jde) * hours_per_day;
            };
            for (const std::vector<LimitPoint>& run : runs) {
                ASSERT_GE(run.size(), 2u);
                const bool isoline = c.kind == CurveKind::magnitude ||
                                     c.kind == CurveKind::duration;
                for (std::size_t i = 1; i + 2 < run.size(); ++i) {
                    if (isoline && std::min(run[i].sun_altitude_deg, run[i + 1].sun_altitude_deg) < 5.0) {
                        continue;
                    }
                    const double t0 = hours_of(run[i].jd_ut), t1 = hours_of(run[i + 1].jd_ut);
                    for (const double f : {0.25, 0.75}) {
                        const std::optional<GroundPoint> g = curve_point(b, curve, t0 + f * (t1 - t0));
                        if (!g) continue;
                        EXPECT_LT(chord_deviation_km(run[i].place,
                                                     PlacePoint{g->latitude_deg, g->longitude_east_deg},
                                                     run[i + 1].place),
                                  chord_tolerance_km)
                            << "at JD " << run[i].jd_ut << " + " << f;
                    }
                }
                if (c.kind != CurveKind::central_line && c.kind != CurveKind::umbral_limit) continue;
                for (const LimitPoint& end : {run.front(), run.back()}) {
                    SCOPED_TRACE(testing::Message() << "end at JD " << end.jd_ut << ", "
                                                    << end.place.latitude_deg << ", "
                                                    << end.place.longitude_east_deg);
                    Evaluation ev{};
                    ev.model = EphemerisModel::modern;
                    ev.site = site_geometry(ObserverSite{
                        end.place.latitude_deg, flip_longitude_convention(end.place.longitude_east_deg),
                        0.0});
                    begin_candidate(ev, end.jd_ut + b.delta_t_s / seconds_per_day, 0.1);
                    circumstances_at(ev, 0.0);
                    const InstantCircumstances& at = ev.last;
                    EXPECT_NEAR(at.sun_horizontal.altitude, 0.0,
                                c.kind == CurveKind::central_line ? 0.01 : 0.6);
                    const double separation = at.separation_deg * 3600.0;
                    const double sun = at.sun_semidiameter_arcmin * 60.0;
                    const double expected =
                        c.kind == CurveKind::central_line
                            ? 0.0
                            : std::fabs(at.moon_umbral_semidiameter_arcmin * 60.0 - sun);
                    EXPECT_NEAR(separation, expected, 0.6);
                    ++ends;
                }
            }
        }
        EXPECT_GE(ends, 6);
    }
}

// The penumbra's limits lie outside the umbra's.
TEST(PathLines, ThePenumbraIsWiderThanTheUmbra) {
    const std::optional<EclipseElements> e = eclipse_elements(1537);
    ASSERT_TRUE(e);
    const double t = e->greatest_hours;
    const std::optional<AxisPoint> c = axis_point(e->elements, t);
    ASSERT_TRUE(c);
    const PlacePoint central{c->latitude_deg, c->longitude_east_deg};
    for (const int side : {-1, 1}) {
        const auto umbra = shadow_limit(e->elements, t, ShadowEdge::umbra, side);
        const auto penumbra = shadow_limit(e->elements, t, ShadowEdge::penumbra, side);
        ASSERT_TRUE(umbra && penumbra);
        EXPECT_GT(distance_km(central, {penumbra->latitude_deg, penumbra->longitude_east_deg}),
                  10.0 * distance_km(central, {umbra->latitude_deg, umbra->longitude_east_deg}));
    }
}

}  // namespace
