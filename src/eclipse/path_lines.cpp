// The central line and the limits of the shadows on the ground.
#include "eclipse/path_lines.h"

#include <algorithm>
#include <cmath>

#include "ephem/numeric.h"

#include "time/time_units.h"

namespace {

// The limits: ten rounds of the ground's motion at the point (where the
// Sun is up the point settles in a few; near the limb, where the ground's
// motion changes fast from point to point, it needs more; a round that
// moves the point by less than limit_settled ends them), each halving the
// distance along the direction across the track 40 times (to 1e-12 Earth
// radii).
constexpr int limit_iterations = 10;
constexpr int limit_halvings = 40;
constexpr double limit_settled = 1e-11;  // Earth radii, 0.06 mm
// A hair inside the Earth's section, for points on its limb.
constexpr double on_limb = 1.0 - 1e-9;
// The span of the central phase: followed a minute at a time, then halved
// to a millisecond; no central phase lasts beyond 4 hours from greatest.
constexpr double span_step_hours = 1.0 / 60.0;
constexpr double span_reach_hours = 4.0;
constexpr double span_tolerance_hours = 1e-3 / seconds_per_hour;

bool axis_on_earth(const BesselianElements& e, double t) {
    return axis_distance_scaled(elements_for_ut(e, t)) < 1.0;
}

// The instant between inside (axis on the Earth) and outside, by halving.
double span_edge(const BesselianElements& e, double inside, double outside) {
    while (std::fabs(outside - inside) > span_tolerance_hours) {
        const double middle = 0.5 * (inside + outside);
        (axis_on_earth(e, middle) ? inside : outside) = middle;
    }
    return inside;
}

PlacePoint place_of(const GroundPoint& g) { return PlacePoint{g.latitude_deg, g.longitude_east_deg}; }

std::optional<PlacePoint> place_of(const std::optional<GroundPoint>& g) {
    if (!g) return std::nullopt;
    return PlacePoint{g->latitude_deg, g->longitude_east_deg};
}

// The two umbral limits at an instant, north first.
void umbral_limits(const BesselianElements& e, double t, std::optional<PlacePoint>& north,
                   std::optional<PlacePoint>& south) {
    std::optional<PlacePoint> left = place_of(shadow_limit(e, t, ShadowEdge::umbra, 1));
    std::optional<PlacePoint> right = place_of(shadow_limit(e, t, ShadowEdge::umbra, -1));
    // The left of a shadow moving east is north; a limit alone is placed by
    // the side it lies on against the central line.
    const bool left_is_north = [&] {
        if (left && right) return left->latitude_deg >= right->latitude_deg;
        const std::optional<AxisPoint> c = axis_point(e, t);
        if (left && c) return left->latitude_deg >= c->latitude_deg;
        if (right && c) return right->latitude_deg < c->latitude_deg;
        return true;
    }();
    north = left_is_north ? left : right;
    south = left_is_north ? right : left;
}

// What an envelope point is the edge of: the magnitude of greatest eclipse
// `value` (the distance from the axis L1 - value (L1 + L2), the magnitude
// of a partial phase as the elements count it), the umbra (the distance
// |L2|), or the central duration of `value` seconds (the distance s with
// 2 sqrt(L2^2 - s^2) / n = value, n the shadow's speed over the ground).
enum class Envelope : unsigned char { magnitude, umbra, duration };

// The point `side` of the shadow's motion on that envelope: across the
// shadow's motion relative to the ground at the last estimate, the point
// at the distance s from the axis that equals the envelope's radius there
// (the radius takes zeta at the point), found by halving s over the
// stretch of that line on the Earth's section; then again with the ground's
// motion at the point found. Halving, not iterating on zeta, because near
// the limb zeta changes without bound along the line. Nothing off the
// Earth or, for a duration, where the central line's own is shorter.
std::optional<GroundPoint> envelope_point(const BesselianElements& e, double t_hours, int side,
                                          Envelope envelope, double value) {
    const InstantElements at = elements_for_ut(e, t_hours);
    const InstantElements rates = element_rates_at(e, t_hours);
    const double stretch = flattening_stretch(at.d_deg);
    // From the axis's point, or when the axis is off the Earth the point
    // of the limb under it.
    const double axis_scale = on_limb / std::max(axis_distance_scaled(at), 1.0);
    const std::optional<GroundPoint> start = ground_point(at, rates, at.x * axis_scale, at.y * axis_scale);
    if (!start) return std::nullopt;
    FundamentalPlace place = start->place;
    std::optional<GroundPoint> limit;
    for (int i = 0; i < limit_iterations; ++i) {
        const bool last_round = i + 1 == limit_iterations;
        const double a = rates.x - place.xi_rate;
        const double b = rates.y - place.eta_rate;
        const double speed = std::sqrt(a * a + b * b);
        const double half_chord = 0.5 * value / seconds_per_hour * speed;
        // The envelope's radius where zeta is `zeta`.
        const auto radius_at = [&](double zeta) {
            const double l1 = at.l1 - zeta * at.tan_f1;
            const double l2 = at.l2 - zeta * at.tan_f2;
            if (envelope == Envelope::magnitude) return l1 - value * (l1 + l2);
            if (envelope == Envelope::duration) {
                return half_chord >= std::fabs(l2) ? 0.0
                                                   : std::sqrt(l2 * l2 - half_chord * half_chord);
            }
            return std::fabs(l2);
        };
        if (envelope == Envelope::duration && radius_at(place.zeta) == 0.0) return std::nullopt;
        // The line axis + s (ux, uy), s >= 0, and the stretch of it on the
        // Earth's section: |(x + s ux, (y + s uy) stretch)| < 1.
        const double ux = -side * b / speed, uy = side * a / speed;
        const double px = at.x, py = at.y * stretch, qx = ux, qy = uy * stretch;
        const double qq = qx * qx + qy * qy, pq = px * qx + py * qy, pp = px * px + py * py;
        const double discriminant = pq * pq - qq * (pp - 1.0);
        const double root = std::sqrt(std::max(discriminant, 0.0));
        const double s_in = std::max(0.0, (-pq - root) / qq), s_out = (-pq + root) / qq;
        if (discriminant <= 0.0 || s_out <= s_in) {
            // The line misses the Earth: an earlier round goes on from
            // the limb under the axis.
            if (last_round) return std::nullopt;
            place = start->place;
            continue;
        }
        const auto point_at = [&](double s_along) {
            return ground_point(at, rates, at.x + s_along * ux, at.y + s_along * uy);
        };
        // s less the radius there: negative inside the envelope.
        const auto excess = [&](double s_along) {
            const std::optional<GroundPoint> p = point_at(s_along);
            return s_along - radius_at(p ? p->place.zeta : 0.0);
        };
        double inside = s_in, outside = s_out * on_limb;
        // No point of the envelope on this stretch: the last round decides
        // there is none; an earlier one goes on from the stretch's end
        // nearer it, whose ground moves otherwise than the axis's point.
        const bool short_of_it = excess(outside) < 0.0;
        if (short_of_it || excess(inside) > 0.0) {
            const std::optional<GroundPoint> end = point_at(short_of_it ? outside : inside);
            if (last_round || !end) return std::nullopt;
            place = end->place;
            continue;
        }
        for (int k = 0; k < limit_halvings; ++k) {
            const double middle = 0.5 * (inside + outside);
            (excess(middle) < 0.0 ? inside : outside) = middle;
        }
        const std::optional<GroundPoint> previous = limit;
        limit = point_at(0.5 * (inside + outside));
        if (!limit) return std::nullopt;
        // Settled: the round moved the point by less than limit_settled.
        if (previous && std::hypot(limit->place.xi - previous->place.xi,
                                   limit->place.eta - previous->place.eta) < limit_settled) {
            break;
        }
        place = limit->place;
    }
    return limit;
}

// Every whole minute of UT of the three hours either side of greatest
// eclipse (they hold the penumbra's whole passage), in time order: its
// Julian Day (UT) and its hours of TT from t0 with the elements' Delta T.
struct WindowMinute {
    double jd_ut, t;
};
std::vector<WindowMinute> window_minutes(const BesselianElements& e, double greatest_hours) {
    constexpr double reach_minutes = 180.0;
    const double ut_offset_days = e.delta_t_s / seconds_per_day;
    const double greatest_ut = e.t0_jde + greatest_hours / hours_per_day - ut_offset_days;
    const double centre_minute = std::round((greatest_ut - 0.5) * minutes_per_day);
    std::vector<WindowMinute> minutes;
    for (double minute = centre_minute - reach_minutes; minute <= centre_minute + reach_minutes;
         minute += 1.0) {
        const double jd_ut = minute / minutes_per_day + 0.5;
        minutes.push_back(WindowMinute{jd_ut, (jd_ut + ut_offset_days - e.t0_jde) * hours_per_day});
    }
    return minutes;
}

// The points of `limit` (a function of hours from t0) at every whole minute
// of UT of the three hours about greatest eclipse, in runs where it is on
// the Earth.
template <typename Limit>
std::vector<std::vector<LimitPoint>> limit_runs(const BesselianElements& e, double greatest_hours,
                                                Limit limit) {
    std::vector<std::vector<LimitPoint>> runs;
    bool in_run = false;
    for (const auto [jd_ut, t] : window_minutes(e, greatest_hours)) {
        const std::optional<GroundPoint> g = limit(t);
        if (!g) {
            in_run = false;
            continue;
        }
        if (!in_run) runs.emplace_back();
        in_run = true;
        runs.back().push_back(LimitPoint{PlacePoint{g->latitude_deg, g->longitude_east_deg}, jd_ut,
                                         sun_altitude_at(elements_for_ut(e, t), *g)});
    }
    return runs;
}

// A point of a curve and its instant, hours from t0.
struct TimedPoint {
    double t;
    GroundPoint g;
};

// The points strictly between a and b where the curve bends: halving the
// step while the middle point lies beyond the chord tolerance, in time
// order.
template <typename Curve>
void add_bends(const Curve& curve, const TimedPoint& a, const TimedPoint& b, int depth,
               std::vector<TimedPoint>& out) {
    if (depth >= max_halvings) return;
    const double middle = 0.5 * (a.t + b.t);
    const std::optional<GroundPoint> g = curve(middle);
    if (!g) return;  // a gap inside the step: the chord stays
    const TimedPoint m{middle, *g};
    // Half the tolerance at the middle keeps the rest of the step within it
    // where the curve bends unevenly (the point's speed changing along it).
    if (chord_deviation_km(place_of(a.g), place_of(m.g), place_of(b.g)) <= 0.5 * chord_tolerance_km) {
        return;
    }
    add_bends(curve, a, m, depth + 1, out);
    out.push_back(m);
    add_bends(curve, m, b, depth + 1, out);
}

// The last instant with a point between `outside` (none) and `inside`,
// by halving.
template <typename Curve>
TimedPoint curve_end(const Curve& curve, double outside, TimedPoint inside) {
    for (int i = 0; i < end_halvings; ++i) {
        const double middle = 0.5 * (outside + inside.t);
        const std::optional<GroundPoint> g = curve(middle);
        if (g) {
            inside = TimedPoint{middle, *g};
        } else {
            outside = middle;
        }
    }
    return inside;
}

// limit_runs with the runs' ends found and the bends filled in.
template <typename Curve>
std::vector<std::vector<LimitPoint>> refined_runs(const BesselianElements& e, double greatest_hours,
                                                  const Curve& curve) {
    const double ut_offset_days = e.delta_t_s / seconds_per_day;
    const std::vector<WindowMinute> minutes = window_minutes(e, greatest_hours);
    std::vector<std::vector<TimedPoint>> minute_runs;
    bool in_run = false;
    double previous_t = 0.0;
    for (const WindowMinute& minute : minutes) {
        const double t = minute.t;
        const std::optional<GroundPoint> g = curve(t);
        if (!g) {
            if (in_run) minute_runs.back().push_back(curve_end(curve, t, minute_runs.back().back()));
            in_run = false;
        } else {
            // A run that begins inside the window begins where the curve
            // comes onto the Earth; one at the window's edge, there.
            if (!in_run) {
                minute_runs.emplace_back();
                if (t != minutes.front().t) {
                    minute_runs.back().push_back(curve_end(curve, previous_t, TimedPoint{t, *g}));
                }
            }
            in_run = true;
            minute_runs.back().push_back(TimedPoint{t, *g});
        }
        previous_t = t;
    }
    std::vector<std::vector<LimitPoint>> runs;
    for (const std::vector<TimedPoint>& samples : minute_runs) {
        std::vector<TimedPoint> points;
        for (const TimedPoint& sample : samples) {
            // An end that no halving moved off its minute is that minute.
            if (!points.empty() && sample.t == points.back().t) continue;
            if (!points.empty()) add_bends(curve, points.back(), sample, 0, points);
            points.push_back(sample);
        }
        runs.emplace_back();
        for (const TimedPoint& p : points) {
            runs.back().push_back(LimitPoint{place_of(p.g),
                                             e.t0_jde + p.t / hours_per_day - ut_offset_days,
                                             sun_altitude_at(elements_for_ut(e, p.t), p.g)});
        }
    }
    return runs;
}

}  // namespace

