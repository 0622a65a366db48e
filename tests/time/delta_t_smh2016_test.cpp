#include "time/delta_t_smh2016.h"

#include <gtest/gtest.h>

namespace {

// Julian Day of the instant read as the Julian epoch year y.
double jd_of_year(double y) { return 2451545.0 + (y - 2000.0) * 365.25; }

struct YearCase {
    const char* name;
    double year;
    double expected_seconds;
    double tolerance_seconds;  // half a unit of the last digit in SMH 2016
};

// The check values of Stephenson, Morrison and Hohenkerk 2016 (SMH 2016,
// "Measurement of the Earth's rotation: 720 BC to AD 2015", Proc. R. Soc. A
// 472: 20160404) with its Addendum 2020, the table alone (n-dot = -25.82"/cy^2): the long-term form
// before -720 and after 2022, the spline between, and its knots (a0 of a
// segment).
TEST(DeltaTSmh2016, PublishedValuesOfTheTableAlone) {
    constexpr YearCase cases[] = {
        {"LongTermBefore", -1000.0, 25347.05, 0.005},
        {"StartOfSpline", -720.0, 20371.848, 0.0005},
        {"FirstSegment", -600.0, 18468.49, 0.005},
        {"KnotAt1000", 1000.0, 1650.393, 0.0005},
        {"KnotAt1600", 1600.0, 109.127, 0.0005},
        {"KnotAt1900", 1900.0, -1.977, 0.0005},
        {"Year2000", 2000.0, 63.809, 0.0005},
        {"KnotAt2016Refit", 2016.0, 68.128, 0.0005},
        {"EndOfSpline", 2022.0, 69.279, 0.0005},
        {"LongTermAfter", 2100.0, 87.23, 0.005},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
}

// The long-term form's offsets join it to the spline: the value just outside
// each end equals the end value (-720: 20371.848 s, 2022: 69.279 s) within
// the slope over the gap (16 s/yr and 0.3 s/yr times 1e-6 yr) and the
// published digits.
TEST(DeltaTSmh2016, ContinuousAtBothEndsOfTheSpline) {
    constexpr double gap_years = 1e-6;
    EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(-720.0 - gap_years)), 20371.848, 0.0005);
    EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(2022.0 - gap_years)), 69.279, 0.0005);
}

// Every knot of the published spline: the end of one segment (a0 + a1 + a2 +
// a3) meets the next (a0) to the table's rounding (five terms of 0.5e-3 s).
// A mistyped coefficient opens a gap here.
TEST(DeltaTSmh2016, ContinuousAtEveryKnot) {
    constexpr double knots[] = {
        -100, 400,  1000, 1150, 1300, 1500, 1600, 1650, 1720, 1800, 1810, 1820,
        1830, 1840, 1850, 1855, 1860, 1865, 1870, 1875, 1880, 1885, 1890, 1895,
        1900, 1905, 1910, 1915, 1920, 1925, 1930, 1935, 1940, 1945, 1950, 1953,
        1956, 1959, 1962, 1965, 1968, 1971, 1974, 1977, 1980, 1983, 1986, 1989,
        1992, 1995, 1998, 2001, 2004, 2007, 2010, 2013, 2016, 2019};
    constexpr double gap_years = 1e-7;  // the slope is at most 16 s/yr
    for (double knot : knots) {
        SCOPED_TRACE(knot);
        const double left = delta_t_smh2016_seconds(jd_of_year(knot - gap_years));
        const double right = delta_t_smh2016_seconds(jd_of_year(knot));
        EXPECT_NEAR(left, right, 0.0025);
    }
}

