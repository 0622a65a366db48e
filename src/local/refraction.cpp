// Atmospheric refraction for a given pressure and temperature.
#include "local/refraction.h"

#include <cmath>

#include "ephem/numeric.h"

namespace {

// Below this true altitude, and from the zenith on, no refraction is given.
constexpr double lowest_altitude_deg = -2.0;
constexpr double zenith_altitude_deg = 90.0;
// Above this altitude the simple tangent formula serves.
constexpr double tangent_formula_above_deg = 15.0;
// The secant iteration for low altitudes evaluates the refraction this
// many times and returns the last value.
constexpr int low_altitude_evaluations = 4;

// Refraction in degrees for the apparent altitude y (degrees): Bennett's
// formula z = cot(y + 7.31 / (y + 4.4)), the refraction in arcminutes at
// 1010 mb and 10 degrees C, with factors for other pressures and
// temperatures.
double refraction_at_apparent(double y, double pressure_factor,
                              double temperature_factor) {
    const double z = 1.0 / std::tan((y + 7.31 / (y + 4.4)) * deg_to_rad);
    return pressure_factor * z / ((z + 39.0) * temperature_factor + 60.0);
}

}  // namespace

double refraction_deg(double altitude_deg, double pressure_mbar, double temperature_celsius) {
    if (altitude_deg < lowest_altitude_deg || altitude_deg >= zenith_altitude_deg) {
        return 0.0;
    }
    if (altitude_deg > tangent_formula_above_deg) {
        return 0.00452 * pressure_mbar /
               ((273.0 + temperature_celsius) * std::tan(altitude_deg * deg_to_rad));
    }

    // The low-altitude formula takes the apparent altitude y, which itself
    // is altitude + R(y): solve y = altitude + R(y) by the secant method.
    const double pressure_factor = (pressure_mbar - 80.0) / 930.0;
    const double temperature_factor = 0.0048 * (temperature_celsius - 10.0);
    double y = altitude_deg;
    double y_prev = altitude_deg;
    double r_prev = 0.0;
    for (int pass = 1;; ++pass) {
        const double r = refraction_at_apparent(y, pressure_factor, temperature_factor);
        if (pass == low_altitude_evaluations) {
            return r;
        }
        const double dy = y - y_prev;
        const double slope_gap = (r - r_prev) - dy;
        double y_next = 0.0;
        if (dy != 0.0 && slope_gap != 0.0) {
            // Secant step on altitude + R(y) - y.
            y_next = y - dy * (altitude_deg + r - y) / slope_gap;
        } else {
            // The first pass, or a flat step: plain substitution.
            y_next = altitude_deg + r;
        }
        y_prev = y;
        r_prev = r;
        y = y_next;
    }
}
