// The theories' drift from DE431, summed from the fitted cubic B-splines.
#include "ephem/de431_correction.h"

#include <cmath>

#include "ephem/coordinates.h"
#include "ephem/de431_correction_table.h"
#include "ephem/lunar_mean_elements.h"
#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"

namespace {

constexpr double arcsec_to_rad = deg_to_rad / 3600.0;

// The arguments of the periodic parts, degrees: the Moon's mean anomaly l,
// the Sun's mean anomaly l' and the Moon's argument of latitude F, the
// polynomials the fit took (lunar_mean_elements.h).
struct Arguments {
    double moon_anomaly, sun_anomaly, latitude;
};

Arguments arguments_at(double t) {
    return Arguments{polynomial(moon_anomaly_coefficients, t),
                     polynomial(sun_anomaly_coefficients, t),
                     polynomial(latitude_argument_coefficients, t)};
}

// The four cubic B-splines that may be non-zero at t: the index of the
// first in the tables (some may fall outside them) and their values; all
// zero beyond the knots' reach.
struct SplineWeights {
    int first;
    double w[4];
};

SplineWeights weights_at(double t) {
    SplineWeights s{};
    const double u = t - static_cast<double>(de431_first_knot);
    if (!(u > -2.0 && u < static_cast<double>(de431_knot_count + 1))) return s;
    const double whole = std::floor(u);
    const double f = u - whole;
    const double g = 1.0 - f;
    // Uniform knots: the splines centred on whole - 1 .. whole + 2.
    s.first = static_cast<int>(whole) - 1;
    s.w[0] = g * g * g / 6.0;
    s.w[1] = (4.0 - 6.0 * f * f + 3.0 * f * f * f) / 6.0;
    s.w[2] = (4.0 - 6.0 * g * g + 3.0 * g * g * g) / 6.0;
    s.w[3] = f * f * f / 6.0;
    return s;
}

double sum_spline(const double (&c)[de431_knot_count], const SplineWeights& s) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) {
        const int i = s.first + k;
        if (i >= 0 && i < de431_knot_count) sum += s.w[k] * c[i];
    }
    return sum;
}

double evaluate(const De431Spline& spline, const SplineWeights& s, double argument_deg) {
    const SineCosine a = sine_cosine(argument_deg);
    return sum_spline(spline.secular, s) + sum_spline(spline.cosine, s) * a.cosine +
           sum_spline(spline.sine, s) * a.sine;
}

}  // namespace

De431Offsets de431_offsets(double t) {
    const SplineWeights s = weights_at(t);
    const Arguments a = arguments_at(t);
    return De431Offsets{evaluate(de431_moon_longitude, s, a.moon_anomaly),
                        evaluate(de431_moon_latitude, s, a.latitude),
                        evaluate(de431_moon_distance, s, a.moon_anomaly),
                        evaluate(de431_sun_longitude, s, a.sun_anomaly)};
}

void remove_offsets(double (&v)[3], double longitude_arcsec, double latitude_arcsec,
                    double distance) {
    const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    const double r = std::sqrt(rho * rho + v[2] * v[2]);
    const double cos_lon = v[0] / rho;
    const double sin_lon = v[1] / rho;
    const double cos_lat = rho / r;
    const double sin_lat = v[2] / r;
    const double dl = longitude_arcsec * arcsec_to_rad * r;
    const double db = latitude_arcsec * arcsec_to_rad * r;
    // The unit vectors towards increasing longitude and latitude, and the
    // radial one.
    v[0] -= -sin_lon * dl - sin_lat * cos_lon * db + cos_lat * cos_lon * distance;
    v[1] -= cos_lon * dl - sin_lat * sin_lon * db + cos_lat * sin_lon * distance;
    v[2] -= cos_lat * db + sin_lat * distance;
}
