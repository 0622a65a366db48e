#include "ephem/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(Horner, NegativeDegreeReadsNoCoefficient) {
    EXPECT_EQ(horner(-1, 3.0, nullptr), 0.0);
}

TEST(Horner, EvaluatesInAscendingPowers) {
    const double constant[] = {4.5};
    EXPECT_EQ(horner(0, 1.0e6, constant), 4.5);
    const double quadratic[] = {1.0, 2.0, 3.0};  // 1 + 2x + 3x^2
    EXPECT_EQ(horner(2, 2.0, quadratic), 17.0);
    EXPECT_EQ(horner(2, -1.0, quadratic), 2.0);
}

TEST(CenturiesSince1900, CountsJulianCenturiesFromTheEpoch) {
    EXPECT_EQ(centuries_since_1900(2415020.0), 0.0);
    EXPECT_EQ(centuries_since_1900(2451545.0), 1.0);  // J2000: 36525 days on
    EXPECT_EQ(centuries_since_1900(2378495.0), -1.0);
}

TEST(NormalizeDegrees, ReducesToOneTurn) {
    struct Case {
        double angle;
        double expected;
    };
    const Case cases[] = {
        {-30.0, 330.0}, {-750.0, 330.0}, {720.0, 0.0},
        {360.0, 0.0},   {90.0, 90.0},    {1.0e7 + 45.0, 325.0},
        // A negative remainder below half an ulp of 360 rounds up to the
        // upper end of the turn itself.
        {-1.0e-15, 360.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(normalize_degrees(c.angle, 360.0), c.expected);
    }
}


}  // namespace

namespace {

// The same double, bit for bit: the sign of a zero counts, and NaN is NaN.
bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RemainderOfTurn, IsTheLibraryRemainderBitForBit) {
    std::vector<double> values = {0.0, -0.0, 360.0, -360.0, 720.0, -720.0, 359.99999999999994,
                                  -359.99999999999994, 1e-310, -1e-310, 5e-324,
                                  562949953421311.9, -562949953421311.9, 562949953421312.0,
                                  1e300, -1e300, INFINITY, -INFINITY, NAN};
    // Whole turns and their neighbours a few places away, where the quotient
    // rounds across an integer: the cases a one-off quotient would get wrong.
    for (double n : {1.0, 2.0, 3.0, 7.0, 1000.0, 1336.0, 48126.0, 1e6, 123456789.0, 1e12}) {
        for (double sign : {1.0, -1.0}) {
            double x = sign * n * 360.0;
            for (int k = 0; k < 4; ++k) x = std::nextafter(x, -INFINITY);
            for (int k = 0; k < 9; ++k) {
                values.push_back(x);
                x = std::nextafter(x, INFINITY);
            }
        }
    }
    // Random angles of every size the canon meets (a mean longitude grows
    // by 481268 degrees a century) and beyond, both signs, with a fixed seed.
    std::mt19937_64 random(20261223);
    std::uniform_real_distribution<double> exponent(-30.0, 16.0);
    for (int i = 0; i < 2000000; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        values.push_back((i % 2 == 0 ? 1.0 : -1.0) * magnitude);
    }
    for (const double x : values) {
        ASSERT_TRUE(same_double(remainder_of_turn(x), std::fmod(x, 360.0)))
            << std::hexfloat << x << ": " << remainder_of_turn(x) << " against "
            << std::fmod(x, 360.0);
    }
}

}  // namespace
