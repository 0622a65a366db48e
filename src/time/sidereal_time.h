// Local mean sidereal time (no nutation: positions are referred to the mean
// equinox of date).
#pragma once

// Local mean sidereal time in hours, [0, 24). jd_ut: Julian Day in
// Universal Time; longitude_west_deg: degrees, west positive.
double sidereal_time_hours(double jd_ut, double longitude_west_deg);

// The fractional part of x brought into [0, 1).
double unit_fraction(double x);
