#include "ephem/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/memo_slot.h"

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

// A memoised function that counts its computations.
struct CountingSquare {
    MemoSlot<double> slot;
    int computations = 0;
    double operator()(double x) {
        return memoised(slot, x, [this](double a) {
            ++computations;
            return a * a + 1.0;
        });
    }
};

TEST(Memoised, FirstCallComputesEvenAtTheInitialKey) {
    CountingSquare f;
    EXPECT_EQ(f(0.0), 1.0);  // 0.0 is the slot's initial last_argument
    EXPECT_EQ(f.computations, 1);
    EXPECT_EQ(f(0.0), 1.0);
    EXPECT_EQ(f.computations, 1);
}

TEST(Memoised, RemembersOnlyTheLatestArgument) {
    CountingSquare f;
    const double t1 = 2451545.0;
    const double t2 = std::nextafter(t1, 0.0);  // differs in the last bit
    const double first = f(t1);
    const double second = f(t2);
    const double third = f(t1);
    EXPECT_EQ(f.computations, 3);
    EXPECT_EQ(first, third);
    EXPECT_NE(first, second);
}

}  // namespace
