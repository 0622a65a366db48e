// ELP/MPP02 summed from its generated tables: one loop over the groups of
// terms, then Horner's rule in T over the powers of each series.
#include "ephem/elp_mpp02.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ephem/elp_mpp02_terms.h"
#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"

namespace {

constexpr double arcsec_to_rad = deg_to_rad / arcsec_per_degree;
// One turn, 2 pi rounded to double.
constexpr double turn_rad = 6.283185307179586;

// Precession in longitude from the departure point of J2000 to the mean
// equinox of date, arcseconds per Julian century^i: Chapront and Francou
// (2003), 5029.0966"/cy with the correction -0.29965" fitted to DE405.
constexpr double precession_arcsec[] = {0.0, 5029.0966 - 0.29965, 1.1120, 0.000077, -0.00002353};
// The ecliptic of date relative to that of J2000 (Laskar 1986, as the
// authors give them): P = sin(pi/2) sin(Pi), Q = sin(pi/2) cos(Pi), in
// ascending powers of T.
constexpr double p_coefficients[] = {0.0, 0.10180391e-4, 0.47020439e-6, -0.5417367e-9,
                                     -0.2507948e-11, 0.463486e-14};
constexpr double q_coefficients[] = {0.0, -0.113469002e-3, 0.12372674e-6, 0.12654170e-8,
                                     -0.1371808e-11, -0.320334e-14};

constexpr std::size_t series_count = 3;
constexpr std::size_t power_count = 4;

constexpr bool groups_in_order() {
    std::size_t i = 0;
    for (std::size_t s = 0; s < series_count; ++s) {
        for (std::size_t k = 0; k < power_count; ++k, ++i) {
            const ElpMpp02Group& g = elp_mpp02_groups[i];
            if (static_cast<std::size_t>(g.series) != s || g.power != k) return false;
        }
    }
    return true;
}
static_assert(groups_in_order(), "one group per series and power, series first");

constexpr std::size_t counted_terms() {
    std::size_t n = 0;
    for (const ElpMpp02Group& g : elp_mpp02_groups) n += g.count;
    return n;
}
static_assert(counted_terms() == std::size(elp_mpp02_terms));

// The three series at t: longitude V - W1 and latitude U in arcseconds,
// distance in km. Within a group the terms are added from the last (the
// smallest) to the first.
struct SeriesSums {
    double value[series_count];
};

SeriesSums sum_series(double t) {
    double by_power[series_count][power_count] = {};
    std::size_t end = 0;
    for (const ElpMpp02Group& g : elp_mpp02_groups) {
        const std::size_t first = end;
        end += g.count;
        double sum = 0.0;
        for (std::size_t i = end; i > first; --i) {
            const ElpMpp02Term& term = elp_mpp02_terms[i - 1];
            sum += term.amplitude * std::sin(polynomial(term.phase_rad, t));
        }
        by_power[static_cast<std::size_t>(g.series)][g.power] = sum;
    }
    SeriesSums out{};
    for (std::size_t s = 0; s < series_count; ++s) out.value[s] = polynomial(by_power[s], t);
    return out;
}

constexpr std::size_t longitude = static_cast<std::size_t>(ElpMpp02Series::longitude);
constexpr std::size_t latitude = static_cast<std::size_t>(ElpMpp02Series::latitude);
constexpr std::size_t distance = static_cast<std::size_t>(ElpMpp02Series::distance);

// x reduced to [0, 2 pi), radians.
double reduced_to_turn(double x_rad) {
    const double r = std::fmod(x_rad, turn_rad);
    return r < 0.0 ? r + turn_rad : r;
}

}  // namespace

ElpMpp02Place elp_mpp02_of_date(double t) {
    const SeriesSums s = sum_series(t);
    // V reduced to one turn before the precession is added and the angle
    // converted to degrees: W1 reaches 250,000 rad at -1000, where an ulp is
    // 6e-6", and the conversion of the unreduced angle would cost more.
    const double v_rad =
        reduced_to_turn(polynomial(elp_mpp02_w1_rad, t) + s.value[longitude] * arcsec_to_rad);
    const double lon_rad = reduced_to_turn(v_rad + polynomial(precession_arcsec, t) * arcsec_to_rad);
    return ElpMpp02Place{normalize_degrees(lon_rad * rad_to_deg, 360.0),
                         s.value[latitude] / arcsec_per_degree, s.value[distance]};
}

ElpMpp02Rectangular elp_mpp02_j2000_ecliptic(double t) {
    const SeriesSums s = sum_series(t);
    const double v_rad = polynomial(elp_mpp02_w1_rad, t) + s.value[longitude] * arcsec_to_rad;
    const double u_rad = s.value[latitude] * arcsec_to_rad;
    const double r_km = s.value[distance];
    const double x = r_km * std::cos(v_rad) * std::cos(u_rad);
    const double y = r_km * std::sin(v_rad) * std::cos(u_rad);
    const double z = r_km * std::sin(u_rad);
    const double p = polynomial(p_coefficients, t);
    const double q = polynomial(q_coefficients, t);
    const double root = std::sqrt(1.0 - p * p - q * q);
    return ElpMpp02Rectangular{
        (1.0 - 2.0 * p * p) * x + 2.0 * p * q * y + 2.0 * p * root * z,
        2.0 * p * q * x + (1.0 - 2.0 * q * q) * y - 2.0 * q * root * z,
        -2.0 * p * root * x + 2.0 * q * root * y + (1.0 - 2.0 * p * p - 2.0 * q * q) * z};
}
