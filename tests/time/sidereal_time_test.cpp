#include "time/sidereal_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double one_second_hours = 1.0 / 3600.0;

struct SiderealCase {
    const char* name;
    double jd_ut;
    double longitude_west;
    double expected_hours;
    double tolerance_hours;
};

TEST(SiderealTime, MatchesReferenceValues) {
    constexpr double nine_decimals_h = 0.5e-9;  // published to nine decimals
    constexpr SiderealCase cases[] = {
        {"J2000Greenwich", 2451545.0, 0.0, 18.697374557, nine_decimals_h},
        // 13h 10m 46.367s at 1987 April 10, 0h UT.
        {"Midnight1987Greenwich", 2446895.5, 0.0, 13.179546341, nine_decimals_h},
        {"J2000ThirtyWest", 2451545.0, 30.0, 16.697374557, nine_decimals_h},
        {"J2000ThirtyEast", 2451545.0, -30.0, 20.697374557, nine_decimals_h},
        // Before MJD 0: the day is split at the following midnight.
        {"YearMinus1000", 1355808.25, 0.0, 0.051244, 0.5e-6},
    };
    for (const SiderealCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sidereal_time_hours(c.jd_ut, c.longitude_west), c.expected_hours,
                    c.tolerance_hours);
    }
}

// Before MJD 0 the truncated day number is the following midnight and the
// hours since it are negative. The result must still agree with the sidereal
// time counted forward from the preceding midnight at the sidereal rate.
TEST(SiderealTime, NegativeHoursBeforeMjdZeroAgreeWithPrecedingMidnight) {
    constexpr double preceding_midnight_jd = 1355807.5;
    constexpr double hours_after_midnight = 18.0;
    constexpr double sidereal_per_solar = 1.0027379093;
    const double from_midnight_hours = std::fmod(
        sidereal_time_hours(preceding_midnight_jd, 0.0) + sidereal_per_solar * hours_after_midnight,
        24.0);
    const double instant_jd = preceding_midnight_jd + hours_after_midnight / 24.0;
    EXPECT_NEAR(sidereal_time_hours(instant_jd, 0.0), from_midnight_hours, 0.001 * one_second_hours);
}

TEST(UnitFraction, BringsFractionIntoUnitInterval) {
    struct Case {
        double x, expected;
    };
    constexpr Case cases[] = {
        {-0.25, 0.75},  // negative fraction wraps up
        {2.5, 0.5},
        {3.0, 0.0},
        {-3.0, 0.0},  // a negative integer gives 0, not 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(unit_fraction(c.x), c.expected);
    }
}

}  // namespace
