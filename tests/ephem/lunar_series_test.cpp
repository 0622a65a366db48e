#include "ephem/lunar_series.h"

#include <gtest/gtest.h>

#include <initializer_list>


namespace {

// Exact decimal sums of table coefficients, accumulated in binary.
constexpr double coefficient_sum_rounding = 1e-14;
// The three series of Meeus's Astronomical Formulae for Calculators, as the
// terms stand in lunar_series.cpp, summed with Python's mpmath at 30 digits:
// 0.636574288539, 95.5862596346, 0.967531604647 at the mixed arguments
// below; quoted to nine decimals.
constexpr double nine_decimals = 0.5e-9;  // half a unit of the ninth decimal

TEST(LunarSeries, AllAnglesZeroLeaveOnlyTheCosineCoefficients) {
    // Every sine vanishes; every cosine is 1, so the parallax is 0.950724
    // plus the coefficients of the groups that the factors let through:
    // 17 plain terms sum to 0.072799, the 12 with E to 0.000863, the one
    // with E^2 is 0.000026.
    struct Case {
        double e, e2, parallax;
    };
    const Case cases[] = {
        {1.0, 1.0, 1.024412},
        {0.0, 0.0, 1.023523},
        {1.0, 0.0, 1.024386},
        {0.0, 1.0, 1.023549},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "E=" << c.e << " E2=" << c.e2);
        EXPECT_EQ(lunar_latitude_series(0, 0, 0, 0, 0, c.e, c.e2), 0.0);
        EXPECT_EQ(lunar_longitude_series(0, 0, 0, 0, 0, c.e, c.e2), 0.0);
        EXPECT_NEAR(lunar_parallax_series(0, 0, 0, 0, 0, c.e, c.e2),
                    c.parallax, coefficient_sum_rounding);
    }
}

// L' = 100, M = 200, M' = 300, D = 45, F = 10, E = 0.999, E^2 = 0.998001.
constexpr double l_prime = 100.0, m = 200.0, m_prime = 300.0, d = 45.0,
                 f = 10.0, e = 0.999, e2 = 0.998001;

TEST(LunarSeries, MixedArguments) {
    EXPECT_NEAR(lunar_latitude_series(l_prime, m, m_prime, d, f, e, e2),
                0.636574289, nine_decimals);
    EXPECT_NEAR(lunar_longitude_series(l_prime, m, m_prime, d, f, e, e2),
                95.586259635, nine_decimals);
    EXPECT_NEAR(lunar_parallax_series(l_prime, m, m_prime, d, f, e, e2),
                0.967531605, nine_decimals);
}

TEST(LunarSeries, MeanLongitudeOnlyShiftsTheLongitude) {
    const double latitude = lunar_latitude_series(l_prime, m, m_prime, d, f, e, e2);
    const double parallax = lunar_parallax_series(l_prime, m, m_prime, d, f, e, e2);
    // The mpmath longitude 95.5862596346 moved by the shift, reduced to one
    // turn.
    struct Shift {
        double degrees, longitude;
    };
    constexpr Shift shifts[] = {
        {10.0, 105.5862596346}, {300.0, 35.5862596346},  // 300 wraps past 360
        {-100.0, 355.5862596346}, {720.0, 95.5862596346},
    };
    for (const Shift& s : shifts) {
        SCOPED_TRACE(s.degrees);
        const double moved = l_prime + s.degrees;
        EXPECT_EQ(lunar_latitude_series(moved, m, m_prime, d, f, e, e2), latitude);
        EXPECT_EQ(lunar_parallax_series(moved, m, m_prime, d, f, e, e2), parallax);
        const double shifted = lunar_longitude_series(moved, m, m_prime, d, f, e, e2);
        EXPECT_GE(shifted, 0.0);
        EXPECT_LT(shifted, 360.0);
        EXPECT_NEAR(shifted, s.longitude, nine_decimals);
    }
}

}  // namespace
