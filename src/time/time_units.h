// Units of time and of the Earth's turning shared by the whole system.
#pragma once

inline constexpr double seconds_per_day = 86400.0;
inline constexpr double minutes_per_day = 1440.0;
inline constexpr double hours_per_day = 24.0;
inline constexpr double seconds_per_hour = 3600.0;
// Minutes in an hour, for clock times and offsets in whole minutes.
inline constexpr int minutes_per_hour = 60;
// Days in a Julian century.
inline constexpr double days_per_julian_century = 36525.0;
// An hour of sidereal time, or of right ascension, is 15 degrees.
inline constexpr double degrees_per_hour = 15.0;
// The Earth's turn relative to the stars, degrees per day of Universal Time
// (Meeus, Astronomical Algorithms, eq. 12.4); the equation of the equinoxes
// and the quadratic term change it by far less than a millionth over a day.
inline constexpr double sidereal_rate_deg_per_day = 360.98564736629;
