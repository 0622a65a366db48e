#include "ephem/sun.h"

#include <gtest/gtest.h>

namespace {

constexpr double nine_decimals = 0.5e-9;  // published to nine decimals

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
