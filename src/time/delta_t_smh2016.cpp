// The modern model's Delta T: the cubic splines of Stephenson, Morrison and
// Hohenkerk (2016, 2020), continued through the IERS values since 2022.
#include "time/delta_t_smh2016.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "time/j2000.h"

namespace {

// One segment of the cubic spline: for year_from <= y < year_to,
// t = (y - year_from) / (year_to - year_from) and
// Delta T = a0 + a1 t + a2 t^2 + a3 t^3 seconds.
struct SplineSegment {
    double year_from, year_to;
    // The coefficients are seconds over the whole segment, not per year, because t runs from 0 to
    // 1 whatever the segment's length. In the row from 2019 to 2022, a1 = 0.62 is an initial slope
    // of about 0.21 s a year. Moving a boundary therefore means rescaling a1, a2 and a3 too.
    double a0, a1, a2, a3;
};

// Stephenson, Morrison and Hohenkerk 2016, Proc. R. Soc. A 472: 20160404,
// with the Addendum 2020 (Proc. R. Soc. A 477: 20200776): the spline S15.2020,
// the segments from 2013 refitted to the IERS values through 2022.
//   year_from year_to  a0  a1  a2  a3 (seconds)
constexpr SplineSegment spline[] = {
    {-720.0, -100.0, 20371.848, -9999.586, 776.247, 409.16},
    {-100.0, 400.0, 11557.668, -5822.27, 1303.151, -503.433},
    {400.0, 1000.0, 6535.116, -5671.519, -298.291, 1085.087},
    {1000.0, 1150.0, 1650.393, -753.21, 184.811, -25.346},
    {1150.0, 1300.0, 1056.647, -459.628, 108.771, -24.641},
    {1300.0, 1500.0, 681.149, -421.345, 61.953, -29.414},
    {1500.0, 1600.0, 292.343, -192.841, -6.572, 16.197},
    {1600.0, 1650.0, 109.127, -78.697, 10.505, 3.018},
    {1650.0, 1720.0, 43.952, -68.089, 38.333, -2.127},
    {1720.0, 1800.0, 12.068, 2.507, 41.731, -37.939},
    {1800.0, 1810.0, 18.367, -3.481, -1.126, 1.918},
    {1810.0, 1820.0, 15.678, 0.021, 4.629, -3.812},
    {1820.0, 1830.0, 16.516, -2.157, -6.806, 3.25},
    {1830.0, 1840.0, 10.804, -6.018, 2.944, -0.096},
    {1840.0, 1850.0, 7.634, -0.416, 2.658, -0.539},
    {1850.0, 1855.0, 9.338, 1.642, 0.261, -0.883},
    {1855.0, 1860.0, 10.357, -0.486, -2.389, 1.558},
    {1860.0, 1865.0, 9.04, -0.591, 2.284, -2.477},
    {1865.0, 1870.0, 8.255, -3.456, -5.148, 2.72},
    {1870.0, 1875.0, 2.371, -5.593, 3.011, -0.914},
    {1875.0, 1880.0, -1.126, -2.314, 0.269, -0.039},
    {1880.0, 1885.0, -3.21, -1.893, 0.152, 0.563},
    {1885.0, 1890.0, -4.388, 0.101, 1.842, -1.438},
    {1890.0, 1895.0, -3.884, -0.531, -2.474, 1.871},
    {1895.0, 1900.0, -5.017, 0.134, 3.138, -0.232},
    {1900.0, 1905.0, -1.977, 5.715, 2.443, -1.257},
    {1905.0, 1910.0, 4.923, 6.828, -1.329, 0.72},
    {1910.0, 1915.0, 11.142, 6.33, 0.831, -0.825},
    {1915.0, 1920.0, 17.479, 5.518, -1.643, 0.262},
    {1920.0, 1925.0, 21.617, 3.02, -0.856, 0.008},
    {1925.0, 1930.0, 23.789, 1.333, -0.831, 0.127},
    {1930.0, 1935.0, 24.418, 0.052, -0.449, 0.142},
    {1935.0, 1940.0, 24.164, -0.419, -0.022, 0.702},
    {1940.0, 1945.0, 24.426, 1.645, 2.086, -1.106},
    {1945.0, 1950.0, 27.05, 2.499, -1.232, 0.614},
    {1950.0, 1953.0, 28.932, 1.127, 0.22, -0.277},
    {1953.0, 1956.0, 30.002, 0.737, -0.61, 0.631},
    {1956.0, 1959.0, 30.76, 1.409, 1.282, -0.799},
    {1959.0, 1962.0, 32.652, 1.577, -1.115, 0.507},
    {1962.0, 1965.0, 33.621, 0.868, 0.406, 0.199},
    {1965.0, 1968.0, 35.093, 2.275, 1.002, -0.414},
    {1968.0, 1971.0, 37.956, 3.035, -0.242, 0.202},
    {1971.0, 1974.0, 40.951, 3.157, 0.364, -0.229},
    {1974.0, 1977.0, 44.244, 3.199, -0.323, 0.172},
    {1977.0, 1980.0, 47.291, 3.069, 0.193, -0.192},
    {1980.0, 1983.0, 50.361, 2.878, -0.384, 0.081},
    {1983.0, 1986.0, 52.936, 2.354, -0.14, -0.165},
    {1986.0, 1989.0, 54.984, 1.577, -0.637, 0.448},
    {1989.0, 1992.0, 56.373, 1.648, 0.708, -0.276},
    {1992.0, 1995.0, 58.453, 2.235, -0.121, 0.11},
    {1995.0, 1998.0, 60.678, 2.324, 0.21, -0.313},
    {1998.0, 2001.0, 62.898, 1.804, -0.729, 0.109},
    {2001.0, 2004.0, 64.083, 0.674, -0.402, 0.199},
    {2004.0, 2007.0, 64.553, 0.466, 0.194, -0.017},
    {2007.0, 2010.0, 65.197, 0.804, 0.144, -0.084},
    {2010.0, 2013.0, 66.061, 0.839, -0.109, 0.128},
    {2013.0, 2016.0, 66.919, 1.005, 0.275, -0.071},
    {2016.0, 2019.0, 68.128, 1.341, 0.061, -0.281},
    {2019.0, 2022.0, 69.248, 0.62, -0.782, 0.193},
};
// The array takes its size from its rows, so without this count a row lost or doubled in an edit
// could go unnoticed.
static_assert(std::size(spline) == 59);

// Checks at compile time that a segment begins exactly where its predecessor ends. Across a gap,
// the lookup in delta_t_of_year would take the earlier segment for a year past its year_to, and t
// would exceed 1. Only the years are compared, not the Delta T values on the two sides of a
// boundary.
constexpr bool segments_abut() {
    for (std::size_t k = 1; k < std::size(spline); ++k) {
        if (spline[k].year_from != spline[k - 1].year_to) return false;
    }
    return true;
}
static_assert(segments_abut());

constexpr double spline_first_year = spline[0].year_from;                 // -720
// An exclusive end: 2022.0 itself already takes the long-term form.
constexpr double spline_end_year = spline[std::size(spline) - 1].year_to;  // 2022

// The spline continued past 2022.0 through the values the IERS observed
// since (Delta T = 32.184 s + (TAI - UTC) - (UT1 - UTC), from the IERS Rapid
// Service's UT1 - UTC, Bulletin A, at the start of each year, rounded to
// 0.01 s: 2023.0 69.17 s, 2024.0 69.20 s, 2025.0 69.14 s) and on to the
// long-term form at 2035.0: one cubic spline, continuous with its first and
// second derivatives at 2023, 2024 and 2025, clamped to the published
// spline's value and slope at 2022.0 (69.279 s, -0.1217 s/yr) and to the
// long-term form's at 2035.0 (70.1305 s, +0.0949 s/yr). Without it the
// long-term form, which joins the spline at 2022 in value only and rises
// there at +0.04 s/yr while the Earth's rotation was speeding up, gives
// 69.36 s at 2024.0 and 69.52 s at 2027.0. Ten years of turning keep the
// curve within a few tenths of a second of the observed level before 2030.
// Computed by tools/delta_t_observed_spline.py.
//   year_from year_to  a0  a1  a2  a3 (seconds)
constexpr SplineSegment observed_spline[] = {
    {2022.0, 2023.0, 69.27900000000001, -0.1216666666666667, -0.053964019508440826, 0.06663068617509865},
    {2023.0, 2024.0, 69.17, -0.029702647158252375, 0.14592803901685517, -0.08622539185860165},
    {2024.0, 2025.0, 69.2, 0.0034772552996530075, -0.11274813655894977, 0.04927088125929449},
    {2025.0, 2035.0, 69.14, -0.7420637404036307, 3.506450721893372, -1.7738849020596967},
};
static_assert(std::size(observed_spline) == 4);
static_assert(observed_spline[0].year_from == spline_end_year);

constexpr bool observed_segments_abut() {
    for (std::size_t k = 1; k < std::size(observed_spline); ++k) {
        if (observed_spline[k].year_from != observed_spline[k - 1].year_to) return false;
    }
    return true;
}
static_assert(observed_segments_abut());

// From here on, the long-term form.
constexpr double observed_end_year =
    observed_spline[std::size(observed_spline) - 1].year_to;  // 2035

// The authors' long-term form, u = (y - 1825) / 100:
// 31.4115 u^2 + 284.8435805251424 cos(0.4487989505128276 (u + 0.75)) + c,
// with c chosen to join the spline at its ends, -720 and 2022 (the offset
// after is the authors' join at 2022, though the form takes over only at
// 2035, from observed_spline).
constexpr double long_term_epoch_year = 1825.0;
constexpr double long_term_parabola_s = 31.4115;
constexpr double long_term_cosine_amplitude_s = 284.8435805251424;
// Equal to 2 pi / 14, so the cosine repeats after 14 centuries.
constexpr double long_term_cosine_frequency = 0.4487989505128276;  // rad per century
constexpr double long_term_cosine_phase_cy = 0.75;
// At -720, u = -25.45: the parabola gives 20345.31 s and the cosine 25.53 s, and with this offset
// the sum meets a0 of the first segment, 20371.848 s. If that row changes, this value must change
// with it, or Delta T jumps at -720.
constexpr double long_term_offset_before_s = 1.007739546148514;
// At 2022, u = 1.97: 121.905 s + 97.689 s - 150.315 s = 69.279 s, which is a0 + a1 + a2 + a3 of
// the last segment (t = 1). Refitting that segment calls for a new offset.
constexpr double long_term_offset_after_s = -150.3150351029286;

constexpr double years_per_century = 100.0;

double long_term_delta_t(double y, double offset_s) {
    const double u = (y - long_term_epoch_year) / years_per_century;
    return long_term_parabola_s * u * u +
           long_term_cosine_amplitude_s *
               std::cos(long_term_cosine_frequency * (u + long_term_cosine_phase_cy)) +
           offset_s;
}

// The tidal correction -0.91072 (n-dot + 25.82) u^2, u = (y - 1955) / 100.
constexpr double tidal_coefficient_s = -0.91072;
// The spline already implies this value, so a Moon that moves with it gets a correction of zero.
constexpr double assumed_tidal_acceleration = -25.82;  // "/cy^2
constexpr double tidal_epoch_year = 1955.0;

// The authors' standard error of Delta T, seconds: sigma holds from
// year_from to the next row's year_from; the last row holds at 2500 itself.
// Stephenson, Morrison and Hohenkerk 2016, with the Addendum 2020.
struct SigmaStep {
    double year_from;
    double sigma_s;
};
// Rows must stay in ascending order of year_from, since delta_t_smh2016_sigma_seconds finds its
// row by binary search. The steps are of unequal length, so the row cannot be computed from the
// year.
constexpr SigmaStep sigma_steps[] = {
    {-2000.0, 1080.0},
    {-1600.0, 720.0},
    {-900.0, 360.0},
    {-720.0, 180.0},
    {-700.0, 170.0},
    {-600.0, 160.0},
    {-500.0, 150.0},
    {-400.0, 130.0},
    {-300.0, 120.0},
    {-200.0, 110.0},
    {-100.0, 100.0},
    {0.0, 90.0},
    {100.0, 80.0},
    {200.0, 70.0},
    {300.0, 60.0},
    {400.0, 50.0},
    {500.0, 40.0},
    {700.0, 30.0},
    {800.0, 25.0},
    {900.0, 20.0},
    {1000.0, 15.0},
    {1620.0, 20.0},
    {1660.0, 15.0},
    {1670.0, 10.0},
    {1680.0, 5.0},
    {1730.0, 2.0},
    {1770.0, 1.0},
    {1800.0, 0.5},
    {1802.0, 0.4},
    {1805.0, 0.3},
    {1809.0, 0.2},
    {1831.0, 0.1},
    {1870.0, 0.05},
    {2022.0, 0.1},
    {2023.0, 1.0},
    {2030.0, 2.0},
    {2040.0, 4.0},
    {2050.0, 6.0},
    {2100.0, 10.0},
    {2200.0, 20.0},
    {2300.0, 30.0},
    {2400.0, 50.0},
    {2500.0, 100.0},
};
static_assert(std::size(sigma_steps) == 43);

constexpr double sigma_first_year = sigma_steps[0].year_from;                     // -2000
constexpr double sigma_last_year = sigma_steps[std::size(sigma_steps) - 1].year_from;  // 2500
// Beyond the step table, sigma = k u^2 s with u = (y - 1825) / 100.
constexpr double sigma_before_coefficient_s = 0.74;
// Both coefficients nearly continue the table: just after 2500, u = 6.75 gives 100.2 s against 100
// s in the last row, and just before -2000, u = -38.25 gives 1082.7 s against 1080 s.
constexpr double sigma_after_coefficient_s = 2.2;

// The cubic of the last segment of `segments` whose year_from is <= y (y
// not before the first one's year_from).
template <std::size_t n>
double spline_value(const SplineSegment (&segments)[n], double y) {
    const SplineSegment* s =
        std::upper_bound(std::begin(segments), std::end(segments), y,
                         [](double year, const SplineSegment& seg) {
                             return year < seg.year_from;
                         }) -
        1;
    const double t = (y - s->year_from) / (s->year_to - s->year_from);
    return s->a0 + t * (s->a1 + t * (s->a2 + t * s->a3));
}

double delta_t_of_year(double y) {
    if (y < spline_first_year) return long_term_delta_t(y, long_term_offset_before_s);
    if (y < spline_end_year) return spline_value(spline, y);
    if (y < observed_end_year) return spline_value(observed_spline, y);
    return long_term_delta_t(y, long_term_offset_after_s);
}

// The correction is zero at 1955 and has the same sign on both sides of it, as u is squared. With
// n_dot = -25.58 the bracket is 0.24; for the year 1000, u = -9.55 and the result is -19.93 s.
double tidal_correction_of_year(double y, double n_dot) {
    const double u = (y - tidal_epoch_year) / years_per_century;
    return tidal_coefficient_s * (n_dot - assumed_tidal_acceleration) * u * u;
}

}  // namespace

