#include "ephem/elp_moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris_test_support.h"

#include "ephem/moon.h"

namespace {

constexpr double six_decimals = 0.5e-6;  // Meeus gives example 47.a to six decimals
constexpr double arcsec = 1.0 / 3600.0;

// a - b in degrees, brought into (-180, 180].
// Meeus, Astronomical Algorithms, 2nd ed., example 47.a: 1992 April 12, 0h TD.
// The whole of tables 47.A and 47.B, the additive terms and all five mean
// elements meet in these four numbers; the longitude is before nutation.
TEST(ElpMoonPosition, MeeusExample47a) {
    const ElpMoonPosition moon = elp_moon_position(2448724.5);
    EXPECT_NEAR(moon.longitude, 133.162655, six_decimals);
    EXPECT_NEAR(moon.latitude, -3.229126, six_decimals);
    EXPECT_NEAR(moon.distance_km, 368409.7, 0.05);  // published to 0.1 km
    EXPECT_NEAR(moon.parallax, 0.991990, six_decimals);
}

// The secular parts of the mean elements, which one instant cannot check:
// over 1900-2100 the chapter-47 Moon and the older Meeus formulae of the
// traditional model (moon.h) must stay together. The bounds are the measured
// largest differences (12.6" in longitude, 14.3" in latitude, 0.39" in
// parallax) rounded up; Meeus gives the chapter 47 Moon as 10" / 4", so
// the rest is the older theory's. A wrong rate in a mean element, or a large
// term with a wrong sign, is off by arcminutes within the span.
TEST(ElpMoonPosition, AgreesWithTheTraditionalMoonOver1900To2100) {
    double worst_longitude = 0.0, worst_latitude = 0.0, worst_parallax = 0.0;
    for (double jde = jd_of_year(1900.0); jde < jd_of_year(2100.0); jde += 1.37) {
        const ElpMoonPosition modern = elp_moon_position(jde);
        const MoonPosition traditional = moon_position(jde);
        worst_longitude = std::fmax(
            worst_longitude, std::fabs(angle_between(modern.longitude, traditional.longitude)));
        worst_latitude =
            std::fmax(worst_latitude, std::fabs(modern.latitude - traditional.latitude));
        worst_parallax =
            std::fmax(worst_parallax, std::fabs(modern.parallax - traditional.parallax));
    }
    EXPECT_LT(worst_longitude, 15.0 * arcsec);
    EXPECT_LT(worst_latitude, 16.0 * arcsec);
    EXPECT_LT(worst_parallax, 0.5 * arcsec);
}

// Over the canon's span, -1000 to 4000, every value stays where the Moon's
// orbit keeps it: perigee near 356400 km and apogee near 406700 km.
TEST(ElpMoonPosition, StaysWithinItsRangesFromMinus1000To4000) {
    for (double jde = jd_of_year(-1000.0); jde < jd_of_year(4000.0); jde += 17.3) {
        const ElpMoonPosition moon = elp_moon_position(jde);
        ASSERT_GE(moon.longitude, 0.0) << jde;
        ASSERT_LT(moon.longitude, 360.0) << jde;
        ASSERT_LE(std::fabs(moon.latitude), 5.35) << jde;  // i = 5.15 deg + terms
        ASSERT_GT(moon.distance_km, 356000.0) << jde;
        ASSERT_LT(moon.distance_km, 407000.0) << jde;
        ASSERT_GT(moon.parallax, 0.89) << jde;
        ASSERT_LT(moon.parallax, 1.03) << jde;
    }
}

}  // namespace
