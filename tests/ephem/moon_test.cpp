#include "ephem/moon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The Moon of Meeus's Astronomical Formulae for Calculators (mean elements,
// their periodic corrections and the three series) evaluated with Python's
// mpmath at 30 digits from the published coefficients, quoted to six
// decimals: 0.459727551, 265.293419674, 0.986413477 at the 1900 epoch and
// 5.170929625, 223.317708006, 0.908125243 at J2000.
constexpr double six_decimals = 0.5e-6;  // half a unit of the sixth decimal

TEST(MoonPosition, ReferenceInstants) {
    struct Case {
        const char* name;
        double jde, latitude, longitude, parallax;
    };
    const Case cases[] = {
        {"Epoch1900", 2415020.0, 0.459728, 265.293420, 0.986413},
        {"J2000", 2451545.0, 5.170930, 223.317708, 0.908125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MoonPosition moon = moon_position(c.jde);
        EXPECT_NEAR(moon.latitude, c.latitude, six_decimals);
        EXPECT_NEAR(moon.longitude, c.longitude, six_decimals);
        EXPECT_NEAR(moon.parallax, c.parallax, six_decimals);
    }
}

TEST(MoonPosition, RepeatedInstantGivesTheSameRecord) {
    const double jde = 2448724.5;
    const MoonPosition first = moon_position(jde);
    moon_position(jde + 0.5);  // the fundamental arguments' memos move on
    const MoonPosition second = moon_position(jde);
    EXPECT_EQ(second.latitude, first.latitude);
    EXPECT_EQ(second.longitude, first.longitude);
    EXPECT_EQ(second.parallax, first.parallax);
}

TEST(MoonPosition, StaysWithinItsRangesOverTheCanon) {
    // Years -1000 to +4000, sampled every 17.3 days (not a multiple of any
    // lunar period, so every phase and node passage is visited).
    const double first_jde = 1355808.0;
    const double last_jde = 3182030.0;
    for (double jde = first_jde; jde < last_jde; jde += 17.3) {
        const MoonPosition moon = moon_position(jde);
        ASSERT_GE(moon.longitude, 0.0) << jde;
        ASSERT_LT(moon.longitude, 360.0) << jde;
        ASSERT_LE(std::fabs(moon.latitude), 5.35) << jde;  // i = 5.15 deg + terms
        ASSERT_GT(moon.parallax, 0.89) << jde;   // apogee, about 0.90 deg
        ASSERT_LT(moon.parallax, 1.03) << jde;   // perigee, about 1.02 deg
    }
}

}  // namespace
