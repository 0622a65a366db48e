// Numeric and angle helpers shared by every ephemeris routine: the one
// degree/radian pair, Horner evaluation of the secular polynomials, the time
// argument T of the mean elements, and reduction of an angle to one turn.
#pragma once

#include <cstdint>

#include "time/time_units.h"

// Degrees to radians and radians to degrees. These exact literals are part of
// the canon's arithmetic: replacing them by pi/180 changes printed digits.
inline constexpr double deg_to_rad = 0.01745329251994329;
inline constexpr double rad_to_deg = 57.29577951308223;

// Subdivisions of the degree.
inline constexpr double arcmin_per_degree = 60.0;
inline constexpr double arcsec_per_arcmin = 60.0;
inline constexpr double arcsec_per_degree = 3600.0;

// Epoch of the mean elements, 1900 January 0.5, as a Julian Day.
inline constexpr double epoch_1900_jd = 2415020.0;

// c[0] + c[1]*x + ... + c[degree]*x^degree by Horner's rule, the accumulator
// rounded to double after every step. coefficients: degree + 1 doubles in
// ascending powers. A negative degree returns 0.0 and reads nothing.
double horner(std::int16_t degree, double x, const double* coefficients);

// T, Julian centuries of 36525 days since 1900 January 0.5 (JD 2415020.0),
// computed as (jd - 2415020.0) / 36525.0. jd: Julian Day (any time scale;
// the callers pass dynamical time). Negative before 1900.
double centuries_since_1900(double jd);

// std::fmod(x, 360.0), bit for bit (the sign of a zero included), without
// the library's general loop: exact for any double.
double remainder_of_turn(double x);

// angle reduced to [0, |period|): fmod, then |period| added to a negative
// remainder. A negative remainder smaller than half an ulp of 360 gives
// 360.0 itself. Every caller passes period 360.0.
double normalize_degrees(double angle, double period);

// x on the same turn as reference, degrees: x - reference brought into
// [-180, 180) and added back to reference.
double unwrapped_near(double x, double reference);
