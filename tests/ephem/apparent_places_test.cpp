#include "ephem/apparent_places.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris_test_support.h"

namespace {

constexpr double arcsec = 1.0 / 3600.0;
constexpr double eight_decimals = 0.5e-8;
// The places below were published with the full IAU 1980 nutation; the short
// series used here is good to 0.5" in delta psi (Meeus, Astronomical
// Algorithms, 2nd ed., ch. 22), which bounds the apparent longitude and,
// this close to the equator, the right ascension and declination.
constexpr double short_series = 0.5 * arcsec;

// Meeus example 47.a, 1992 April 12, 0h TD: apparent longitude, and the
// right ascension and declination for the true obliquity 23.440636.
TEST(ApparentPlaces, MoonOfMeeusExample47a) {
    const ApparentPlaces p = apparent_places(2448724.5, Fk5Correction::omitted);
    EXPECT_NEAR(p.moon.longitude, 133.167265, short_series);
    EXPECT_NEAR(p.moon.latitude, -3.229126, 0.5e-6);
    EXPECT_NEAR(p.moon.distance_km, 368409.7, 0.05);
    EXPECT_NEAR(p.moon.parallax, 0.991990, 0.5e-6);
    EXPECT_NEAR(p.moon.equatorial.right_ascension, 134.688470, short_series);
    EXPECT_NEAR(p.moon.equatorial.declination, 13.768368, short_series);
}

// Meeus example 25.b, 1992 October 13, 0h TD: the Sun of VSOP87D carried to
// FK5 (199.907347), plus delta psi and the aberration (-20.539") gives the
// apparent longitude 199 54' 21.818". Without the FK5 step the longitude is
// 0.09033" greater, still within the nutation's error.
TEST(ApparentPlaces, SunOfMeeusExample25b) {
    const double jde = 2448908.5;
    const double published = 199.0 + 54.0 / 60.0 + 21.818 / 3600.0;
    const ApparentPlaces fk5 = apparent_places(jde, Fk5Correction::applied);
    EXPECT_NEAR(fk5.sun.longitude, published, short_series);
    EXPECT_NEAR(fk5.sun.radius_au, 0.99760775, eight_decimals);

    const ApparentPlaces dynamical = apparent_places(jde, Fk5Correction::omitted);
    EXPECT_NEAR(dynamical.sun.longitude, published, short_series);
    // -B of the example, -0.00000312 rad to eight decimals (0.001").
    EXPECT_NEAR(dynamical.sun.latitude, 0.6435 * arcsec, 0.0011 * arcsec);
}

// Meeus example 12.a, 1987 April 10, 0h UT: mean sidereal time
// 13h10m46.3668s, apparent 13h10m46.1351s, so the equation of the equinoxes
// is -0.2317 s; the short series' 0.5" in delta psi is 0.031 s of time.
TEST(ApparentPlaces, EquationOfTheEquinoxesOfMeeusExample12a) {
    const double seconds =
        equation_of_equinoxes_hours(nutation(2446895.5)) * 3600.0;
    EXPECT_NEAR(seconds, -0.2317, 0.031);
}

// The interpolator against the direct evaluation over a +-0.14 day window
// (the lunation pass's candidate window), at epochs across the canon and at
// several phases of the window's centre: the bounds are the measured maxima
// (2e-5" in longitude, 9e-5" in right ascension, 6e-11 AU) rounded up.
TEST(SunInterpolator, MatchesDirectEvaluationOverTheCandidateWindow) {
    constexpr double half_width = 0.14;
    for (double year : {-1000.0, 1000.0, 2000.0, 4000.0}) {
        for (double offset : {0.0, 0.13, 0.31, 0.5, 0.77}) {
            SCOPED_TRACE(testing::Message() << "year " << year << " + " << offset);
            const double centre = jd_of_year(year) + offset;
            const SunInterpolator sun =
                make_sun_interpolator(centre, half_width, Fk5Correction::omitted);
            for (int k = -28; k <= 28; ++k) {
                const double jde = centre + 0.005 * k;
                const ApparentSun direct =
                    apparent_sun(jde, nutation(jde), Fk5Correction::omitted);
                const ApparentSun fitted = interpolated_sun(sun, jde);
                ASSERT_NEAR(angle_between(fitted.longitude, direct.longitude), 0.0,
                            5e-5 * arcsec);
                ASSERT_NEAR(fitted.latitude, direct.latitude, 5e-6 * arcsec);
                ASSERT_NEAR(fitted.radius_au, direct.radius_au, 1e-10);
                ASSERT_NEAR(fitted.equatorial.declination, direct.equatorial.declination,
                            1e-4 * arcsec);
                ASSERT_NEAR(angle_between(fitted.equatorial.right_ascension,
                                          direct.equatorial.right_ascension),
                            0.0, 2e-4 * arcsec);
            }
        }
    }
}

// A window across the March equinox of 2000 (2000 March 20, 07:35 UT):
// longitude and right ascension pass 360 -> 0 inside it, and the fit must
// follow them across, reduced to [0, 360).
TEST(SunInterpolator, FollowsTheLongitudeAcrossZero) {
    const double centre = 2451623.82;
    const SunInterpolator sun = make_sun_interpolator(centre, 0.14, Fk5Correction::omitted);
    const ApparentSun before = interpolated_sun(sun, centre - 0.13);
    const ApparentSun after = interpolated_sun(sun, centre + 0.13);
    EXPECT_GT(before.longitude, 359.0);
    EXPECT_LT(after.longitude, 1.0);
    EXPECT_GT(before.equatorial.right_ascension, 359.0);
    EXPECT_LT(after.equatorial.right_ascension, 1.0);
    for (double dt = -0.14; dt <= 0.14; dt += 0.01) {
        const double jde = centre + dt;
        const ApparentSun direct = apparent_sun(jde, nutation(jde), Fk5Correction::omitted);
        const ApparentSun fitted = interpolated_sun(sun, jde);
        EXPECT_GE(fitted.longitude, 0.0);
        EXPECT_LT(fitted.longitude, 360.0);
        EXPECT_NEAR(angle_between(fitted.longitude, direct.longitude), 0.0, 5e-5 * arcsec);
        EXPECT_NEAR(angle_between(fitted.equatorial.right_ascension,
                                  direct.equatorial.right_ascension),
                    0.0, 2e-4 * arcsec);
    }
}

}  // namespace
