// Solar eclipse candidates of one lunation from Meeus's new-moon series.
#include "eclipse/eclipse_candidate.h"

#include <cmath>
#include <iterator>

#include "ephem/numeric.h"

namespace {

double lunation_centuries(double k) { return k / lunations_per_century; }

}  // namespace

double mean_phase_time(std::int32_t k) {
    // Mean new moon of lunation k (Meeus): JDE = 2415020.75933
    // + 29.53058868 k + T^2 (0.0001178 - 1.55e-07 T) + 0.00033 sin A,
    // with A = 166.56 + 132.87 T - 0.009173 T^2 degrees, not reduced.
    static constexpr double t2_factor[] = {0.0001178, -1.55e-07};
    static constexpr double a_deg[] = {166.56, 132.87, -0.009173};
    static_assert(std::size(t2_factor) == 2);
    static_assert(std::size(a_deg) == 3);

    const double k_lunations = k;
    const double t = lunation_centuries(k_lunations);
    const double a = horner(2, t, a_deg);
    return 2415020.75933 + 29.53058868 * k_lunations +
           t * t * horner(1, t, t2_factor) + 0.00033 * std::sin(a * deg_to_rad);
}

// The three polynomials are written as the formulae stand, constant and k
// term first, then T^2 times a bracket in T. The bracket alone is a
// polynomial in T (Horner of degree 1 gives the same rounding as the
// formula); the k and T terms are not one polynomial in one variable.

double lunation_sun_anomaly(double k_lunations) {
    // M = 359.2242 + 29.10535608 k - T^2 (3.33e-05 + 3.47e-06 T)
    static constexpr double t2_factor[] = {3.33e-05, 3.47e-06};
    static_assert(std::size(t2_factor) == 2);
    const double t = lunation_centuries(k_lunations);
    return 359.2242 + 29.10535608 * k_lunations -
           t * t * horner(1, t, t2_factor);
}

double lunation_moon_anomaly(double k_lunations) {
    // M' = 306.0253 + 385.81691806 k + T^2 (0.0107306 + 1.236e-05 T)
    static constexpr double t2_factor[] = {0.0107306, 1.236e-05};
    static_assert(std::size(t2_factor) == 2);
    const double t = lunation_centuries(k_lunations);
    return 306.0253 + 385.81691806 * k_lunations +
           t * t * horner(1, t, t2_factor);
}

double lunation_latitude_argument(double k_lunations) {
    // F = 21.2964 + 390.67050646 k - T^2 (0.0016528 + 2.39e-06 T)
    static constexpr double t2_factor[] = {0.0016528, 2.39e-06};
    static_assert(std::size(t2_factor) == 2);
    const double t = lunation_centuries(k_lunations);
    return 21.2964 + 390.67050646 * k_lunations -
           t * t * horner(1, t, t2_factor);
}

bool find_eclipse_candidate(std::int32_t k, EclipseCandidate& candidate) {
    const double k_lunations = k;
    const double mean = mean_phase_time(k);
    const double t = lunation_centuries(k_lunations);
    const double f = normalize_degrees(lunation_latitude_argument(k_lunations), 360.0);

    candidate.greatest_time = mean;
    // The node test comes first: most lunations stop after one polynomial
    // and one sine.
    if (std::fabs(std::sin(f * deg_to_rad)) > eclipse_limit_sin_f) {
        return false;
    }

    const double m = normalize_degrees(lunation_sun_anomaly(k_lunations), 360.0);
    const double m_prime = normalize_degrees(lunation_moon_anomaly(k_lunations), 360.0);

    // Greatest eclipse for the Earth as a whole: the mean new moon plus
    // Meeus's seven periodic terms for calculators, added one at a time in
    // the published order. The first coefficient is a polynomial in T.
    static constexpr double sin_m_coefficient[] = {0.1734, -0.000393};
    static_assert(std::size(sin_m_coefficient) == 2);
    double g = mean;
    g = g + horner(1, t, sin_m_coefficient) * std::sin(m * deg_to_rad);
    g = g + 0.0021 * std::sin(2.0 * m * deg_to_rad);
    g = g - 0.4068 * std::sin(m_prime * deg_to_rad);
    g = g + 0.0161 * std::sin(2.0 * m_prime * deg_to_rad);
    g = g - 0.0104 * std::sin(2.0 * f * deg_to_rad);
    g = g - 0.0051 * std::sin((m + m_prime) * deg_to_rad);
    g = g - 0.0074 * std::sin((m - m_prime) * deg_to_rad);
    candidate.greatest_time = g;
    return true;
}
