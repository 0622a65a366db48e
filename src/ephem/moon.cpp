// The Moon's geocentric place from its mean elements and periodic terms.
#include "ephem/moon.h"

#include <cmath>
#include <iterator>

#include "ephem/fundamental_arguments.h"
#include "ephem/lunar_series.h"
#include "ephem/numeric.h"

MoonPosition moon_position(double jde) {
    // Argument of the additive term common to L', M', D and F, degrees, in
    // ascending powers of T.
    static constexpr double additive_argument[] = {346.56, 132.87, -0.0091731};
    static_assert(std::size(additive_argument) == 3);  // quadratic in T
    // Eccentricity factor E of the terms in the Sun's mean anomaly.
    static constexpr double eccentricity_factor[] = {1.0, -0.002495,
                                                     -0.00000752};
    static_assert(std::size(eccentricity_factor) == 3);  // quadratic in T

    const double t = centuries_since_1900(jde);

    double l_prime = normalize_degrees(moon_mean_longitude(jde), 360.0);
    double m = normalize_degrees(sun_mean_anomaly(jde), 360.0);
    double m_prime = normalize_degrees(moon_mean_anomaly(jde), 360.0);
    double d = normalize_degrees(moon_mean_elongation(jde), 360.0);
    double f = normalize_degrees(moon_argument_of_latitude(jde), 360.0);
    const double node = normalize_degrees(moon_ascending_node(jde), 360.0);

    // Periodic corrections to the mean elements, all from the uncorrected
    // values: a long-period term (argument 51.2 + 20.2 T, not reduced), the
    // additive term V and the node's term.
    const double s1 = std::sin((20.2 * t + 51.2) * deg_to_rad);
    const double s_node = std::sin(node * deg_to_rad);
    const double a_deg =
        normalize_degrees(horner(2, t, additive_argument), 360.0);
    const double v = 0.003964 * std::sin(a_deg * deg_to_rad);
    // The second node argument, shared by the correction of F and the
    // latitude factor.
    const double node_2_deg = node + 275.05 - 2.3 * t;

    l_prime = l_prime + (0.000233 * s1 + v + 0.001964 * s_node);
    m = m + (-0.001778 * s1);
    m_prime = m_prime + (0.000817 * s1 + v + 0.002541 * s_node);
    d = d + (0.002011 * s1 + v + 0.001964 * s_node);
    f = f + (v - 0.024691 * s_node -
             0.004328 * std::sin(node_2_deg * deg_to_rad));

    const double e = horner(2, t, eccentricity_factor);
    const double e2 = e * e;

    // Correction factor of the latitude series for the node's terms.
    const double c1 = 0.0004664 * std::cos(node * deg_to_rad);
    const double c2 = 0.0000754 * std::cos(node_2_deg * deg_to_rad);

    MoonPosition moon{};
    moon.latitude = lunar_latitude_series(l_prime, m, m_prime, d, f, e, e2) *
                    ((1.0 - c1) - c2);
    moon.longitude = lunar_longitude_series(l_prime, m, m_prime, d, f, e, e2);
    moon.parallax = lunar_parallax_series(l_prime, m, m_prime, d, f, e, e2);
    return moon;
}
