#include "ephem/vsop87_earth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris_test_support.h"

#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"

namespace {

constexpr double eight_decimals = 0.5e-8;  // Meeus gives example 25.b to eight decimals
constexpr double six_decimals = 0.5e-6;
constexpr double arcsec = 1.0 / 3600.0;

// Meeus, Astronomical Algorithms, 2nd ed., example 25.b: 1992 October 13,
// 0h TD, with the truncated VSOP87D of appendix III. L is the unreduced sum
// of the series, so the powers of tau up to L5 are all seen.
TEST(EarthHeliocentric, MeeusExample25b) {
    const EarthHeliocentric earth = earth_heliocentric(2448908.5);
    EXPECT_NEAR(earth.longitude_rad, -43.63484796, eight_decimals);
    EXPECT_NEAR(earth.latitude_rad, -0.00000312, eight_decimals);
    EXPECT_NEAR(earth.radius_au, 0.99760775, eight_decimals);

    const GeometricSun sun = geometric_sun(earth);
    EXPECT_NEAR(sun.longitude, 199.907372, six_decimals);
}

// The time dependence across two centuries, against the traditional Sun
// (Newcomb's elements with the planetary perturbations, sun.h and
// solar_perturbations.h): measured at most 14.2" in longitude and 2.2e-5 AU
// in R; the bounds are those rounded up. A wrong frequency or power group in
// the tables is off by far more.
TEST(GeometricSun, AgreesWithTheTraditionalSunOver1900To2100) {
    double worst_longitude = 0.0, worst_radius = 0.0;
    for (double jde = jd_of_year(1900.0); jde < jd_of_year(2100.0); jde += 1.37) {
        const GeometricSun modern = geometric_sun(earth_heliocentric(jde));
        const SunPosition traditional = solar_perturbations(sun_position(jde), jde);
        worst_longitude = std::fmax(
            worst_longitude, std::fabs(angle_between(modern.longitude, traditional.longitude)));
        worst_radius =
            std::fmax(worst_radius, std::fabs(modern.radius_au - traditional.radius_vector));
    }
    EXPECT_LT(worst_longitude, 16.0 * arcsec);
    EXPECT_LT(worst_radius, 3e-5);
}

// From -1000 to 4000 the Sun keeps to the ecliptic of date (|B| < 1.5" for
// the Earth-Moon barycentre offset and the planets) and R to the Earth's
// perihelion and aphelion distances, 0.983 and 1.017 AU now, the orbit a
// little more eccentric (0.0176) at -1000.
TEST(GeometricSun, StaysWithinItsRangesFromMinus1000To4000) {
    for (double jde = jd_of_year(-1000.0); jde < jd_of_year(4000.0); jde += 7.3) {
        const GeometricSun sun = geometric_sun(earth_heliocentric(jde));
        ASSERT_GE(sun.longitude, 0.0) << jde;
        ASSERT_LT(sun.longitude, 360.0) << jde;
        ASSERT_LT(std::fabs(sun.latitude), 1.5 * arcsec) << jde;
        ASSERT_GT(sun.radius_au, 0.982) << jde;
        ASSERT_LT(sun.radius_au, 1.018) << jde;
    }
}

}  // namespace
