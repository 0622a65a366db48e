#include "ephem/nutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double arcsec = 1.0 / 3600.0;
// Meeus, Astronomical Algorithms, 2nd ed., ch. 22: the short series is good
// to 0.5" in delta psi and 0.1" in delta epsilon.
constexpr double short_series_psi = 0.5 * arcsec;
constexpr double short_series_epsilon = 0.1 * arcsec;

double degrees_of(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// Worked examples computed with the full IAU 1980 series: the short series
// must come within its stated accuracy, and the mean obliquity (eq. 22.2,
// the same formula) to the published digits.
TEST(Nutation, MeeusWorkedExamplesWithinTheShortSeriesAccuracy) {
    struct Case {
        const char* name;
        double jde;
        double delta_psi, delta_epsilon;  // degrees; NaN where not published
        double mean_obliquity;            // degrees; NaN where not published
        double true_obliquity;
        double obliquity_digits;  // half a unit of the example's last digit
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // Example 22.a, 1987 April 10, 0h TD.
        {"Example22a", 2446895.5, -3.788 * arcsec, 9.443 * arcsec,
         degrees_of(23, 26, 27.407), degrees_of(23, 26, 36.850), 0.0005 * arcsec},
        // Example 47.a, 1992 April 12, 0h TD: delta psi and the true obliquity.
        {"Example47a", 2448724.5, 0.004610, none, none, 23.440636, 0.5e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Nutation n = nutation(c.jde);
        EXPECT_NEAR(n.longitude, c.delta_psi, short_series_psi);
        if (c.delta_epsilon == c.delta_epsilon) {
            EXPECT_NEAR(n.obliquity, c.delta_epsilon, short_series_epsilon);
        }
        if (c.mean_obliquity == c.mean_obliquity) {
            EXPECT_NEAR(n.mean_obliquity, c.mean_obliquity, c.obliquity_digits);
            EXPECT_NEAR(iau_mean_obliquity(c.jde), c.mean_obliquity, c.obliquity_digits);
        }
        EXPECT_NEAR(n.true_obliquity, c.true_obliquity,
                    short_series_epsilon + c.obliquity_digits);
    }
}

// The nutation stays within its amplitudes (17.2" + 1.3" + 0.2" + 0.2" in
// longitude, 9.2" + 0.6" + 0.1" + 0.1" in obliquity) over the canon's span,
// and the mean obliquity decreases through it (about 47" per century now).
TEST(Nutation, BoundedOverMinus1000To4000) {
    double previous_obliquity = 1e9;
    for (double jde = 1355808.0; jde < 3182030.0; jde += 29.3) {
        const Nutation n = nutation(jde);
        ASSERT_LE(std::fabs(n.longitude), 18.96 * arcsec) << jde;
        ASSERT_LE(std::fabs(n.obliquity), 9.96 * arcsec) << jde;
        ASSERT_LT(n.mean_obliquity, previous_obliquity) << jde;
        previous_obliquity = n.mean_obliquity;
    }
}

// The short series itself, pinned to its own terms: the four terms in each
// of delta psi and delta epsilon evaluated with Python's mpmath at 40 digits
// from the published coefficients and arguments, quoted to 1e-9". The
// epochs spread over the canon's range, where the argument 2L' of the
// smallest term (0.23" in delta psi, 0.10" in delta epsilon) puts its sine
// or cosine far from zero, so that a term dropped or changed shows at once;
// the tolerance is the rounding of the double evaluation (the arguments
// reach 2e7 degrees at the ends of the range).
TEST(Nutation, ShortSeriesGivesItsOwnTermsToTheMicroarcsecond) {
    struct Case {
        const char* name;
        double jde;
        double delta_psi_arcsec, delta_epsilon_arcsec;
    };
    constexpr Case cases[] = {
        {"Minus1000", 1355818.5, 3.59677514543652, -9.75856881312168},
        {"Year1000", 2086307.5, -6.73136185709382, 7.82306195091094},
        {"Example22a", 2446895.5, -3.86276748627496, 9.46798373763448},
        {"J2000", 2451545.0, -14.0313568213959, -5.76136764314087},
        {"Year3000", 2816787.5, 12.9333768934483, -7.10657422494455},
        {"Year4000", 3182029.5, 10.1664933626766, 6.85914251598189},
    };
    constexpr double one_microarcsec = 1e-6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Nutation n = nutation(c.jde);
        EXPECT_NEAR(n.longitude / arcsec, c.delta_psi_arcsec, one_microarcsec);
        EXPECT_NEAR(n.obliquity / arcsec, c.delta_epsilon_arcsec, one_microarcsec);
    }
}

}  // namespace
