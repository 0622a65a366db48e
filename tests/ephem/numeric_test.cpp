#include "ephem/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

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
