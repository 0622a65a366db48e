// Besselian elements from the geocentric Sun and Moon, and their cubic fit.
#include "eclipse/besselian_elements.h"

#include <cmath>
#include <utility>

#include "ephem/numeric.h"
#include "time/time_units.h"

namespace {

// The fit's samples: every half hour from t0 - 3 h to t0 + 3 h. Six hours
// hold the whole penumbral phase of any eclipse about its greatest.
constexpr int sample_count = 13;
constexpr double sample_step_hours = 0.5;
constexpr double sample_first_hours = -3.0;

struct Vector {
    double x, y, z;
};

// The result is in the units of distance, on the equatorial axes of date, so the Sun's and the
// Moon's vectors can be subtracted directly.
Vector direction(EquatorialCoordinates place, double distance) {
    const double dec = place.declination * deg_to_rad;
    const double ra = place.right_ascension * deg_to_rad;
    return Vector{distance * std::cos(dec) * std::cos(ra), distance * std::cos(dec) * std::sin(ra),
                  distance * std::sin(dec)};
}

// The least-squares polynomial of element_terms coefficients through the
// samples v[i] at t[i]: the normal equations solved by Gaussian elimination
// with partial pivoting (4 x 4, well conditioned for |t| <= 3).
ElementPolynomial least_squares(const double (&t)[sample_count], const double (&v)[sample_count]) {
    // One row for each coefficient; the extra last column holds the right-hand side, so that row
    // operations carry it along.
    double a[element_terms][element_terms + 1] = {};
    for (int i = 0; i < sample_count; ++i) {
        // The matrix needs sums of powers up to r + c = 3 + 3 = 6, hence seven entries for four
        // coefficients.
        double power[2 * element_terms - 1];
        power[0] = 1.0;
        for (int p = 1; p < 2 * element_terms - 1; ++p) power[p] = power[p - 1] * t[i];
        for (int r = 0; r < element_terms; ++r) {
            for (int c = 0; c < element_terms; ++c) a[r][c] += power[r + c];
            a[r][element_terms] += power[r] * v[i];
        }
    }
    for (int col = 0; col < element_terms; ++col) {
        int pivot = col;
        for (int r = col + 1; r < element_terms; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        // The right-hand side must move with its row; with pivot == col the row is swapped with
        // itself, which changes nothing.
        for (int c = 0; c <= element_terms; ++c) std::swap(a[col][c], a[pivot][c]);
        for (int r = col + 1; r < element_terms; ++r) {
            // Taken before the inner loop, which starts at c = col and so overwrites a[r][col].
            const double factor = a[r][col] / a[col][col];
            for (int c = col; c <= element_terms; ++c) a[r][c] -= factor * a[col][c];
        }
    }
    ElementPolynomial p{};
    // Back substitution runs from the last row up, because row r needs the coefficients above r
    // already solved.
    for (int r = element_terms - 1; r >= 0; --r) {
        double sum = a[r][element_terms];
        for (int c = r + 1; c < element_terms; ++c) sum -= a[r][c] * p.c[c];
        p.c[r] = sum / a[r][r];
    }
    return p;
}

}  // namespace

InstantElements instant_elements(const GeocentricPair& pair) {
    const Vector sun = direction(pair.sun, pair.sun_distance_er);
    const Vector moon = direction(pair.moon, pair.moon_distance_er);
    // The axis, from the Moon toward the Sun.
    const Vector g{sun.x - moon.x, sun.y - moon.y, sun.z - moon.z};
    const double g_length = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    // The axis's right ascension in radians; atan2 keeps the quadrant, and the negative values it
    // can give are reduced when mu is formed.
    const double a = std::atan2(g.y, g.x);
    const double d = std::asin(g.z / g_length);
    // The Moon in the fundamental frame: z along the axis, y toward the
    // north, x toward the east.
    const double moon_dec = pair.moon.declination * deg_to_rad;
    // The Moon's right ascension less the axis's. It needs no reduction to one turn, since it is
    // used through its sine and cosine alone.
    const double moon_ha = pair.moon.right_ascension * deg_to_rad - a;
    const double r = pair.moon_distance_er;
    InstantElements e{};
    // The axis passes through the Moon's centre and runs parallel to z, so the Moon's own x and y
    // are also those where the axis meets the fundamental plane.
    e.x = r * std::cos(moon_dec) * std::sin(moon_ha);
    e.y = r * (std::sin(moon_dec) * std::cos(d) -
               std::cos(moon_dec) * std::sin(d) * std::cos(moon_ha));
    // The Moon's height above the fundamental plane, along the axis.
    const double z = r * (std::sin(moon_dec) * std::sin(d) +
                          std::cos(moon_dec) * std::cos(d) * std::cos(moon_ha));
    // The penumbral cone crosses between the two bodies, so the radii add; the umbral cone touches
    // both on the same side, so they subtract. With g_length = 23400, sin_f1 = 109.395358 / 23400,
    // about 0.004675, and sin_f2 about 0.004652.
    const double sin_f1 = (sun_radius_er + penumbral_moon_radius_er) / g_length;
    const double sin_f2 = (sun_radius_er - umbral_moon_radius_er) / g_length;
    const double cos_f1 = std::sqrt(1.0 - sin_f1 * sin_f1);
    const double cos_f2 = std::sqrt(1.0 - sin_f2 * sin_f2);
    e.tan_f1 = sin_f1 / cos_f1;
    e.tan_f2 = sin_f2 / cos_f2;
    // The cone's radius in the plane through the Moon's centre is the Moon's radius over cos f;
    // the penumbra widens from there down to the fundamental plane, while the umbra narrows. With
    // tan_f2 = 0.004652, z = 57 gives l2 of about -0.007 and z = 60 about +0.007.
    e.l1 = z * e.tan_f1 + penumbral_moon_radius_er / cos_f1;
    e.l2 = z * e.tan_f2 - umbral_moon_radius_er / cos_f2;
    e.d_deg = d * rad_to_deg;
    e.mu_deg = normalize_degrees(pair.ephemeris_sidereal_deg - a * rad_to_deg, 360.0);
    return e;
}

double polynomial_value(const ElementPolynomial& p, double t_hours) {
    return p.c[0] + t_hours * (p.c[1] + t_hours * (p.c[2] + t_hours * p.c[3]));
}

double polynomial_rate(const ElementPolynomial& p, double t_hours) {
    return p.c[1] + t_hours * (2.0 * p.c[2] + t_hours * 3.0 * p.c[3]);
}

double polynomial_acceleration(const ElementPolynomial& p, double t_hours) {
    return 2.0 * p.c[2] + t_hours * 6.0 * p.c[3];
}

double nearest_whole_hour(double jde) {
    // Julian Days begin at noon: hours from the midnight of JD 0.5.
    return std::round((jde - 0.5) * hours_per_day) / hours_per_day + 0.5;
}

BesselianElements fit_besselian_elements(double t0_jde, const ModelDeltaT& delta_t) {
    double t[sample_count];
    double x[sample_count], y[sample_count], d[sample_count], mu[sample_count];
    double l1[sample_count], l2[sample_count], f1[sample_count], f2[sample_count];
    for (int i = 0; i < sample_count; ++i) {
        // Runs from -3 at i = 0 to +3 at i = 12, symmetric about t0.
        t[i] = sample_first_hours + sample_step_hours * i;
        const InstantElements e =
            instant_elements(geocentric_pair(t0_jde + t[i] / hours_per_day));
        x[i] = e.x;
        y[i] = e.y;
        d[i] = e.d_deg;
        // mu grows by 15 degrees an hour: carried on past 360 from sample
        // to sample.
        mu[i] = i == 0 ? e.mu_deg
                       : mu[i - 1] + normalize_degrees(e.mu_deg - mu[i - 1] + 180.0, 360.0) - 180.0;
        l1[i] = e.l1;
        l2[i] = e.l2;
        f1[i] = e.tan_f1;
        f2[i] = e.tan_f2;
    }
    BesselianElements b{};
    b.t0_jde = t0_jde;
    b.delta_t_s = delta_t.seconds;
    b.delta_t_sigma_s = delta_t.sigma_seconds;
    b.x = least_squares(t, x);
    b.y = least_squares(t, y);
    b.d = least_squares(t, d);
    b.mu = least_squares(t, mu);
    // Shifting the constant term by whole turns leaves the rates as fitted.
    b.mu.c[0] = normalize_degrees(b.mu.c[0], 360.0);
    b.l1 = least_squares(t, l1);
    b.l2 = least_squares(t, l2);
    b.tan_f1 = least_squares(t, f1);
    b.tan_f2 = least_squares(t, f2);
    return b;
}

InstantElements elements_at(const BesselianElements& e, double t) {
    // The initializers are positional and must follow the field order of InstantElements; two
    // swapped doubles would still compile.
    return InstantElements{polynomial_value(e.x, t),
                           polynomial_value(e.y, t),
                           polynomial_value(e.d, t),
                           normalize_degrees(polynomial_value(e.mu, t), 360.0),
                           polynomial_value(e.l1, t),
                           polynomial_value(e.l2, t),
                           polynomial_value(e.tan_f1, t),
                           polynomial_value(e.tan_f2, t)};
}

InstantElements element_rates_at(const BesselianElements& e, double t) {
    // The rate of mu is left unreduced, since it is a speed and not an angle on the circle.
    return InstantElements{polynomial_rate(e.x, t),      polynomial_rate(e.y, t),
                           polynomial_rate(e.d, t),      polynomial_rate(e.mu, t),
                           polynomial_rate(e.l1, t),     polynomial_rate(e.l2, t),
                           polynomial_rate(e.tan_f1, t), polynomial_rate(e.tan_f2, t)};
}

InstantElements elements_for_ut(const BesselianElements& e, double t_hours) {
    InstantElements at = elements_at(e, t_hours);
    // For a Delta T of 69 s, mu falls by about 0.288 degrees; the subtraction can pass below zero,
    // hence the second reduction. The other elements stay as evaluated at t_hours.
    at.mu_deg = normalize_degrees(at.mu_deg - sidereal_degrees_per_ut_second * e.delta_t_s, 360.0);
    return at;
}
