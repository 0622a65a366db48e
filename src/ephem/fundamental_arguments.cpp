// The mean elements of the Sun and the Moon as secular polynomials.
#include "ephem/fundamental_arguments.h"

#include <iterator>

#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"

namespace {

// The secular polynomial `coefficients` (ascending powers of T) at the Julian
// Day jde, T in Julian centuries from 1900.
template <std::size_t N>
double secular_value(double jde, const double (&coefficients)[N]) {
    return polynomial(coefficients, centuries_since_1900(jde));
}

}  // namespace

double mean_obliquity(double jde) {
    static constexpr double coefficients[] = {23.452294, -0.0130125,
                                              -0.00000164, 0.000000503};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double sun_mean_longitude(double jde) {
    static constexpr double coefficients[] = {279.69668, 36000.76892,
                                              0.0003025};
    static_assert(std::size(coefficients) == 3);  // quadratic in T
    return secular_value(jde, coefficients);
}

double moon_mean_longitude(double jde) {
    static constexpr double coefficients[] = {270.434164, 481267.8831,
                                              -0.001133, 0.0000019};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double sun_mean_anomaly(double jde) {
    static constexpr double coefficients[] = {358.475833, 35999.04975,
                                              -0.00015, -0.0000033};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double moon_mean_anomaly(double jde) {
    static constexpr double coefficients[] = {296.104608, 477198.8491,
                                              0.009192, 0.0000144};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double moon_mean_elongation(double jde) {
    static constexpr double coefficients[] = {350.737486, 445267.1142,
                                              -0.001436, 0.0000019};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double moon_argument_of_latitude(double jde) {
    static constexpr double coefficients[] = {11.250889, 483202.0251,
                                              -0.003211, -0.0000003};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double moon_ascending_node(double jde) {
    static constexpr double coefficients[] = {259.183275, -1934.142,
                                              0.002078, 0.0000022};
    static_assert(std::size(coefficients) == 4);  // cubic in T
    return secular_value(jde, coefficients);
}

double earth_orbit_eccentricity(double jde) {
    static constexpr double coefficients[] = {0.01675104, -0.0000418,
                                              -0.000000126};
    static_assert(std::size(coefficients) == 3);  // quadratic in T
    return secular_value(jde, coefficients);
}
