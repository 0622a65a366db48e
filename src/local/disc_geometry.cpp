// The discs of the Sun and the Moon: separation, overlap, magnitude and
// obscuration.
#include "local/disc_geometry.h"

#include <algorithm>
#include <cmath>

#include "ephem/numeric.h"

namespace {

// The value of pi in the area of a disc, rs^2 pi: the canon's 13-decimal
// constant, deliberately not the full double-precision pi.
constexpr double disc_area_pi = 3.1415926535897;

// A cosine kept within the domain of the arc cosine.
double clamped_cosine(double k) { return std::clamp(k, -1.0, 1.0); }

}  // namespace

double angular_separation(double latitude1, double longitude1,
                          double latitude2, double longitude2) {
    const double phi1_rad = latitude1 * deg_to_rad;
    const double phi2_rad = latitude2 * deg_to_rad;
    const double k = std::sin(phi1_rad) * std::sin(phi2_rad) +
                     std::cos(phi1_rad) * std::cos(phi2_rad) *
                         std::cos((longitude1 - longitude2) * deg_to_rad);
    // Rounding can carry the cosine of a tiny or near-180-degree separation
    // a hair past +-1.
    return std::acos(clamped_cosine(k)) * rad_to_deg;
}

double eclipse_phase(double sun_radius, double moon_radius, double distance) {
    // One disc wholly inside the other, edges not touching: the phase is the
    // ratio of the radii (annular below 1, total above 1).
    if (distance < std::fabs(sun_radius - moon_radius)) {
        return moon_radius / sun_radius;
    }
    // Otherwise the fraction of the Sun's diameter covered; negative while
    // the discs are apart, and deliberately not clamped.
    return 0.5 * (sun_radius + moon_radius - distance) / sun_radius;
}

double eclipse_magnitude(double sun_radius, double moon_outer, double moon_inner,
                         double distance) {
    // Inside exactly where the central phase's margin is not positive, as
    // the type decides it.
    const double margin = distance - std::fabs(sun_radius - moon_inner);
    if (!(margin > 0.0)) return moon_inner / sun_radius;
    // Outside, 1 less (d + S - m) / (2S + M - m), the distance beyond the
    // inner contact of a total eclipse: the margin, and for an annular
    // eclipse twice the difference of the radii more. From the margin the
    // type tests, rounding never carries the magnitude above 1.
    const double beyond_total_contact =
        sun_radius > moon_inner ? margin + 2.0 * (sun_radius - moon_inner) : margin;
    return 1.0 - beyond_total_contact / (2.0 * sun_radius + moon_outer - moon_inner);
}

double covered_area_fraction(double sun_radius, double moon_radius,
                             double distance) {
    const double rs = sun_radius;
    const double rm = moon_radius;
    const double d = distance;
    if (d <= std::fabs(rs - rm)) {
        // One disc inside the other, touching allowed.
        if (rm > rs) return 1.0;
        return (rm * rm) / (rs * rs);
    }
    if (d >= rs + rm) {
        return 0.0;
    }
    // Partial overlap: the two circular segments on either side of the
    // common chord. alpha and beta are the angles subtended by the chord at
    // the Sun's and the Moon's centres. Their cosines lie within (-1, 1) in
    // exact arithmetic; clamping keeps rounding near a contact from leaving
    // the arc cosine's domain.
    const double alpha_rad =
        2.0 * std::acos(clamped_cosine((rs * rs + d * d - rm * rm) / (2.0 * d * rs)));
    const double beta_rad =
        2.0 * std::acos(clamped_cosine((rm * rm + d * d - rs * rs) / (2.0 * d * rm)));
    const double sun_segment = 0.5 * rs * rs * (alpha_rad - std::sin(alpha_rad));
    const double moon_segment = 0.5 * rm * rm * (beta_rad - std::sin(beta_rad));
    return (sun_segment + moon_segment) / (disc_area_pi * rs * rs);
}
