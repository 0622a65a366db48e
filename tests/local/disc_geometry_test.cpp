#include "local/disc_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The covered fraction may exceed 1 by rounding: at a total internal
// contact the segments add up to pi rs^2, divided by the 13-decimal pi.
constexpr double covered_fraction_ceiling = 1.0 + 1e-13;

// ------------------------------------------------------- angular_separation

TEST(AngularSeparation, KnownDistances) {
    struct Case {
        const char* name;
        double lat1, lon1, lat2, lon2;
        double expected_deg;
        double tolerance_deg;
    };
    // Near a cosine of +-1 the arc cosine loses half the digits: about
    // 1.3e-6 degrees for a point with itself, 1e-6 for antipodes.
    constexpr Case cases[] = {
        {"QuarterTurnOnTheEquator", 0.0, 0.0, 0.0, 90.0, 90.0, 1e-12},
        {"AcrossTheZeroOfLongitude", 0.0, 359.0, 0.0, 1.0, 2.0, 1e-12},
        {"AlongAMeridian", -20.0, 123.0, 35.0, 123.0, 55.0, 1e-12},
        {"PoleToEquator", 90.0, 17.0, 0.0, -140.0, 90.0, 1e-12},
        // cos s = sin 30 sin 60 + cos 30 cos 60 cos 90 = sqrt(3) / 4
        {"ObliqueTriangle", 30.0, 10.0, 60.0, 100.0, 64.34109372674472, 1e-12},
        {"PointWithItself", 23.4, 123.456, 23.4, 123.456, 0.0, 1.3e-6},
        {"NearThePole", 89.9, 10.0, 89.9, 10.0, 0.0, 1.3e-6},
        {"Antipodes", 10.0, 20.0, -10.0, 200.0, 180.0, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double forward = angular_separation(c.lat1, c.lon1, c.lat2, c.lon2);
        const double backward = angular_separation(c.lat2, c.lon2, c.lat1, c.lon1);
        EXPECT_NEAR(forward, c.expected_deg, c.tolerance_deg);
        EXPECT_NEAR(backward, c.expected_deg, c.tolerance_deg);
        EXPECT_GE(forward, 0.0);
        EXPECT_LE(forward, 180.0);
    }
}

// ---------------------------------------------- eclipse_phase and coverage

struct DiscCase {
    const char* name;
    double sun_radius;
    double moon_radius;
    double distance;
    double phase;
    double covered;
};

// Phases (rs + rm - d) / (2 rs) and the covered fractions, the area of the
// lens of two circles over the Sun's disc, evaluated with mpmath at 30 digits
// and divided by 3.1415926535897 rs^2, the canon's 13-decimal pi (with the
// full pi the partial case would be 0.63357476987149511, 1.9e-14 less).
constexpr DiscCase disc_cases[] = {
    {"Partial", 16.0, 16.5, 10.0, 0.703125, 0.633574769871514},
    {"AnnularMoonInside", 16.0, 15.0, 0.5, 0.9375, 0.87890625},
    {"Total", 16.0, 17.0, 0.5, 1.0625, 1.0},
    {"EqualRadiiCentral", 16.0, 16.0, 0.0, 1.0, 1.0},
    {"ExternalContact", 16.0, 16.5, 32.5, 0.0, 0.0},
    {"Apart", 16.0, 16.5, 40.0, -0.234375, 0.0},
    {"EqualRadiiHalfway", 16.0, 16.0, 16.0, 0.5, 0.391002218955782},
    // At d = |rs - rm| the phase takes the partial formula, the covered
    // fraction the inside one.
    {"AnnularInternalContact", 16.0, 15.0, 1.0, 0.9375, 0.87890625},
    {"TotalInternalContact", 16.0, 17.0, 1.0, 1.0, 1.0},
};

TEST(DiscGeometry, PhaseAndCoveredFraction) {
    // The rounding of the double evaluation: a few units in the last place of
    // the 15-digit values.
    constexpr double to_rounding = 1e-14;
    for (const DiscCase& c : disc_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(eclipse_phase(c.sun_radius, c.moon_radius, c.distance), c.phase, to_rounding);
        EXPECT_NEAR(covered_area_fraction(c.sun_radius, c.moon_radius, c.distance), c.covered,
                    to_rounding);
    }
}

TEST(DiscGeometry, AreaFormulaUsesTheThirteenDecimalPi) {
    // With equal radii at d = r the overlap is (2 pi / 3 - sqrt 3 / 2) r^2.
    // Over the full pi r^2 that is 0.39100221895577064; over 3.1415926535897
    // r^2 it is 0.39100221895578225, 1.2e-14 more (mpmath, 30 digits).
    constexpr double with_full_pi = 0.39100221895577064;
    constexpr double with_13_decimal_pi = 0.39100221895578225;
    const double covered = covered_area_fraction(16.0, 16.0, 16.0);
    EXPECT_NEAR(covered, with_13_decimal_pi, 5e-16);  // a few units in the last place
    EXPECT_GT(covered - with_full_pi, 1e-14);
}

TEST(DiscGeometry, BothMeasuresFallAsTheDiscsSeparate) {
    struct Radii { const char* name; double sun; double moon; };
    constexpr Radii radii[] = {
        {"Annular", 16.0, 15.0}, {"Total", 16.0, 17.0}, {"Equal", 16.0, 16.0}};
    for (const Radii& r : radii) {
        SCOPED_TRACE(r.name);
        double last_phase = eclipse_phase(r.sun, r.moon, 0.0);
        double last_covered = covered_area_fraction(r.sun, r.moon, 0.0);
        for (double d = 0.01; d < r.sun + r.moon + 2.0; d += 0.01) {
            const double phase = eclipse_phase(r.sun, r.moon, d);
            const double covered = covered_area_fraction(r.sun, r.moon, d);
            ASSERT_LE(phase, last_phase + 1e-15) << "d = " << d;
            ASSERT_LE(covered, last_covered + 1e-12) << "d = " << d;
            ASSERT_GE(covered, 0.0) << "d = " << d;
            ASSERT_LE(covered, covered_fraction_ceiling) << "d = " << d;
            last_phase = phase;
            last_covered = covered;
        }
    }
}

// The magnitude with the Moon's outer radius 16.0072 (k = 0.272476) and
// inner radius 16 (k = 0.272281) against a Sun of 15.5 (total) or 16.2
// (annular): values of the Besselian (S + M - d) / (2S + M - m) and of the
// ratio m / S worked by hand.
TEST(EclipseMagnitude, OneRuleForTheTwoRadii) {
    constexpr double outer = 16.0072;
    constexpr double inner = 16.0;
    struct Case {
        const char* name;
        double sun;
        double distance;
        double magnitude;
    };
    constexpr Case cases[] = {
        {"OuterContact", 15.5, 31.5072, 0.0},
        {"DiscsApart", 15.5, 32.5072, -1.0 / 31.0072},
        {"HalfWay", 15.5, 15.5072, 16.0 / 31.0072},
        // At the inner contact of a total eclipse exactly 1, and just
        // outside it below 1 though the outer Moon still covers the Sun.
        {"TotalInnerContactOutside", 15.5, std::nextafter(0.5, 1.0), 1.0},
        {"ThinRingOfTheOuterRadius", 15.5, 0.503, 31.0042 / 31.0072},
        {"TotalInside", 15.5, 0.5, 16.0 / 15.5},
        {"TotalCentral", 15.5, 0.0, 16.0 / 15.5},
        {"AnnularInside", 16.2, 0.1, 16.0 / 16.2},
        {"AnnularJustOutside", 16.2, 0.2001, 32.0071 / 32.4072},
    };
    constexpr double to_rounding = 1e-15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(eclipse_magnitude(c.sun, outer, inner, c.distance), c.magnitude, to_rounding);
    }
    // Outside the umbra and antumbra never above 1, not even a hair
    // outside where rounding of (S + M - d) / (2S + M - m) would give
    // 1 + 2^-52; with one radius the phase, to rounding.
    for (double d = 0.0; d < 33.0; d += 0.001) {
        for (double x : {d, std::nextafter(0.5, 1.0)}) {
            const double m = eclipse_magnitude(15.5, outer, inner, x);
            if (x > 0.5) {
                ASSERT_LE(m, 1.0) << "d = " << x;
            }
            if (x > 0.5001) {
                ASSERT_LT(m, 1.0) << "d = " << x;
            }
            ASSERT_NEAR(eclipse_magnitude(15.5, inner, inner, x), eclipse_phase(15.5, inner, x),
                        to_rounding)
                << "d = " << x;
        }
    }
}

