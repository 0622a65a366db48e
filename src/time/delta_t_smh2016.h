// Delta T = TD - UT of F. R. Stephenson, L. V. Morrison and C. Y. Hohenkerk,
// "Measurement of the Earth's rotation: 720 BC to AD 2015", Proc. R. Soc. A
// 472: 20160404 (2016), with the Addendum 2020 (Morrison, Stephenson,
// Hohenkerk and Zawilski, Proc. R. Soc. A 477: 20200776, 2021): their cubic
// spline from -720 to 2022 (its segments from 2013 on refitted to the IERS
// values through 2022), and outside it their long-term parabola with a
// cosine, offset so that Delta T is continuous at -720 and at 2022. From
// 2022 to 2035 the spline is continued through the IERS's observed values
// of 2023.0, 2024.0 and 2025.0 (69.17 s, 69.20 s, 69.14 s) and turned into
// the long-term form, which it meets at 2035 in value and slope: the
// long-term form alone gives 69.36-69.52 s for 2024-2027, where the Earth
// was observed at about 69.1-69.2 s.
//
// Every function takes jd, a Julian Day (dynamical time, or Universal Time:
// the difference does not matter at this level), read as the Julian epoch
// year 2000.0 + (jd - 2451545.0) / 365.25 (julian_epoch_year, j2000.h).
// Valid for any jd; the long-term form is the authors' extrapolation
// outside -720..2035, and its uncertainty grows as the square of the distance
// from 1825 (delta_t_smh2016_sigma_seconds).
#pragma once

// Delta T in seconds, for a lunar ephemeris with the tidal acceleration the
// authors assume, n-dot = -25.82"/cy^2: as published before 2022 and from
// 2035 on, through the observed values between. Checks (the data's
// publication): -1000: 25347.05 s, -600: 18468.49 s, 1000: 1650.393 s,
// 2000: 63.809 s, 2100: 87.23 s; -720: 20371.848 s; 2022: 69.279 s. From
// 2022.0 to 2023 May within 0.06 s of the IERS monthly values; 2024.0
// 69.20 s, 2025.0 69.14 s, 2026.0 69.10 s, 2027.0 69.12 s, 2030.0 69.42 s,
// 2035.0 70.13 s.
double delta_t_smh2016_seconds(double jd);

// The correction to add for a lunar ephemeris with another tidal acceleration
// n_dot_arcsec_cy2 ("/cy^2): -0.91072 (n-dot + 25.82) u^2 seconds, u = (y -
// 1955) / 100 centuries (the standard form, as used by Espenak and Meeus).
double delta_t_tidal_correction_seconds(double jd, double n_dot_arcsec_cy2);

// The tidal acceleration of the modern model's Moon, "/cy^2: ELP/MPP02
// corrected to the JPL ephemeris DE431 (de431_correction.h), whose secular
// motion it then follows: DE431's n-dot = -25.80"/cy^2 (Folkner et al.
// 2014, IPN Progress Report 42-196, as the Swiss Ephemeris takes it,
// SE_TIDAL_DE431). ELP/MPP02 alone drifts from DE431 by under 1" over
// -1000..4000, far less than a difference of n-dot of 0.04"/cy^2 would
// give (17" at -1000).
inline constexpr double modern_moon_tidal_acceleration = -25.80;

// Delta T for the modern model's Moon: delta_t_smh2016_seconds plus the
// tidal correction for n-dot = -25.80"/cy^2, that is -0.0182 u^2 s
// (-15.91 s at -1000, -1.66 s at 1000, -0.04 s at 2100; it vanishes at
// 1955 with its slope and stays below 0.011 s through the observed years to
// 2027, below the rounding of the observed values). Checks: -1000:
// 25331.15 s, -600: 18456.60 s, 1000: 1648.73 s, 2000: 63.81 s; 2024.0
// 69.19 s, 2025.0 69.13 s, 2026.0 69.09 s, 2027.0 69.11 s: 2024-2027 within
// 0.2 s of the observed level, about 69.2 s (IERS).
double delta_t_smh2016_modern_seconds(double jd);

// The authors' estimated standard error of Delta T, seconds: a step function
// of the year from -2000 to 2500 (e.g. 160 s at -600, 15 s at 1000, 30 s at
// 2300), and 0.74 u^2 s before -2000, 2.2 u^2 s after 2500, u = (y - 1825) /
// 100.
double delta_t_smh2016_sigma_seconds(double jd);