double chord_deviation_km(const PlacePoint& a, const PlacePoint& m, const PlacePoint& b) {
    const double km_per_degree = earth_equatorial_radius_km * deg_to_rad;
    const double cos_lat = std::cos(m.latitude_deg * deg_to_rad);
    const auto east_km = [&](const PlacePoint& p) {
        return (normalize_degrees(p.longitude_east_deg - m.longitude_east_deg + 180.0, 360.0) - 180.0) *
               cos_lat * km_per_degree;
    };
    const double ax = east_km(a), ay = (a.latitude_deg - m.latitude_deg) * km_per_degree;
    const double bx = east_km(b), by = (b.latitude_deg - m.latitude_deg) * km_per_degree;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double f = length2 > 0.0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(ax + f * dx, ay + f * dy);
}

std::optional<GroundPoint> curve_point(const BesselianElements& e, const PathCurve& curve,
                                       double t_hours) {
    switch (curve.kind) {
        case CurveKind::central_line: {
            const std::optional<AxisPoint> p = axis_point(e, t_hours);
            if (!p) return std::nullopt;
            return GroundPoint{p->latitude_deg, p->longitude_east_deg, p->place};
        }
        case CurveKind::umbral_limit: return shadow_limit(e, t_hours, ShadowEdge::umbra, curve.side);
        case CurveKind::penumbral_limit:
            return shadow_limit(e, t_hours, ShadowEdge::penumbra, curve.side);
        case CurveKind::magnitude: return magnitude_limit(e, t_hours, curve.value, curve.side);
        case CurveKind::duration: return duration_limit(e, t_hours, curve.value, curve.side);
        case CurveKind::sunrise: return horizon_limit(e, t_hours, true);
        case CurveKind::sunset: return horizon_limit(e, t_hours, false);
    }
    return std::nullopt;
}

