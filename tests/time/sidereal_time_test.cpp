#include "time/sidereal_time.h"

#include <gtest/gtest.h>

namespace {

constexpr double one_second_hours = 1.0 / 3600.0;

struct SiderealCase {
    const char* name;
    double jd_ut;
    double longitude_west;
    double expected_hours;
    double tolerance_hours;
};

// References: the IAU 1982 expression of Greenwich mean sidereal time (Aoki
// et al. 1982, A&A 105, 359), GMST = 18h 41m 50.54841s at J2000.0 UT, and
// Meeus, Astronomical Algorithms, 2nd ed. 1998, example 12.a: 13h 10m
// 46.3668s at 1987 April 10, 0h UT. Values without a worked example are the
// same expression written continuous in UT,
//   GMST = 67310.54841 s + (876600 h + 8640184.812866 s) Tu
//          + 0.093104 s Tu^2 - 6.2e-6 s Tu^3,  Tu = (JD - 2451545) / 36525,
// evaluated in exact rational arithmetic (Python's fractions module).
// The program splits the day at 0h UT and scales the hours since then by the
// ratio 1.0027379093; the IAU ratio is 1.002737909350795 + 5.9006e-11 Tu,
// so the two forms part by about 1e-4 s of time at -1000.
constexpr double tenth_ms_hours = 0.5e-4 * one_second_hours;  // example 12.a's last digit
constexpr double one_ms_hours = 1e-3 * one_second_hours;      // the split form, at -1000

TEST(SiderealTime, MatchesReferenceValues) {
    constexpr SiderealCase cases[] = {
        {"J2000Greenwich", 2451545.0, 0.0, 18.697374558333, tenth_ms_hours},
        {"Midnight1987Greenwich", 2446895.5, 0.0, 13.0 + 10.0 / 60.0 + 46.3668 / 3600.0,
         tenth_ms_hours},
        // Longitude west positive: 30 degrees is two hours of sidereal time.
        {"J2000ThirtyWest", 2451545.0, 30.0, 16.697374558333, tenth_ms_hours},
        {"J2000ThirtyEast", 2451545.0, -30.0, 20.697374558333, tenth_ms_hours},
        // Before MJD 0: the day is split at the following midnight.
        {"YearMinus1000", 1355808.25, 0.0, 0.051244450621, one_ms_hours},
    };
    for (const SiderealCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sidereal_time_hours(c.jd_ut, c.longitude_west), c.expected_hours,
                    c.tolerance_hours);
    }
}

// Before MJD 0 (1858 November 17) the truncated day number is the following
// midnight and the hours since it are negative. Across one such day, from its
// own midnight (no hours to scale) to a quarter of an hour before the next, the
// result must still be the sidereal time of the instant: the continuous IAU
// 1982 expression above, in exact rational arithmetic.
TEST(SiderealTime, NegativeHoursBeforeMjdZeroGiveTheSiderealTimeOfTheInstant) {
    constexpr SiderealCase cases[] = {
        {"Midnight", 1355807.5, 0.0, 6.001962114265, one_ms_hours},
        {"SixHoursUt", 1355807.75, 0.0, 12.018389559717, one_ms_hours},
        {"EighteenHoursUt", 1355808.25, 0.0, 0.051244450621, one_ms_hours},  // wraps past 24 h
        {"JustBeforeMidnight", 1355808.49, 0.0, 5.827014798255, one_ms_hours},
    };
    for (const SiderealCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sidereal_time_hours(c.jd_ut, c.longitude_west), c.expected_hours,
                    c.tolerance_hours);
    }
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
