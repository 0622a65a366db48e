#include "ephem/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/numeric.h"

namespace {

// The reference places were computed independently with Python's mpmath at
// 30 digits by rotating unit vectors (about the x axis by the obliquity, and
// from the hour-angle frame to the horizon by 90 - latitude), not by the
// spherical formulae of coordinates.cpp; the parallax factors from the
// ellipsoid of Meeus, Astronomical Algorithms, 2nd ed. 1998, ch. 11 (b/a =
// 0.99664719, sea level); the topocentric place by subtracting the
// observer's vector from the body's (distance 1 / sin(parallax) Earth radii)
// at the IAU 1982 sidereal time of J2000.0, 18.697374558 h. Quoted to nine
// decimals.
constexpr double nine_decimals = 0.5e-9;  // half a unit of the ninth decimal

TEST(EclipticToEquatorial, ReferencePlaces) {
    struct Case {
        const char* name;
        EclipticCoordinates ecliptic;
        double declination, right_ascension;
    };
    const Case cases[] = {
        {"VernalEquinox", {0.0, 0.0}, 0.0, 0.0},
        {"SummerSolstice", {0.0, 90.0}, 23.44, 90.0},
        {"WinterSolstice", {0.0, 270.0}, -23.44, 270.0},
        {"OnTheEcliptic", {0.0, 45.0}, 16.336551335, 42.535670438},
        {"NorthOfTheEcliptic", {5.0, 100.0}, 28.048441759, 101.303644885},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquatorialCoordinates q = ecliptic_to_equatorial(23.44, c.ecliptic);
        EXPECT_NEAR(q.declination, c.declination, nine_decimals);
        EXPECT_NEAR(q.right_ascension, c.right_ascension, nine_decimals);
    }
}

TEST(EclipticToEquatorial, RightAscensionJustBelowZeroWrapsToJustBelow360) {
    const EquatorialCoordinates q =
        ecliptic_to_equatorial(23.44, EclipticCoordinates{0.0, 359.9999999});
    EXPECT_LT(q.right_ascension, 360.0);
    EXPECT_GT(q.right_ascension, 359.9999998);
}

TEST(EquatorialToHorizontal, ReferencePlacesAtLatitude45) {
    struct Case {
        const char* name;
        double declination, hour_angle, altitude, azimuth;
    };
    const Case cases[] = {
        {"UpperCulmination", 10.0, 0.0, 55.0, 0.0},
        {"SixHoursWest", 10.0, 90.0, 7.053022130, 97.107076110},
        {"SixHoursEast", 10.0, -90.0, 7.053022130, -97.107076110},
        {"LowerCulmination", 10.0, 180.0, -35.0, 180.0},
        {"NorthOfTheZenith", 60.0, 0.0, 75.0, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HorizontalCoordinates h = equatorial_to_horizontal(
            45.0, HourAngleCoordinates{c.declination, c.hour_angle});
        EXPECT_NEAR(h.altitude, c.altitude, nine_decimals);
        EXPECT_NEAR(h.azimuth, c.azimuth, nine_decimals);
    }
}

TEST(Transformations, FixedAngleGivenBySineAndCosineIsTheSameAngle) {
    // The forms that take the sine and cosine of the latitude or of the
    // obliquity, computed once, give bit for bit what the forms in degrees
    // give.
    const HourAngleCoordinates star{10.0, 30.0};
    for (const double latitude : {45.0, -30.0, 89.99}) {
        SCOPED_TRACE(latitude);
        const HorizontalCoordinates a = equatorial_to_horizontal(latitude, star);
        const HorizontalCoordinates b =
            equatorial_to_horizontal(sine_cosine(latitude), star);
        EXPECT_EQ(a.altitude, b.altitude);
        EXPECT_EQ(a.azimuth, b.azimuth);
    }
    const EclipticCoordinates body{2.0, 60.0};
    for (const double obliquity : {23.44, 23.45}) {
        SCOPED_TRACE(obliquity);
        const EquatorialCoordinates a = ecliptic_to_equatorial(obliquity, body);
        const EquatorialCoordinates b = ecliptic_to_equatorial(sine_cosine(obliquity), body);
        EXPECT_EQ(a.declination, b.declination);
        EXPECT_EQ(a.right_ascension, b.right_ascension);
    }
}

TEST(ObserverParallaxFactors, OnTheEllipsoidAndAboveIt) {
    struct Case {
        double latitude, height_m, rho_sin_phi, rho_cos_phi, tolerance;
    };
    constexpr double six_decimals = 5e-7;
    const Case cases[] = {
        {0.0, 0.0, 0.0, 1.0, nine_decimals},
        {45.0, 0.0, 0.703551588, 0.708293170, nine_decimals},
        {90.0, 0.0, 0.99664719, 0.0, nine_decimals},  // b/a at the pole
        {-45.0, 0.0, -0.703551588, 0.708293170, nine_decimals},
        // Meeus, Astronomical Algorithms, example 11.a: Palomar, 33 21' 22" N,
        // 1706 m: 0.546861 and 0.836339 (to his six decimals).
        {33.0 + 21.0 / 60.0 + 22.0 / 3600.0, 1706.0, 0.546861, 0.836339, six_decimals},
        // At the pole and on the equator the height adds straight to rho.
        {90.0, 9000.0, 0.99664719 + 9000.0 / 6378140.0, 0.0, nine_decimals},
        {0.0, -500.0, 0.0, 1.0 - 500.0 / 6378140.0, nine_decimals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        SCOPED_TRACE(c.height_m);
        const ParallaxFactors p = observer_parallax_factors(c.latitude, c.height_m);
        EXPECT_NEAR(p.rho_sin_phi, c.rho_sin_phi, c.tolerance);
        EXPECT_NEAR(p.rho_cos_phi, c.rho_cos_phi, c.tolerance);
    }
}

TEST(TopocentricPlace, MoonLikeParallaxAtJ2000) {
    // Hour angle 280.460618361 degrees: the body stands east of the
    // meridian and the parallax lowers it and pushes it eastward.
    const EquatorialCoordinates q =
        topocentric_place(2451545.0, std::sin(0.95 * deg_to_rad),
                          EquatorialCoordinates{20.0, 0.0},
                          ObserverSite{45.0, 0.0});
    EXPECT_NEAR(q.declination, 19.408868469, nine_decimals);
    EXPECT_NEAR(q.right_ascension, 0.705694678, nine_decimals);
}

TEST(TopocentricPlace, NoParallaxNoShift) {
    const EquatorialCoordinates geocentric{-12.5, 359.0};
    const EquatorialCoordinates q = topocentric_place(
        2451545.0, 0.0, geocentric, ObserverSite{-33.9, -18.4});
    EXPECT_NEAR(q.declination, geocentric.declination, 1e-12);
    EXPECT_EQ(q.right_ascension, geocentric.right_ascension);
}

}  // namespace