std::vector<std::vector<LimitPoint>> refined_curve_runs(const BesselianElements& e,
                                                        double greatest_hours,
                                                        const PathCurve& curve) {
    const BesselianElements shifted =
        with_delta_t(e, e.delta_t_s + curve.sigma_offset * e.delta_t_sigma_s);
    return refined_runs(shifted, greatest_hours,
                        [&](double t) { return curve_point(shifted, curve, t); });
}

std::optional<GroundPoint> shadow_limit(const BesselianElements& e, double t_hours,
                                        ShadowEdge edge, int side) {
    // The penumbra's edge is where the magnitude is 0; the umbra's where the
    // distance from the axis is |L2|.
    return edge == ShadowEdge::penumbra ? envelope_point(e, t_hours, side, Envelope::magnitude, 0.0)
                                        : envelope_point(e, t_hours, side, Envelope::umbra, 0.0);
}

std::optional<GroundPoint> magnitude_limit(const BesselianElements& e, double t_hours,
                                           double magnitude, int side) {
    return envelope_point(e, t_hours, side, Envelope::magnitude, magnitude);
}

std::optional<GroundPoint> duration_limit(const BesselianElements& e, double t_hours,
                                          double duration_s, int side) {
    return envelope_point(e, t_hours, side, Envelope::duration, duration_s);
}

