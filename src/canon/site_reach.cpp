// Which sites can see a candidate at all, from the geocentric places sampled
// once over its window.
#include "canon/site_reach.h"

#include <cmath>

#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

// A direction {declination, right ascension} at a distance, as a vector.
void place_vector(EquatorialCoordinates place, double distance, double* v) {
    const double d = place.declination * deg_to_rad;
    const double a = place.right_ascension * deg_to_rad;
    v[0] = distance * std::cos(d) * std::cos(a);
    v[1] = distance * std::cos(d) * std::sin(a);
    v[2] = distance * std::sin(d);
}

// The Sun and the Moon as seen from the site at the sample: the geocentric
// vectors less the site's, whose hour angle at Greenwich is the sidereal
// time less the west longitude.
struct SeenPair {
    double sun[3];
    double moon[3];
    double zenith[3];  // the unit vector of the site's zenith (geographic latitude)
};

SeenPair seen_from(const ReachSample& s, const SiteGeometry& site, SineCosine longitude) {
    // cos and sin of (sidereal time - west longitude).
    const double c = s.cos_sidereal * longitude.cosine + s.sin_sidereal * longitude.sine;
    const double n = s.sin_sidereal * longitude.cosine - s.cos_sidereal * longitude.sine;
    const double r[3] = {site.rho.rho_cos_phi * c, site.rho.rho_cos_phi * n,
                         site.rho.rho_sin_phi};
    SeenPair p{};
    p.zenith[0] = site.latitude.cosine * c;
    p.zenith[1] = site.latitude.cosine * n;
    p.zenith[2] = site.latitude.sine;
    for (int i = 0; i < 3; ++i) {
        p.sun[i] = s.sun[i] - r[i];
        p.moon[i] = s.moon[i] - r[i];
    }
    return p;
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

CandidateReach candidate_reach(const Evaluation& begun, SearchWindow window) {
    // The topocentric formulae at the Earth's centre (no parallax factors)
    // give the geocentric places; the longitude 0 gives Greenwich's
    // sidereal time.
    Evaluation e = begun;
    e.site = site_geometry(ObserverSite{0.0, 0.0});
    e.site.rho = ParallaxFactors{0.0, 0.0};
    CandidateReach reach;
    reach.window_begin_days = window.begin_days - reach_step_days;
    const double last = window.end_days + scan_step_days + reach_step_days;
    const auto count = static_cast<std::size_t>(
        std::ceil((last - reach.window_begin_days) / reach_step_days)) + 1;
    reach.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = reach.window_begin_days + static_cast<double>(i) * reach_step_days;
        separation_function(e, t);
        const InstantCircumstances& c = e.last;
        ReachSample s{};
        place_vector(c.sun_equatorial, c.sun.radius_vector / sun_sin_parallax_1au, s.sun);
        place_vector(c.moon_equatorial, 1.0 / std::sin(c.moon.parallax * deg_to_rad), s.moon);
        const double sidereal = degrees_per_hour * c.local_sidereal_time_hours * deg_to_rad;
        s.cos_sidereal = std::cos(sidereal);
        s.sin_sidereal = std::sin(sidereal);
        reach.samples.push_back(s);
    }
    return reach;
}

bool may_see_candidate(const CandidateReach& reach, const SiteGeometry& site) {
    static const double cos_limit = std::cos(reach_limit_deg * deg_to_rad);
    // The Sun's altitude below which the sample's half steps are night: the
    // canon's sunset depression, the altitude's fastest change at the site
    // over half a step, and the margin.
    const double altitude_rate_deg_per_day =
        max_sun_altitude_change_per_step(site) / scan_step_days;
    const double night_limit_deg = -(horizon_depression_deg +
                                     altitude_rate_deg_per_day * reach_step_days / 2.0 +
                                     reach_margin_deg);
    const double sin_night_limit = std::sin(night_limit_deg * deg_to_rad);
    const SineCosine longitude = sine_cosine(site.site.longitude);
    for (const ReachSample& s : reach.samples) {
        const SeenPair p = seen_from(s, site, longitude);
        // The separation is within the limit when cos(separation) >= cos(limit).
        const double d = dot(p.sun, p.moon);
        const double sun_squared = dot(p.sun, p.sun);
        if (!(d > 0.0 && d * d >= cos_limit * cos_limit * sun_squared * dot(p.moon, p.moon))) {
            continue;
        }
        // And the Sun may be up: sin(altitude) = sun . zenith / |sun|.
        const double up = dot(p.sun, p.zenith);
        if (up > sin_night_limit * std::sqrt(sun_squared)) return true;
    }
    return false;
}

double reach_separation_deg(const CandidateReach& reach, std::size_t i, const SiteGeometry& site) {
    const SeenPair p = seen_from(reach.samples[i], site, sine_cosine(site.site.longitude));
    double cross[3] = {p.sun[1] * p.moon[2] - p.sun[2] * p.moon[1],
                       p.sun[2] * p.moon[0] - p.sun[0] * p.moon[2],
                       p.sun[0] * p.moon[1] - p.sun[1] * p.moon[0]};
    return std::atan2(std::sqrt(dot(cross, cross)), dot(p.sun, p.moon)) * rad_to_deg;
}

double reach_sun_altitude_deg(const CandidateReach& reach, std::size_t i, const SiteGeometry& site) {
    const SeenPair p = seen_from(reach.samples[i], site, sine_cosine(site.site.longitude));
    return std::asin(dot(p.sun, p.zenith) / std::sqrt(dot(p.sun, p.sun))) * rad_to_deg;
}
