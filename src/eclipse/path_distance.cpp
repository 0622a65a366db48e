// A site's distance from the central line and its depth in the path.
#include "eclipse/path_distance.h"

#include <cmath>

#include "eclipse/geocentric_pair.h"
#include "ephem/apparent_moon_series.h"
#include "ephem/apparent_places.h"
#include "ephem/numeric.h"
#include "ephem/true_of_date.h"
#include "time/time_units.h"

namespace {

// The rates are central differences over this half-step, 0.002 day (2.9
// minutes): the fits' noise of 1e-8 Earth radii becomes 1e-7 per hour,
// and the elements' third derivatives (below 1e-4 Earth radii per hour^3)
// add less than 1e-7.
constexpr double rate_step_days = 0.002;
// The elements at three instants h apart about offset_days, for values,
// rates and accelerations by differences.
struct ElementSamples {
    InstantElements before, at, after;
};

ElementSamples samples_about(Evaluation& e, double offset_days) {
    const double reach = e.sun_window.half_width_days - rate_step_days;
    const double t = std::fmin(std::fmax(offset_days, -reach), reach);
    return ElementSamples{window_elements(e, t - rate_step_days), window_elements(e, t),
                          window_elements(e, t + rate_step_days)};
}

// The rates per hour at the middle sample; mu carried across 360.
InstantElements rates_of(const ElementSamples& s) {
    const double span_hours = 2.0 * rate_step_days * hours_per_day;
    const auto rate = [span_hours](double before, double after) {
        return (after - before) / span_hours;
    };
    const double mu_change =
        normalize_degrees(s.after.mu_deg - s.before.mu_deg + 180.0, 360.0) - 180.0;
    return InstantElements{rate(s.before.x, s.after.x),
                           rate(s.before.y, s.after.y),
                           rate(s.before.d_deg, s.after.d_deg),
                           mu_change / span_hours,
                           rate(s.before.l1, s.after.l1),
                           rate(s.before.l2, s.after.l2),
                           rate(s.before.tan_f1, s.after.tan_f1),
                           rate(s.before.tan_f2, s.after.tan_f2)};
}

// Whether the axis meets the Earth at greatest eclipse, the least
// x^2 + y^2 (as global_circumstances.cpp finds it from the polynomials):
// x and y as the parabolas through the three samples about the candidate's
// epoch (Meeus's greatest eclipse, within minutes of it), and their least
// distance at the parabolas' minimum. Over those minutes the elements'
// third derivatives (below 1e-4 Earth radii per hour^3) move it by less
// than 1e-8 Earth radii, the fits' own noise.
bool axis_meets_earth(Evaluation& e) {
    const ElementSamples s = samples_about(e, 0.0);
    const double h = rate_step_days;
    const double xr = (s.after.x - s.before.x) / (2.0 * h);
    const double yr = (s.after.y - s.before.y) / (2.0 * h);
    const double xa = (s.after.x - 2.0 * s.at.x + s.before.x) / (h * h);
    const double ya = (s.after.y - 2.0 * s.at.y + s.before.y) / (h * h);
    const double t = -(s.at.x * xr + s.at.y * yr) / (xr * xr + yr * yr + s.at.x * xa + s.at.y * ya);
    InstantElements greatest = s.at;
    greatest.x = s.at.x + t * (xr + 0.5 * t * xa);
    greatest.y = s.at.y + t * (yr + 0.5 * t * ya);
    return axis_distance_scaled(greatest) < 1.0;
}

}  // namespace

PathDistance path_distance(const InstantElements& at, const InstantElements& rates,
                           const FundamentalPlace& site) {
    const double a = rates.x - site.xi_rate;
    const double b = rates.y - site.eta_rate;
    const double speed = std::sqrt(a * a + b * b);
    const double across = ((site.eta - at.y) * a - (site.xi - at.x) * b) / speed;
    const double along = (site.xi * a + site.eta * b) / speed;
    const double umbra_radius = at.l2 - site.zeta * at.tan_f2;
    PathDistance p{};
    // The whole distance from the axis: at the site's own greatest eclipse
    // it lies across the motion, and where the horizon cuts the eclipse
    // before or after that, the depth still says whether the umbra holds
    // the site at the instant.
    p.path_depth = std::hypot(site.xi - at.x, site.eta - at.y) / std::fabs(umbra_radius);
    p.central_distance_km = across * earth_equatorial_radius_km /
                            std::sqrt(site.zeta * site.zeta + along * along);
    return p;
}

InstantElements window_elements(Evaluation& e, double offset_days) {
    const double jde = e.epoch.jde + offset_days;
    const double jd_ut = jde - e.epoch.delta_t_days;
    const ApparentSun sun = interpolated_sun(e.sun_window, jde);
    const SeriesMoon moon = apparent_moon_from_series(candidate_moon_series(e), jde);
    // The places as geocentric_pair takes them, with the sidereal time of
    // the instant's UT instead of its TT: mu comes out as the true
    // Greenwich hour angle.
    GeocentricPair pair{};
    pair.sun = sun.equatorial;
    pair.sun_distance_er = sun.radius_au * earth_radii_per_au;
    pair.moon = moon.equatorial;
    pair.moon_distance_er = 1.0 / moon.sin_parallax;
    pair.ephemeris_sidereal_deg =
        degrees_per_hour * apparent_local_sidereal_hours(jd_ut, moon.sidereal_less_era_hours, 0.0);
    return instant_elements(pair);
}

std::optional<PathDistance> row_path_distance(Evaluation& e, double offset_days) {
    if (!axis_meets_earth(e)) return std::nullopt;
    const ElementSamples s = samples_about(e, offset_days);
    const InstantElements rates = rates_of(s);
    // The site's longitude is west positive in the evaluation.
    const FundamentalPlace site = fundamental_place(s.at, rates, e.site.rho, -e.site.site.longitude);
    return path_distance(s.at, rates, site);
}