BesselianElements with_delta_t(const BesselianElements& e, double delta_t_s) {
    BesselianElements shifted = e;
    shifted.delta_t_s = delta_t_s;
    return shifted;
}

std::optional<CentralSpan> central_span(const BesselianElements& e, double greatest_hours) {
    if (!axis_on_earth(e, greatest_hours)) return std::nullopt;
    CentralSpan span{greatest_hours, greatest_hours};
    for (double* end : {&span.first_hours, &span.last_hours}) {
        const double direction = end == &span.first_hours ? -1.0 : 1.0;
        double inside = greatest_hours;
        for (double step = span_step_hours; step <= span_reach_hours; step += span_step_hours) {
            const double t = greatest_hours + direction * step;
            if (!axis_on_earth(e, t)) {
                inside = span_edge(e, inside, t);
                break;
            }
            inside = t;
        }
        *end = inside;
    }
    return span;
}

std::vector<PathRow> path_table(const BesselianElements& e, double greatest_hours) {
    std::vector<PathRow> rows;
    const std::optional<CentralSpan> span = central_span(e, greatest_hours);
    if (!span) return rows;
    const double ut_offset_days = e.delta_t_s / seconds_per_day;
    const double first_ut = e.t0_jde + span->first_hours / hours_per_day - ut_offset_days;
    const double last_ut = e.t0_jde + span->last_hours / hours_per_day - ut_offset_days;
    // Whole minutes of UT: Julian Days begin at noon, minutes at midnight too.
    const double first_minute = std::ceil((first_ut - 0.5) * minutes_per_day);
    const BesselianElements minus = with_delta_t(e, e.delta_t_s - e.delta_t_sigma_s);
    const BesselianElements plus = with_delta_t(e, e.delta_t_s + e.delta_t_sigma_s);
    for (double minute = first_minute; minute / minutes_per_day + 0.5 <= last_ut; minute += 1.0) {
        const double jd_ut = minute / minutes_per_day + 0.5;
        const double t = (jd_ut + ut_offset_days - e.t0_jde) * hours_per_day;
        const std::optional<AxisPoint> c = axis_point(e, t);
        if (!c) continue;
        PathRow row{};
        row.jd_ut = jd_ut;
        row.central = PlacePoint{c->latitude_deg, c->longitude_east_deg};
        row.sun_altitude_deg = c->sun_altitude_deg;
        row.width_km = c->width_km;
        row.duration_s = c->duration_s;
        umbral_limits(e, t, row.north, row.south);
        // The same UT with Delta T - sigma and + sigma: another TT instant.
        const double t_minus = t - e.delta_t_sigma_s / seconds_per_hour;
        const double t_plus = t + e.delta_t_sigma_s / seconds_per_hour;
        umbral_limits(minus, t_minus, row.north_minus_sigma, row.south_minus_sigma);
        umbral_limits(plus, t_plus, row.north_plus_sigma, row.south_plus_sigma);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<LimitPoint>> penumbral_limit_runs(const BesselianElements& e,
                                                          double greatest_hours, int side) {
    return magnitude_limit_runs(e, greatest_hours, 0.0, side);
}

std::vector<std::vector<LimitPoint>> magnitude_limit_runs(const BesselianElements& e,
                                                          double greatest_hours, double magnitude,
                                                          int side) {
    return limit_runs(e, greatest_hours, [&](double t) {
        return magnitude_limit(e, t, magnitude, side);
    });
}

std::vector<std::vector<LimitPoint>> duration_limit_runs(const BesselianElements& e,
                                                         double greatest_hours, double duration_s,
                                                         int side) {
    return limit_runs(e, greatest_hours, [&](double t) {
        return duration_limit(e, t, duration_s, side);
    });
}

std::optional<GroundPoint> horizon_limit(const BesselianElements& e, double t_hours, bool sunrise) {
    // The limb a hair inside the Earth's section (on_limb), so that the
    // point is on the ground; its angle Q from the north of the plane
    // through the east.
    constexpr int limb_steps = 360;
    constexpr int bisections = 40;
    const InstantElements at = elements_for_ut(e, t_hours);
    const InstantElements rates = element_rates_at(e, t_hours);
    const double stretch = flattening_stretch(at.d_deg);
    const auto point_at = [&](double q) {
        return ground_point(at, rates, on_limb * std::sin(q), on_limb * std::cos(q) / stretch);
    };
    // The approach of the axis to the point: (x - xi)(x' - xi') + (y - eta)(y' - eta').
    const auto approach = [&](const GroundPoint& g) {
        const FundamentalPlace& p = g.place;
        return (at.x - p.xi) * (rates.x - p.xi_rate) + (at.y - p.eta) * (rates.y - p.eta_rate);
    };
    const double pi = std::acos(-1.0);
    // The western half for sunrise: Q from pi to 2 pi; the eastern for sunset.
    const double first = sunrise ? pi : 0.0;
    std::optional<GroundPoint> found;
    double best = 0.0;
    for (int i = 0; i < limb_steps; ++i) {
        double q0 = first + pi * i / limb_steps, q1 = first + pi * (i + 1) / limb_steps;
        std::optional<GroundPoint> g0 = point_at(q0), g1 = point_at(q1);
        if (!g0 || !g1) continue;
        double f0 = approach(*g0);
        if ((f0 < 0.0) == (approach(*g1) < 0.0)) continue;
        for (int k = 0; k < bisections; ++k) {
            const double qm = 0.5 * (q0 + q1);
            const std::optional<GroundPoint> gm = point_at(qm);
            if (!gm) break;
            const double fm = approach(*gm);
            if ((fm < 0.0) == (f0 < 0.0)) {
                q0 = qm;
                f0 = fm;
            } else {
                q1 = qm;
            }
        }
        const std::optional<GroundPoint> g = point_at(0.5 * (q0 + q1));
        if (!g) continue;
        // Inside the penumbra, and the nearest such point to the axis.
        const double dx = at.x - g->place.xi, dy = at.y - g->place.eta;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance >= at.l1) continue;
        if (!found || distance < best) {
            found = g;
            best = distance;
        }
    }
    return found;
}

std::vector<std::vector<LimitPoint>> horizon_limit_runs(const BesselianElements& e,
                                                        double greatest_hours, bool sunrise) {
    return limit_runs(e, greatest_hours, [&](double t) { return horizon_limit(e, t, sunrise); });
}