double delta_t_smh2016_seconds(double jd) {
    return delta_t_of_year(julian_epoch_year(jd));
}

// Returns the correction alone, to be added to delta_t_smh2016_seconds. Adding it to
// delta_t_smh2016_elp_seconds would count the tidal term twice.
double delta_t_tidal_correction_seconds(double jd, double n_dot_arcsec_cy2) {
    return tidal_correction_of_year(julian_epoch_year(jd), n_dot_arcsec_cy2);
}

double delta_t_smh2016_modern_seconds(double jd) {
    const double y = julian_epoch_year(jd);
    return delta_t_of_year(y) + tidal_correction_of_year(y, modern_moon_tidal_acceleration);
}

double delta_t_smh2016_sigma_seconds(double jd) {
    const double y = julian_epoch_year(jd);
    const double u = (y - long_term_epoch_year) / years_per_century;
    if (y < sigma_first_year) return sigma_before_coefficient_s * u * u;
    // The comparison is strict, so 2500.0 goes on to the table, where upper_bound returns the end
    // and the step back lands on the last row, 100 s.
    if (y > sigma_last_year) return sigma_after_coefficient_s * u * u;
    const SigmaStep* step =
        std::upper_bound(std::begin(sigma_steps), std::end(sigma_steps), y,
                         [](double year, const SigmaStep& s) {
                             // Nothing is interpolated between rows: 2022.5 gives 0.1 s, and
                             // 2023.0 jumps to 1 s.
                             return year < s.year_from;
                         }) -
        1;
    return step->sigma_s;
}