// Delta T observed by the IERS at the first of January, April, July and
// October (epoch years rounded to the quarter), seconds: 32.184 s + (TAI -
// UTC) - (UT1 - UTC) from the IERS Rapid Service's finals series, as the
// npm package astronomia 4.2.0 holds it (data/deltat.js, with the USNO's
// monthly series), through 2023 May.
struct ObservedDeltaT {
    double year;
    double seconds;
};
constexpr ObservedDeltaT iers_observed[] = {
    {2013.00, 66.9069}, {2013.25, 67.0258}, {2013.50, 67.1266}, {2013.75, 67.1717},
    {2014.00, 67.2810}, {2014.25, 67.3890}, {2014.50, 67.4858}, {2014.75, 67.5353},
    {2015.00, 67.6439}, {2015.25, 67.7591}, {2015.50, 67.8606}, {2015.75, 67.9546},
    {2016.00, 68.1024}, {2016.25, 68.2665}, {2016.50, 68.3964}, {2016.75, 68.4630},
    {2017.00, 68.5927}, {2017.25, 68.7135}, {2017.50, 68.8245}, {2017.75, 68.8689},
    {2018.00, 68.9676}, {2018.25, 69.0499}, {2018.50, 69.1134}, {2018.75, 69.1356},
    {2019.00, 69.2202}, {2019.25, 69.3032}, {2019.50, 69.3582}, {2019.75, 69.3377},
    {2020.00, 69.3612}, {2020.25, 69.4092}, {2020.50, 69.4241}, {2020.75, 69.3575},
    {2021.00, 69.3593}, {2021.25, 69.3582}, {2021.50, 69.3514}, {2021.75, 69.2892},
    {2022.00, 69.2945}, {2022.25, 69.2835}, {2022.50, 69.2554}, {2022.75, 69.1721},
    {2023.00, 69.1698}, {2023.25, 69.1672},
};

// The curve follows the observed values, the authors' refit to 2022 and the
// continuation through the IERS values after it alike: within 0.07 s, the
// refit's own worst miss in 2013-2022 (0.068 s in 2020, the annual wave of
// +-0.03 s and the decade's wiggles that a spline of 3-year segments does
// not follow). The long-term form from 2022 on misses 2023.25 by 0.16 s.
TEST(DeltaTSmh2016, FollowsTheIersObservedValues) {
    constexpr double tolerance_s = 0.07;
    for (const ObservedDeltaT& o : iers_observed) {
        SCOPED_TRACE(o.year);
        EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(o.year)), o.seconds, tolerance_s);
    }
}

// The knots of the continuation: the IERS values at the start of 2023, 2024
// and 2025 (Bulletin A, rounded to 0.01 s), met exactly; and the years
// 2024-2027, where Delta T was observed at about 69.2 s (69.20 s at 2024.0,
// 69.14 s at 2025.0), within 0.2 s of it month by month, for the table and
// for the modern model's Moon (whose tidal correction takes off less than
// 0.011 s there). The long-term form alone gave 69.36-69.58 s.
TEST(DeltaTSmh2016, ObservedLevelIn2024To2027) {
    constexpr ObservedDeltaT knots[] = {{2023.0, 69.17}, {2024.0, 69.20}, {2025.0, 69.14}};
    for (const ObservedDeltaT& k : knots) {
        SCOPED_TRACE(k.year);
        EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(k.year)), k.seconds, 1e-9);
        EXPECT_NEAR(delta_t_smh2016_modern_seconds(jd_of_year(k.year)), k.seconds, 0.02);
    }
    constexpr double observed_level_s = 69.2;
    for (int month = 0; month < 48; ++month) {
        const double year = 2024.0 + month / 12.0;
        SCOPED_TRACE(year);
        EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(year)), observed_level_s, 0.2);
        EXPECT_NEAR(delta_t_smh2016_modern_seconds(jd_of_year(year)), observed_level_s, 0.2);
    }
}

// Where the continuation begins (the published spline's end), at its knots
// and where it hands over to the long-term form (2035), Delta T and its
// slope are continuous: the one-sided slopes over 1e-3 yr agree within
// 1e-3 s/yr (the curvature of 0.2 s/yr^2 at most moves them by 2e-4). The
// long-term form alone jumps from -0.12 to +0.04 s/yr at 2022; a mistyped
// coefficient opens a gap in value or slope.
TEST(DeltaTSmh2016, ValueAndSlopeContinuousThroughTheContinuation) {
    constexpr double joins[] = {2022.0, 2023.0, 2024.0, 2025.0, 2035.0};
    constexpr double step_years = 1e-3;
    const auto at = [](double y) { return delta_t_smh2016_seconds(jd_of_year(y)); };
    for (double join : joins) {
        SCOPED_TRACE(join);
        const double left = at(join - 1e-9);
        const double right = at(join);
        EXPECT_NEAR(left, right, 1e-6);
        const double slope_left = (right - at(join - step_years)) / step_years;
        const double slope_right = (at(join + step_years) - right) / step_years;
        EXPECT_NEAR(slope_left, slope_right, 1e-3);
    }
}

