// The central line and the limits of the shadows on the ground.
#include "eclipse/path_lines.h"

#include <cmath>

#include "time/time_units.h"

namespace {

constexpr int limit_iterations = 6;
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

// The point `side` of the shadow's motion on that envelope, iterated from
// the axis's point on zeta and the ground's motion; nothing off the Earth
// or, for a duration, where the central line's own is shorter.
std::optional<GroundPoint> envelope_point(const BesselianElements& e, double t_hours, int side,
                                          Envelope envelope, double value) {
    const InstantElements at = elements_for_ut(e, t_hours);
    const InstantElements rates = element_rates_at(e, t_hours);
    // From the axis's point, or the fundamental plane's centre when the
    // axis is off the Earth (zeta 0 and no motion of the ground there).
    std::optional<GroundPoint> g = ground_point(at, rates, at.x, at.y);
    FundamentalPlace place = g ? g->place : FundamentalPlace{at.x, at.y, 0.0, 0.0, 0.0};
    std::optional<GroundPoint> limit;
    for (int i = 0; i < limit_iterations; ++i) {
        const double l1 = at.l1 - place.zeta * at.tan_f1;
        const double l2 = at.l2 - place.zeta * at.tan_f2;
        const double a = rates.x - place.xi_rate;
        const double b = rates.y - place.eta_rate;
        const double speed = std::sqrt(a * a + b * b);
        double radius = std::fabs(l2);
        if (envelope == Envelope::magnitude) radius = l1 - value * (l1 + l2);
        if (envelope == Envelope::duration) {
            const double half_chord = 0.5 * value / seconds_per_hour * speed;
            if (half_chord >= std::fabs(l2)) return std::nullopt;
            radius = std::sqrt(l2 * l2 - half_chord * half_chord);
        }
        const double xi = at.x - side * radius * b / speed;
        const double eta = at.y + side * radius * a / speed;
        limit = ground_point(at, rates, xi, eta);
        if (!limit) return std::nullopt;
        place = limit->place;
    }
    return limit;
}

// The points of `limit` (a function of hours from t0) at every whole minute
// of UT of the three hours about greatest eclipse, in runs where it is on
// the Earth.
template <typename Limit>
std::vector<std::vector<LimitPoint>> limit_runs(const BesselianElements& e, double greatest_hours,
                                                Limit limit) {
    // Three hours hold the penumbra's whole passage on either side.
    constexpr double reach_minutes = 180.0;
    std::vector<std::vector<LimitPoint>> runs;
    const double ut_offset_days = e.delta_t_s / seconds_per_day;
    const double greatest_ut = e.t0_jde + greatest_hours / hours_per_day - ut_offset_days;
    const double centre_minute = std::round((greatest_ut - 0.5) * minutes_per_day);
    bool in_run = false;
    for (double minute = centre_minute - reach_minutes; minute <= centre_minute + reach_minutes;
         minute += 1.0) {
        const double jd_ut = minute / minutes_per_day + 0.5;
        const double t = (jd_ut + ut_offset_days - e.t0_jde) * hours_per_day;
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

}  // namespace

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
    // The limb a hair inside the Earth's section, so that the point is on
    // the ground; its angle Q from the north of the plane through the east.
    constexpr double on_limb = 1.0 - 1e-9;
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