TEST(DiscGeometry, CoveredFractionStaysFiniteAHairInsideTheContacts) {
    // Radii for which the two arc-cosine arguments, rounded, land beyond
    // +-1 at the last representable distance inside a contact.
    struct Case {
        const char* name;
        double sun_radius;
        double moon_radius;
        bool external;      // near rs + rm, else near |rs - rm|
        double limit;       // the value at the contact itself
    };
    const Case cases[] = {
        {"ExternalContact", 16.0, 15.1, true, 0.0},
        {"ExternalContactLargerMoon", 16.2, 14.7, true, 0.0},
        {"AnnularInternalContact", 16.2, 15.5, false, 0.91544734034445969},  // (15.5 / 16.2)^2
        {"TotalInternalContact", 15.9, 16.9, false, 1.0},
        {"TotalInternalContactLargeMoon", 16.3, 17.3, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double contact = c.external ? c.sun_radius + c.moon_radius
                                          : std::fabs(c.sun_radius - c.moon_radius);
        const double d = c.external ? std::nextafter(contact, 0.0)
                                    : std::nextafter(contact, 100.0);
        const double covered = covered_area_fraction(c.sun_radius, c.moon_radius, d);
        ASSERT_TRUE(std::isfinite(covered));
        EXPECT_GE(covered, 0.0);
        EXPECT_LE(covered, covered_fraction_ceiling);
        // Continuous across the contact: the segment formula meets the
        // inside or outside value (the acos of 1 - delta differs from 0 by
        // sqrt(2 delta), so only to about 1e-7 here).
        EXPECT_NEAR(covered, c.limit, 1e-6);
    }
}

}  // namespace
