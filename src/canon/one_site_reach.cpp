// Whether one site can see a modern candidate, from the places of its
// search window.
#include "canon/one_site_reach.h"

#include <algorithm>
#include <cmath>

#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

// The weights of the parabola through nodes t at x (Lagrange's form): the
// parabola's value is the sum of each node's value times its weight.
struct ParabolaWeights {
    // The weights sum to 1 at any x, so a coordinate that is equal at the three nodes comes out
    // unchanged but for rounding.
    double w[3];
};

ParabolaWeights parabola_weights(const double* t, double x) {
    return ParabolaWeights{{(x - t[1]) * (x - t[2]) / ((t[0] - t[1]) * (t[0] - t[2])),
                            (x - t[0]) * (x - t[2]) / ((t[1] - t[0]) * (t[1] - t[2])),
                            (x - t[0]) * (x - t[1]) / ((t[2] - t[0]) * (t[2] - t[1]))}};
}

double parabola(const ParabolaWeights& l, const double* v) {
    return v[0] * l.w[0] + v[1] * l.w[1] + v[2] * l.w[2];
}

// A direction of hour angle h and declination d (degrees) at a distance,
// in the frame that turns with the Earth: x toward the site's meridian on
// the equator, z toward the north pole.
void direction(double hour_angle, double declination, double distance, double* v) {
    const double h = hour_angle * deg_to_rad;
    const double d = declination * deg_to_rad;
    const double across = distance * std::cos(d);
    v[0] = across * std::cos(h);
    // Hour angle grows westward, so y points west. That makes the frame left-handed, which changes
    // no length or angle taken from it.
    v[1] = across * std::sin(h);
    v[2] = distance * std::sin(d);
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

OneSitePlaces one_site_places(const ModernSearch& search) {
    // The epoch's right ascensions anchor the other two: with 359.9 at the epoch, an end at 0.2
    // enters as 360.2, as a parabola through the raw values would sweep back through the whole
    // circle.
    const double sun_ra0 = search.centre.sun.equatorial.right_ascension;
    const double moon_ra0 = search.centre.moon.equatorial.right_ascension;
    return OneSitePlaces{
        {search.window.begin_days, 0.0, search.window.end_days},
        {unwrapped_near(search.at_begin.sun.right_ascension, sun_ra0), sun_ra0,
         unwrapped_near(search.at_end.sun.right_ascension, sun_ra0)},
        {search.at_begin.sun.declination, search.centre.sun.equatorial.declination,
         search.at_end.sun.declination},
        {unwrapped_near(search.at_begin.moon.equatorial.right_ascension, moon_ra0), moon_ra0,
         unwrapped_near(search.at_end.moon.equatorial.right_ascension, moon_ra0)},
        {search.at_begin.moon.equatorial.declination, search.centre.moon.equatorial.declination,
         search.at_end.moon.equatorial.declination},
        {search.at_begin.moon.parallax, search.centre.moon.parallax, search.at_end.moon.parallax}};
}

OneSiteSample one_site_sample(const SiteGeometry& site, const OneSitePlaces& places,
                              double local_sidereal_hours, double offset_days) {
    // All five coordinates share the same nodes, so one set of weights serves them all.
    const ParabolaWeights l = parabola_weights(places.offset, offset_days);
    // Left unreduced, as only its sine and cosine are used and whole turns drop out.
    const double sidereal_deg =
        degrees_per_hour * local_sidereal_hours + sidereal_rate_deg_per_day * offset_days;
    double sun[3];
    direction(sidereal_deg - parabola(l, places.sun_ra), parabola(l, places.sun_dec), 1.0, sun);
    double moon[3];
    // The inverse sine of the parallax is the distance in equatorial radii of the Earth: 0.95
    // degrees gives about 60.3.
    direction(sidereal_deg - parabola(l, places.moon_ra), parabola(l, places.moon_dec),
              1.0 / std::sin(parabola(l, places.moon_parallax) * deg_to_rad), moon);
    // Moves the origin from the Earth's centre to the site, which lies in the meridian plane and
    // so has no y part.
    moon[0] = moon[0] - site.rho.rho_cos_phi;
    moon[2] = moon[2] - site.rho.rho_sin_phi;
    const double cross[3] = {sun[1] * moon[2] - sun[2] * moon[1],
                             sun[2] * moon[0] - sun[0] * moon[2],
                             sun[0] * moon[1] - sun[1] * moon[0]};
    const double zenith[3] = {site.latitude.cosine, 0.0, site.latitude.sine};
    OneSiteSample sample{};
    // The arctangent keeps its precision at small separations, where an arccosine loses it, and
    // the Moon's vector needs no scaling because its length multiplies both arguments.
    sample.separation_deg = std::atan2(std::sqrt(dot(cross, cross)), dot(sun, moon)) * rad_to_deg;
    // Rounding can carry the product just past 1, where the arcsine would give NaN.
    sample.sun_altitude_deg = std::asin(std::clamp(dot(sun, zenith), -1.0, 1.0)) * rad_to_deg;
    return sample;
}

bool one_site_may_see(const SiteGeometry& site, const ModernSearch& search,
                      double local_sidereal_hours) {
    return one_site_walk_may_see(site, one_site_places(search), local_sidereal_hours,
                                 search.window.begin_days, search.window.end_days,
                                 one_site_model_margin_deg);
}

bool one_site_walk_may_see(const SiteGeometry& site, const OneSitePlaces& places,
                           double local_sidereal_hours, double begin_days, double end_days,
                           double margin_deg) {
    // The margin tightens both tests, so an error of the model up to that size cannot turn a
    // visible instant into a proven miss.
    const double separation_floor_deg = disjoint_separation_deg + margin_deg;
    const double night_ceiling_deg = -(horizon_depression_deg + margin_deg);
    // A bound per scan step becomes one per day: 5-minute steps multiply it by 288.
    const double altitude_rate_deg_per_day =
        max_sun_altitude_change_per_step(site) / scan_step_days;
    // The scan's last position lies up to a step (and a rounding) beyond
    // the window's end.
    const double last = end_days + scan_step_days + 1e-9;
    double t = begin_days;
    for (int i = 0; i < one_site_max_samples; ++i) {
        const OneSiteSample s = one_site_sample(site, places, local_sidereal_hours, t);
        double covered = 0.0;
        if (s.separation_deg > separation_floor_deg) {
            covered = (s.separation_deg - separation_floor_deg) / max_separation_rate_deg_per_day;
        }
        if (s.sun_altitude_deg < night_ceiling_deg) {
            // Either condition alone rules out the stretch, so the longer cover holds; the two are
            // not added.
            covered = std::max(
                covered, (night_ceiling_deg - s.sun_altitude_deg) / altitude_rate_deg_per_day);
        }
        // Neither condition holds with room to spare, so nothing is proved from here on. A NaN
        // sample also ends here, since its comparisons fail and leave the cover at zero.
        if (!(covered > 0.0)) return true;
        t = t + covered;
        if (t > last) return false;
    }
    // Running out of samples short of the end proves nothing, so the candidate is kept.
    return true;
}
