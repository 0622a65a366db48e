// Mean elements of the Moon and the Sun, degrees, in ascending powers of T
// (Julian centuries from J2000.0, TD), for polynomial() of
// polynomial_array.h: Meeus, Astronomical Algorithms, 2nd ed., eq. 47.1
// (L', the Moon's mean longitude), 47.2 (D, the mean elongation), 47.3 (M,
// the Sun's mean anomaly), 47.4 (M', the Moon's mean anomaly) and 47.5 (F,
// the Moon's argument of latitude). Not reduced to one turn.
#pragma once

inline constexpr double mean_longitude_coefficients[] = {
    218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841.0, -1.0 / 65194000.0};
inline constexpr double mean_elongation_coefficients[] = {
    297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868.0, -1.0 / 113065000.0};
inline constexpr double sun_anomaly_coefficients[] = {
    357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000.0};
inline constexpr double moon_anomaly_coefficients[] = {
    134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699.0, -1.0 / 14712000.0};
inline constexpr double latitude_argument_coefficients[] = {
    93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000.0, 1.0 / 863310000.0};
