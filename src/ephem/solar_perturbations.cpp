// The perturbations of the Sun's longitude and distance by Venus, Jupiter
// and the Moon.
#include "ephem/solar_perturbations.h"

#include <cmath>
#include <iterator>

#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"

namespace {

struct SolarCorrections {
    double longitude_deg;  // delta-lambda
    double radius_au;      // delta-R
};

SolarCorrections compute_corrections(double jde) {
    // Arguments of the periodic terms, degrees, in ascending powers of T:
    // A and B for Venus, C for Jupiter, D for the Moon, E the long-period
    // term; H enters the distance alone.
    static constexpr double arg_a[] = {153.23, 22518.7541};
    static constexpr double arg_b[] = {216.57, 45037.5083};
    static constexpr double arg_c[] = {312.69, 32964.3577};
    static constexpr double arg_d[] = {350.74, 445267.1142, -0.00144};
    static constexpr double arg_e[] = {231.19, 20.2};
    static constexpr double arg_h[] = {353.4, 65928.7155};
    // Linear in T, but D quadratic.
    static_assert(std::size(arg_a) == 2 && std::size(arg_b) == 2 &&
                  std::size(arg_c) == 2 && std::size(arg_d) == 3 &&
                  std::size(arg_e) == 2 && std::size(arg_h) == 2);

    const double t = centuries_since_1900(jde);
    const double a_rad = polynomial(arg_a, t) * deg_to_rad;
    const double b_rad = polynomial(arg_b, t) * deg_to_rad;
    const double c_rad = polynomial(arg_c, t) * deg_to_rad;
    const double d_rad = polynomial(arg_d, t) * deg_to_rad;
    const double e_rad = polynomial(arg_e, t) * deg_to_rad;
    const double h_rad = polynomial(arg_h, t) * deg_to_rad;

    SolarCorrections k{};
    k.longitude_deg = 0.00134 * std::cos(a_rad) + 0.00154 * std::cos(b_rad) +
                      0.002 * std::cos(c_rad) + 0.00179 * std::sin(d_rad) +
                      0.00178 * std::sin(e_rad);
    k.radius_au = 5.43e-06 * std::sin(a_rad) + 1.575e-05 * std::sin(b_rad) +
                  1.627e-05 * std::sin(c_rad) + 3.076e-05 * std::cos(d_rad) +
                  9.27e-06 * std::sin(h_rad);
    return k;
}

}  // namespace

SunPosition solar_perturbations(SunPosition sun, double jde) {
    const SolarCorrections k = compute_corrections(jde);
    sun.longitude = sun.longitude + k.longitude_deg;
    sun.radius_vector = sun.radius_vector + k.radius_au;
    return sun;
}
