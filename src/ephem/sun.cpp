// The Sun's geocentric place from its mean elements and the equation of the
// centre.
#include "ephem/sun.h"

#include <cmath>
#include <iterator>

#include "ephem/fundamental_arguments.h"
#include "ephem/numeric.h"

namespace {

// Semi-major axis of the Earth's orbit, astronomical units.
constexpr double earth_semi_major_axis_au = 1.0000002;

}  // namespace

SunPosition sun_position(double jde) {
    // Amplitudes of the first two harmonics of the equation of the centre,
    // degrees, in ascending powers of T.
    static constexpr double first_harmonic[] = {1.91946, -0.004789, -1.4e-05};
    static_assert(std::size(first_harmonic) == 3);  // quadratic in T
    static constexpr double second_harmonic[] = {0.020094, -0.0001};
    static_assert(std::size(second_harmonic) == 2);  // linear in T
    // Amplitude of the third harmonic, degrees.
    constexpr double third_harmonic = 0.000293;

    const double t = centuries_since_1900(jde);
    const double l = normalize_degrees(sun_mean_longitude(jde), 360.0);
    const double m = normalize_degrees(sun_mean_anomaly(jde), 360.0);
    const double e = earth_orbit_eccentricity(jde);

    // Equation of the centre, degrees.
    const double c = horner(2, t, first_harmonic) * std::sin(m * deg_to_rad) +
                     horner(1, t, second_harmonic) *
                         std::sin(2.0 * m * deg_to_rad) +
                     third_harmonic * std::sin(3.0 * m * deg_to_rad);
    const double true_anomaly = m + c;

    SunPosition sun{};
    sun.latitude = 0.0;
    sun.longitude = normalize_degrees(l + c, 360.0);
    sun.radius_vector = earth_semi_major_axis_au * (1.0 - e * e) /
                        (1.0 + e * std::cos(true_anomaly * deg_to_rad));
    return sun;
}
