#include "ephem/numeric.h"

#include <cmath>

double horner(std::int16_t degree, double x, const double* coefficients) {
    if (degree < 0) return 0.0;
    double acc = coefficients[degree];
    for (int i = degree - 1; i >= 0; --i) {
        acc = acc * x + coefficients[i];
    }
    return acc;
}

double centuries_since_1900(double jd) {
    return (jd - epoch_1900_jd) / days_per_julian_century;
}

double normalize_degrees(double angle, double period) {
    const double r = std::fmod(angle, period);
    if (r < 0.0) return r + std::fabs(period);
    return r;
}
