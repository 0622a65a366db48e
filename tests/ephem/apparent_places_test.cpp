#include "ephem/apparent_places.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris_test_support.h"

namespace {

constexpr double arcsec = 1.0 / 3600.0;
constexpr double eight_decimals = 0.5e-8;
// 1992 April 12, 0h TD (Meeus's example 47.a): the apparent Moon of the
// JPL DE431 files (Swiss Ephemeris 2.10.03, swetest -eswe -bj2448724.5 -p1
// -fPADR) at right ascension 8h58m45.0994s, declination +13 46' 06.4168",
// geometric distance (-true) 0.002462639 AU = 368405.55 km (printed to
// 0.15 km). The example's own truncated ELP-2000/82 is 2.0" and 4 km away;
// a Moon left without its light time would be 0.7" off, one without the
// frame bias 0.02".
TEST(ApparentPlaces, MoonOfMeeusExample47aAgainstDe431) {
    const ApparentPlaces p = apparent_places(2448724.5);
    EXPECT_NEAR(p.moon.equatorial.right_ascension * std::cos(13.77 * 0.0174533),
                134.68791417 * std::cos(13.77 * 0.0174533), 0.05 * arcsec);
    EXPECT_NEAR(p.moon.equatorial.declination, 13.76844911, 0.05 * arcsec);
    EXPECT_NEAR(p.moon.distance_km, 368405.55, 0.2);
    EXPECT_NEAR(p.moon.parallax, std::asin(6378.14 / p.moon.distance_km) * 57.29577951308232,
                1e-12);
}

// 1992 October 13, 0h TD (Meeus's example 25.b): the apparent Sun of the
// JPL DE431 files (Swiss Ephemeris 2.10.03, swetest -eswe -bj2448908.5 -p0
// -fPlbR) is at longitude 199.9059975, latitude 0.0002072, distance
// 0.997608519 AU; the example's own 199 54' 21.818", from VSOP87 as Meeus
// truncates it, lies 0.26" from it. A fault in the aberration (its sign,
// the velocity's units) or in the frame moves the longitude by 0.1" to 20".
TEST(ApparentPlaces, SunOfMeeusExample25bAgainstDe431) {
    const ApparentPlaces p = apparent_places(2448908.5);
    EXPECT_NEAR(p.sun.longitude, 199.9059975, 0.05 * arcsec);
    EXPECT_NEAR(p.sun.latitude, 0.0002072, 0.05 * arcsec);
    EXPECT_NEAR(p.sun.radius_au, 0.997608519, 1e-8);
}

// Meeus example 12.a, 1987 April 10, 0h UT: apparent sidereal time at
// Greenwich 13h10m46.1351s (IAU 1982 with the IAU 1980 nutation); the Earth
// rotation angle with the IAU 2006 equation of the origins gives it within
// a few milliseconds (Delta T 55.3 s for the instant's TT).
TEST(ApparentPlaces, ApparentSiderealTimeOfMeeusExample12a) {
    const double jd_ut = 2446895.5;
    const double hours = apparent_local_sidereal_hours(
        jd_ut, true_of_date(jd_ut + 55.3 / 86400.0).sidereal_less_era_hours, 0.0);
    const double seconds = std::fmod(hours + 24.0, 24.0) * 3600.0;
    EXPECT_NEAR(seconds, 13.0 * 3600.0 + 10.0 * 60.0 + 46.1351, 0.005);
    // 15 degrees of west longitude take an hour off it.
    EXPECT_NEAR(apparent_local_sidereal_hours(jd_ut, 0.0, 15.0),
                apparent_local_sidereal_hours(jd_ut, 0.0, 0.0) - 1.0, 1e-12);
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
                make_sun_interpolator(centre, half_width);
            for (int k = -28; k <= 28; ++k) {
                const double jde = centre + 0.005 * k;
                const ApparentSun direct =
                    apparent_sun(jde, true_of_date(jde));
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
    const SunInterpolator sun = make_sun_interpolator(centre, 0.14);
    const ApparentSun before = interpolated_sun(sun, centre - 0.13);
    const ApparentSun after = interpolated_sun(sun, centre + 0.13);
    EXPECT_GT(before.longitude, 359.0);
    EXPECT_LT(after.longitude, 1.0);
    EXPECT_GT(before.equatorial.right_ascension, 359.0);
    EXPECT_LT(after.equatorial.right_ascension, 1.0);
    for (double dt = -0.14; dt <= 0.14; dt += 0.01) {
        const double jde = centre + dt;
        const ApparentSun direct = apparent_sun(jde, true_of_date(jde));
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
