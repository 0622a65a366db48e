// The standard epoch J2000.0 (2000 January 1.5 TD) and the time arguments
// counted from it by the modern ephemerides (Meeus, Astronomical Algorithms,
// 2nd ed., eq. 22.1 and 32.1) and by the modern Delta T (the Julian epoch).
#pragma once

#include "time/time_units.h"

// J2000.0 as a Julian Day.
inline constexpr double j2000_jd = 2451545.0;
// Days in a Julian year and in a Julian millennium.
inline constexpr double days_per_julian_year = 365.25;
inline constexpr double days_per_julian_millennium = 365250.0;

// T, Julian centuries of 36525 days since J2000.0: (jde - 2451545.0) / 36525.
// jde: Julian Day in dynamical time. Negative before 2000.
inline double centuries_since_j2000(double jde) {
    return (jde - j2000_jd) / days_per_julian_century;
}

// tau, Julian millennia of 365250 days since J2000.0, the time argument of
// VSOP87. jde: Julian Day in dynamical time.
inline double millennia_since_j2000(double jde) {
    return (jde - j2000_jd) / days_per_julian_millennium;
}

// The Julian epoch of jd as a decimal year, 2000.0 + (jd - 2451545.0) / 365.25:
// the year argument of the modern Delta T. Far from 2000 it differs from the
// fraction of the year of a Gregorian date by up to a few weeks, which Delta T,
// a slowly varying quantity, does not feel.
inline double julian_epoch_year(double jd) {
    return 2000.0 + (jd - j2000_jd) / days_per_julian_year;
}
