// The point under the shadow's axis and the path's width and duration there.
#include "eclipse/shadow_point.h"

#include <cmath>

#include "ephem/coordinates.h"
#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

// The ellipsoid's polar to equatorial ratio (coordinates.h), and e^2 = 1 - (b/a)^2.
constexpr double polar_ratio = 0.99664719;
constexpr double eccentricity_squared = 1.0 - polar_ratio * polar_ratio;

}  // namespace

double flattening_stretch(double d_deg) {
    const double cos_d = std::cos(d_deg * deg_to_rad);
    return 1.0 / std::sqrt(1.0 - eccentricity_squared * cos_d * cos_d);
}

double axis_distance_scaled(const InstantElements& at) {
    const double y1 = at.y * flattening_stretch(at.d_deg);
    return std::sqrt(at.x * at.x + y1 * y1);
}

double limb_distance(const InstantElements& at) {
    const double rho1 = 1.0 / flattening_stretch(at.d_deg);
    if (axis_distance_scaled(at) <= 1.0) return 0.0;
    // The ellipse's point (cos u, rho1 sin u) nearest (x, y): where the
    // derivative of the squared distance in u vanishes, from the direction
    // of the axis on the stretched plane.
    constexpr int steps = 8;
    double u = std::atan2(at.y / rho1, at.x);
    for (int i = 0; i < steps; ++i) {
        const double c = std::cos(u), s = std::sin(u);
        // f = d/du |P - E(u)|^2 / 2 and its derivative.
        const double f = at.x * s - at.y * rho1 * c + (rho1 * rho1 - 1.0) * s * c;
        const double f_rate = at.x * c + at.y * rho1 * s + (rho1 * rho1 - 1.0) * (c * c - s * s);
        u -= f / f_rate;
    }
    return std::hypot(at.x - std::cos(u), at.y - rho1 * std::sin(u));
}

FundamentalPlace fundamental_place(const InstantElements& at, const InstantElements& rates,
                                   double latitude_deg, double longitude_east_deg) {
    return fundamental_place(at, rates, observer_parallax_factors(latitude_deg, 0.0),
                             longitude_east_deg);
}

FundamentalPlace fundamental_place(const InstantElements& at, const InstantElements& rates,
                                   const ParallaxFactors& rho, double longitude_east_deg) {
    const double hour_angle = (at.mu_deg + longitude_east_deg) * deg_to_rad;
    const double d = at.d_deg * deg_to_rad;
    const double mu_rate = rates.mu_deg * deg_to_rad;
    const double d_rate = rates.d_deg * deg_to_rad;
    FundamentalPlace p{};
    p.xi = rho.rho_cos_phi * std::sin(hour_angle);
    p.eta = rho.rho_sin_phi * std::cos(d) - rho.rho_cos_phi * std::cos(hour_angle) * std::sin(d);
    p.zeta = rho.rho_sin_phi * std::sin(d) + rho.rho_cos_phi * std::cos(hour_angle) * std::cos(d);
    p.xi_rate = mu_rate * rho.rho_cos_phi * std::cos(hour_angle);
    p.eta_rate = mu_rate * p.xi * std::sin(d) - p.zeta * d_rate;
    return p;
}

std::optional<GroundPoint> ground_point(const InstantElements& at, const InstantElements& rates,
                                        double xi, double eta) {
    const double stretch = flattening_stretch(at.d_deg);
    const double y1 = eta * stretch;
    const double r2 = xi * xi + y1 * y1;
    if (r2 >= 1.0) return std::nullopt;
    // On the sphere that the stretch makes of the ellipsoid's section, then
    // back to the geodetic latitude.
    const double zeta1 = std::sqrt(1.0 - r2);
    const double d = at.d_deg * deg_to_rad;
    const double sin_d1 = std::sin(d) * stretch;
    const double cos_d1 = polar_ratio * std::cos(d) * stretch;
    const double sin_phi1 = y1 * cos_d1 + zeta1 * sin_d1;
    const double hour_angle = std::atan2(xi, -y1 * sin_d1 + zeta1 * cos_d1);
    const double phi1 = std::asin(sin_phi1);
    const double latitude = std::atan(std::tan(phi1) / polar_ratio);
    GroundPoint g{};
    g.latitude_deg = latitude * rad_to_deg;
    g.longitude_east_deg =
        normalize_degrees(hour_angle * rad_to_deg - at.mu_deg + 180.0, 360.0) - 180.0;
    g.place = fundamental_place(at, rates, g.latitude_deg, g.longitude_east_deg);
    return g;
}

double sun_altitude_at(const InstantElements& at, const GroundPoint& g) {
    const double latitude = g.latitude_deg * deg_to_rad;
    const double hour_angle = (at.mu_deg + g.longitude_east_deg) * deg_to_rad;
    const double d = at.d_deg * deg_to_rad;
    // The axis's direction against the geodetic normal.
    const double sin_altitude =
        std::sin(latitude) * std::sin(d) + std::cos(latitude) * std::cos(hour_angle) * std::cos(d);
    return std::asin(sin_altitude) * rad_to_deg;
}

std::optional<AxisPoint> axis_point(const BesselianElements& e, double t_hours) {
    const InstantElements at = elements_for_ut(e, t_hours);
    const InstantElements rates = element_rates_at(e, t_hours);
    const std::optional<GroundPoint> g = ground_point(at, rates, at.x, at.y);
    if (!g) return std::nullopt;
    AxisPoint p{};
    p.latitude_deg = g->latitude_deg;
    p.longitude_east_deg = g->longitude_east_deg;
    p.place = g->place;
    p.sun_altitude_deg = sun_altitude_at(at, *g);
    p.penumbra_radius = at.l1 - p.place.zeta * at.tan_f1;
    p.umbra_radius = at.l2 - p.place.zeta * at.tan_f2;
    // The shadow's motion relative to the turning ground, Earth radii per
    // hour; the limits lie |L2| to either side of it on the fundamental
    // plane, which the ground, tilted by the Sun's altitude, stretches
    // across the track by 1 / sqrt(zeta^2 + (along-track component)^2).
    const double a = rates.x - p.place.xi_rate;
    const double b = rates.y - p.place.eta_rate;
    const double speed = std::sqrt(a * a + b * b);
    const double along = (a * p.place.xi + b * p.place.eta) / speed;
    p.width_km = 2.0 * std::fabs(p.umbra_radius) * earth_equatorial_radius_km /
                 std::sqrt(p.place.zeta * p.place.zeta + along * along);
    p.duration_s = 2.0 * std::fabs(p.umbra_radius) / speed * seconds_per_hour;
    return p;
}
