// Nutation in longitude and in obliquity, and the obliquity of the ecliptic:
// Jean Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 22.
//
// The nutation is the chapter's short series in the longitude of the Moon's
// ascending node Omega and the mean longitudes L of the Sun and L' of the
// Moon, good to 0.5" in delta psi and 0.1" in delta epsilon against the IAU
// 1980 theory (Meeus). The mean obliquity is equation 22.2 (the IAU's,
// Lieske et al. 1977), whose error Meeus gives as 1" over 2000 years and 10"
// over 4000 years from J2000.0. Valid for any instant; these accuracies hold
// within those spans.
#pragma once

struct Nutation {
    double longitude;        // delta psi, nutation in longitude, degrees
    double obliquity;        // delta epsilon, nutation in obliquity, degrees
    double mean_obliquity;   // epsilon_0 of equation 22.2, degrees
    double true_obliquity;   // epsilon = epsilon_0 + delta epsilon, degrees
};

// Mean obliquity of the ecliptic epsilon_0 (equation 22.2), degrees. jde:
// Julian Day in dynamical time. Example 22.a (JDE 2446895.5): 23 26' 27.407".
double iau_mean_obliquity(double jde);

// Nutation and the obliquities at jde, a Julian Day in dynamical time. Pure.
// Example 22.a (the full series): delta psi = -3.788", delta epsilon =
// +9.443", epsilon = 23 26' 36.850"; the short series is within the accuracy
// above of these.
Nutation nutation(double jde);
