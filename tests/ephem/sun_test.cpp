#include "ephem/sun.h"

#include <gtest/gtest.h>

namespace {

// The Sun of Meeus's Astronomical Formulae for Calculators (Newcomb's mean
// elements and the equation of the centre) evaluated with Python's mpmath at
// 30 digits from the published coefficients, quoted to nine decimals.
constexpr double nine_decimals = 0.5e-9;  // half a unit of the ninth decimal

TEST(SunPosition, ReferenceInstants) {
    struct Case {
        const char* name;
        double jde, longitude, radius_vector;
    };
    const Case cases[] = {
        {"Epoch1900", 2415020.0, 279.644533136, 0.983255287},
        {"J2000", 2451545.0, 280.381472552, 0.983307198},
        {"October1992", 2448908.5, 199.909269653, 0.997662121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SunPosition sun = sun_position(c.jde);
        EXPECT_EQ(sun.latitude, 0.0);
        EXPECT_NEAR(sun.longitude, c.longitude, nine_decimals);
        EXPECT_NEAR(sun.radius_vector, c.radius_vector, nine_decimals);
    }
}

// Meeus, Astronomical Algorithms, 2nd ed. 1998, example 25.a, 1992 October
// 13, 0h TD: true longitude 199.90988, R = 0.99766 AU, from the same kind of
// low-accuracy solution with its coefficients in T from J2000. The two
// formulae part by 0.0006 degrees here; the book gives its solution as good
// to 0.01 degrees, and R to five decimals.
TEST(SunPosition, MeeusExample25a) {
    const SunPosition sun = sun_position(2448908.5);
    EXPECT_NEAR(sun.longitude, 199.90988, 0.001);
    EXPECT_NEAR(sun.radius_vector, 0.99766, 0.5e-5);
}

TEST(SunPosition, MemoHoldsOneInstant) {
    const double t1 = 2451545.0;
    const double t2 = 2451545.5;
    const SunPosition first = sun_position(t1);
    const SunPosition repeat = sun_position(t1);
    const SunPosition second = sun_position(t2);
    const SunPosition third = sun_position(t1);
    EXPECT_EQ(repeat.longitude, first.longitude);
    EXPECT_EQ(repeat.radius_vector, first.radius_vector);
    EXPECT_NE(second.longitude, first.longitude);
    EXPECT_NE(second.radius_vector, first.radius_vector);
    EXPECT_EQ(third.longitude, first.longitude);
    EXPECT_EQ(third.radius_vector, first.radius_vector);
}

}  // namespace
