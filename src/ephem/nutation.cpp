// Nutation in longitude and obliquity and the obliquity of the ecliptic.
#include "ephem/nutation.h"

#include <cmath>
#include <cstddef>

#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"
#include "time/j2000.h"

namespace {

// Meeus, Astronomical Algorithms, 2nd ed., ch. 22; T in Julian centuries
// from J2000.0 (TD), ascending powers.
// Mean obliquity, eq. 22.2, in arcseconds: 23 26' 21.448" - 46.8150" T
// - 0.00059" T^2 + 0.001813" T^3.
constexpr double mean_obliquity_arcsec_coefficients[] = {
    (23.0 * 60.0 + 26.0) * 60.0 + 21.448, -46.8150, -0.00059, 0.001813};
// Longitude of the Moon's mean ascending node Omega, degrees.
constexpr double node_coefficients[] = {125.04452, -1934.136261, 0.0020708,
                                        1.0 / 450000.0};
// Mean longitudes of the Sun L and of the Moon L' of the short series,
// degrees.
constexpr double sun_longitude_coefficients[] = {280.4665, 36000.7698};
constexpr double moon_longitude_coefficients[] = {218.3165, 481267.8813};

// The short series, arcseconds:
//   delta psi = -17.20 sin Omega - 1.32 sin 2L - 0.23 sin 2L' + 0.21 sin 2 Omega
//   delta eps =  +9.20 cos Omega + 0.57 cos 2L + 0.10 cos 2L' - 0.09 cos 2 Omega
struct NutationTerm {
    double psi_sine_arcsec;
    double epsilon_cosine_arcsec;
};
constexpr NutationTerm node_term{-17.20, 9.20};
constexpr NutationTerm twice_sun_term{-1.32, 0.57};
constexpr NutationTerm twice_moon_term{-0.23, 0.10};
constexpr NutationTerm twice_node_term{0.21, -0.09};

double radians_of(double angle_deg) {
    return normalize_degrees(angle_deg, 360.0) * deg_to_rad;
}

}  // namespace

double iau_mean_obliquity(double jde) {
    return polynomial(mean_obliquity_arcsec_coefficients, centuries_since_j2000(jde)) /
           arcsec_per_degree;
}

Nutation nutation(double jde) {
    const double t = centuries_since_j2000(jde);
    const double omega = radians_of(polynomial(node_coefficients, t));
    const double two_l = 2.0 * radians_of(polynomial(sun_longitude_coefficients, t));
    const double two_l_prime =
        2.0 * radians_of(polynomial(moon_longitude_coefficients, t));
    const double two_omega = 2.0 * omega;

    const double psi_arcsec = node_term.psi_sine_arcsec * std::sin(omega) +
                              twice_sun_term.psi_sine_arcsec * std::sin(two_l) +
                              twice_moon_term.psi_sine_arcsec * std::sin(two_l_prime) +
                              twice_node_term.psi_sine_arcsec * std::sin(two_omega);
    const double epsilon_arcsec =
        node_term.epsilon_cosine_arcsec * std::cos(omega) +
        twice_sun_term.epsilon_cosine_arcsec * std::cos(two_l) +
        twice_moon_term.epsilon_cosine_arcsec * std::cos(two_l_prime) +
        twice_node_term.epsilon_cosine_arcsec * std::cos(two_omega);

    Nutation n{};
    n.longitude = psi_arcsec / arcsec_per_degree;
    n.obliquity = epsilon_arcsec / arcsec_per_degree;
    n.mean_obliquity = iau_mean_obliquity(jde);
    n.true_obliquity = n.mean_obliquity + n.obliquity;
    return n;
}