// From 2035 on Delta T is the authors' long-term form as before, with the
// offset of their join at 2022: 31.4115 u^2 + 284.8435805251424
// cos(0.4487989505128276 (u + 0.75)) - 150.3150351029286, u = (y - 1825) /
// 100 (2035: 70.1305 s, 2050: 72.0893 s, 2500: 1003.1695 s).
TEST(DeltaTSmh2016, LongTermFormFrom2035) {
    constexpr YearCase cases[] = {
        {"Year2035", 2035.0, 70.13050, 5e-5},
        {"Year2050", 2050.0, 72.08934, 5e-5},
        {"Year2500", 2500.0, 1003.16948, 5e-5},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_smh2016_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
}

// For the modern model's Moon, ELP/MPP02 corrected to DE431 (n-dot =
// -25.80"/cy^2), the correction -0.91072 (n-dot + 25.82) u^2 s,
// u = (y - 1955) / 100, alone and added to the published table values
// (the checks of delta_t_smh2016.h). A wrong sign or the Moon of another
// acceleration moves -1000 by tens to hundreds of seconds.
TEST(DeltaTSmh2016, TidalCorrectionForTheModernMoon) {
    constexpr YearCase corrections[] = {
        {"Minus1000", -1000.0, -15.905, 0.005},
        {"Minus600", -600.0, -11.890, 0.005},
        {"Year1000", 1000.0, -1.661, 0.005},
        {"Year1955", 1955.0, 0.0, 1e-12},
        {"Year2100", 2100.0, -0.038, 0.005},
    };
    for (const YearCase& c : corrections) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_tidal_correction_seconds(jd_of_year(c.year),
                                                     modern_moon_tidal_acceleration),
                    c.expected_seconds, c.tolerance_seconds);
    }
    // The table's values (-1000: 25347.05, -600: 18468.49 to 0.01 s) plus
    // the corrections above.
    constexpr double two_roundings = 0.01;
    constexpr YearCase corrected[] = {
        {"Minus1000", -1000.0, 25331.15, two_roundings},
        {"Minus600", -600.0, 18456.60, two_roundings},
        {"Year1000", 1000.0, 1648.73, two_roundings},
        {"Year2000", 2000.0, 63.81, two_roundings},
    };
    for (const YearCase& c : corrected) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_smh2016_modern_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
    // The assumed acceleration itself needs no correction.
    EXPECT_EQ(delta_t_tidal_correction_seconds(jd_of_year(-1000.0), -25.82), 0.0);
}

// The authors' standard error: the step table between -2000 and 2500 (each
// value holding from its year to the next), k u^2 outside, u = (y - 1825) /
// 100, k = 0.74 before and 2.2 after.
TEST(DeltaTSmh2016, StandardError) {
    constexpr YearCase cases[] = {
        {"Minus3000LongTerm", -3000.0, 1722.77, 0.005},   // 0.74 * 48.25^2
        {"Minus2000FirstStep", -2000.0, 1080.0, 0.0},
        {"Minus601", -601.0, 170.0, 0.0},
        {"Minus600", -600.0, 160.0, 0.0},
        {"Year1000", 1000.0, 15.0, 0.0},
        {"Year1619", 1619.9, 15.0, 0.0},
        {"Year1620", 1620.0, 20.0, 0.0},
        {"Year2000", 2000.0, 0.05, 0.0},
        {"Year2300", 2300.0, 30.0, 0.0},
        {"Year2500LastStep", 2500.0, 100.0, 0.0},
        {"Year3000LongTerm", 3000.0, 303.74, 0.005},      // 2.2 * 11.75^2
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_smh2016_sigma_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
}

}  // namespace
