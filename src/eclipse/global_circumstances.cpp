// Greatest eclipse for the Earth as a whole, and what it shows.
#include "eclipse/global_circumstances.h"

#include <cmath>

#include "eclipse/eclipse_candidate.h"
#include "eclipse/shadow_point.h"
#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

// Newton's steps on (x x' + y y') = 0: from Meeus's instant, within minutes
// of the elements' own, four steps converge to below a microsecond; the
// limit only guards against a runaway.
constexpr int greatest_iterations = 20;
constexpr double greatest_tolerance_hours = 1e-10;
// Half an hour: t0 is the whole hour nearest greatest eclipse.
constexpr double half_hour = 0.5;
// The central line is followed in steps of a minute to find a change of
// type along it (a hybrid eclipse), up to 4 hours from greatest eclipse.
constexpr double central_step_hours = 1.0 / 60.0;
constexpr double central_reach_hours = 4.0;

// Greatest eclipse, hours from t0: the least x^2 + y^2.
double greatest_hours(const BesselianElements& e) {
    double t = 0.0;
    for (int i = 0; i < greatest_iterations; ++i) {
        const double x = polynomial_value(e.x, t), y = polynomial_value(e.y, t);
        const double xr = polynomial_rate(e.x, t), yr = polynomial_rate(e.y, t);
        const double xa = polynomial_acceleration(e.x, t);
        const double ya = polynomial_acceleration(e.y, t);
        const double f = x * xr + y * yr;
        const double f_rate = xr * xr + yr * yr + x * xa + y * ya;
        const double step = f / f_rate;
        t -= step;
        if (std::fabs(step) < greatest_tolerance_hours) break;
    }
    return t;
}

// Whether the umbra's radius on the ground changes sign along the central
// line through t_hours: followed a minute at a time both ways to where the
// axis leaves the Earth, and at that end on the limb (zeta = 0, L2 = l2).
bool changes_type_along_path(const BesselianElements& e, double t_hours, bool total) {
    for (double direction : {-1.0, 1.0}) {
        for (double step = central_step_hours; step <= central_reach_hours;
             step += central_step_hours) {
            const double t = t_hours + direction * step;
            const std::optional<AxisPoint> p = axis_point(e, t);
            const double radius = p ? p->umbra_radius : polynomial_value(e.l2, t);
            if ((radius < 0.0) != total) return true;
            if (!p) break;
        }
    }
    return false;
}

}  // namespace

const char* global_type_name(GlobalType type) {
    switch (type) {
        case GlobalType::partial: return "partial";
        case GlobalType::annular: return "annular";
        case GlobalType::total: return "total";
        case GlobalType::hybrid: return "hybrid";
    }
    return "";
}

std::optional<EclipseElements> eclipse_elements(std::int32_t lunation) {
    EclipseCandidate candidate{};
    if (!find_eclipse_candidate(lunation, candidate)) return std::nullopt;
    const ModelDeltaT delta_t = model_delta_t(candidate.greatest_time);
    double t0 = nearest_whole_hour(candidate.greatest_time);
    BesselianElements elements = fit_besselian_elements(t0, delta_t);
    double t = greatest_hours(elements);
    if (std::fabs(t) > half_hour) {
        t0 = nearest_whole_hour(t0 + t / hours_per_day);
        elements = fit_besselian_elements(t0, delta_t);
        t = greatest_hours(elements);
    }
    // No eclipse unless the penumbra reaches the Earth's limb.
    const InstantElements at = elements_at(elements, t);
    if (limb_distance(at) >= at.l1) return std::nullopt;
    return EclipseElements{lunation, elements, t};
}

GlobalCircumstances global_circumstances(const EclipseElements& eclipse) {
    const BesselianElements& e = eclipse.elements;
    const double t = eclipse.greatest_hours;
    const InstantElements at = elements_at(e, t);
    GlobalCircumstances g{};
    g.lunation = eclipse.lunation;
    g.saros = saros_position(eclipse.lunation);
    g.greatest_jde = e.t0_jde + t / hours_per_day;
    g.greatest_jd_ut = g.greatest_jde - e.delta_t_s / seconds_per_day;
    g.delta_t_s = e.delta_t_s;
    g.delta_t_sigma_s = e.delta_t_sigma_s;
    g.gamma = std::copysign(std::sqrt(at.x * at.x + at.y * at.y), at.y);
    const std::optional<AxisPoint> point = axis_point(e, t);
    g.central = point.has_value();
    if (point) {
        const bool total = point->umbra_radius < 0.0;
        g.type = changes_type_along_path(e, t, total) ? GlobalType::hybrid
                 : total                              ? GlobalType::total
                                                      : GlobalType::annular;
        g.magnitude = (point->penumbra_radius - point->umbra_radius) /
                      (point->penumbra_radius + point->umbra_radius);
        g.latitude_deg = point->latitude_deg;
        g.longitude_east_deg = point->longitude_east_deg;
        g.sun_altitude_deg = point->sun_altitude_deg;
        g.width_km = point->width_km;
        g.duration_s = point->duration_s;
        return g;
    }
    // The axis misses the Earth: the place is the point of the limb nearest
    // it, where the Sun is on the horizon, and the magnitude the fraction of
    // the Sun's diameter covered there. The umbra may still touch the limb:
    // a non-central total or annular eclipse.
    const double m = axis_distance_scaled(at);
    const double beyond_limb = limb_distance(at);
    g.magnitude = (at.l1 - beyond_limb) / (at.l1 + at.l2);
    g.type = beyond_limb < std::fabs(at.l2)
                 ? (at.l2 < 0.0 ? GlobalType::total : GlobalType::annular)
                 : GlobalType::partial;
    BesselianElements on_limb = e;
    // The limb's point under the axis's direction: elements_at with x, y
    // brought onto the Earth's section (a hair inside it).
    constexpr double inside_limb = 1.0 - 1e-9;
    const double scale = inside_limb / m;
    on_limb.x.c[0] = at.x * scale;
    on_limb.y.c[0] = at.y * scale;
    for (int i = 1; i < element_terms; ++i) on_limb.x.c[i] = on_limb.y.c[i] = 0.0;
    on_limb.d = ElementPolynomial{{at.d_deg, 0.0, 0.0, 0.0}};
    on_limb.mu = ElementPolynomial{{at.mu_deg, 0.0, 0.0, 0.0}};  // delta_t_s kept
    const std::optional<AxisPoint> limb = axis_point(on_limb, 0.0);
    if (limb) {
        g.latitude_deg = limb->latitude_deg;
        g.longitude_east_deg = limb->longitude_east_deg;
    }
    g.sun_altitude_deg = 0.0;
    return g;
}
