// Degree and radian conversion, Horner evaluation and reduction to one turn.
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

double remainder_of_turn(double x) {
    constexpr double turn = 360.0;
    // Beyond 2^49 (far beyond any angle of the canon) and for infinities
    // and NaN, the library's remainder.
    constexpr double fast_limit = 562949953421312.0;  // 2^49
    if (!(std::fabs(x) < fast_limit)) return std::fmod(x, turn);
    // x = 360 n + r exactly, n = trunc(x / 360). With |x| < 2^49 the product
    // q * 360 is an integer below 2^53 and exact, and x - q * 360 is a
    // multiple of x's last place no larger than x: exact. Where the quotient
    // rounded across an integer, q is one off, the difference is tiny (and
    // exact) and one turn added or taken back gives the remainder, again
    // exactly. fmod's result has the sign of x, a zero one included.
    const double q = std::trunc(x / turn);
    double r = x - q * turn;
    if (x >= 0.0) {
        if (r < 0.0) r = r + turn;
        else if (r >= turn) r = r - turn;
    } else {
        if (r > 0.0) r = r - turn;
        else if (r <= -turn) r = r + turn;
    }
    if (r == 0.0) return std::copysign(0.0, x);
    return r;
}

double normalize_degrees(double angle, double period) {
    const double r = period == 360.0 ? remainder_of_turn(angle) : std::fmod(angle, period);
    if (r < 0.0) return r + std::fabs(period);
    return r;
}

double unwrapped_near(double x, double reference) {
    constexpr double half_turn = 180.0;
    return reference + (normalize_degrees(x - reference + half_turn, 360.0) - half_turn);
}
