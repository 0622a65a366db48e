#include "local/circumstances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/coordinates.h"
#include "ephem/fundamental_arguments.h"
#include "ephem/moon.h"
#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"
#include "local/solvers.h"
#include "time/sidereal_time.h"

namespace {

// The total eclipse of 1999 August 11 (lunation 1232), seen from Munich.
constexpr double eclipse_1999_jde = 2451401.96145;
constexpr double delta_t_1999_days = 65.3 / 86400.0;
constexpr ObserverSite munich{48.14, -11.58};  // longitude west positive

constexpr double one_minute_days = 1.0 / 1440.0;
constexpr double solver_tolerance_days = 1e-6;
// The reach of the window scan on either side of greatest eclipse, days.
constexpr double window_half_days = 0.14;

// The eclipse seen from a site; Munich unless a test moves it.
Evaluation evaluation_at(ObserverSite site) {
    Evaluation e{};
    e.site = site_geometry(site);
    e.epoch = CandidateEpoch{eclipse_1999_jde, delta_t_1999_days};
    return e;
}

class Circumstances : public ::testing::Test {
protected:
    Evaluation e = evaluation_at(munich);
    double phase_at(double t) { return circumstances_at(e, t); }
};

TEST_F(Circumstances, OffsetIsCountedFromTheEpochInBothTimeScales) {
    for (double offset_days : {0.0, 0.05, -0.1}) {
        SCOPED_TRACE(offset_days);
        circumstances_at(e, offset_days);
        const InstantCircumstances c = e.last;
        const double jde = eclipse_1999_jde + offset_days;
        const SunPosition sun = solar_perturbations(sun_position(jde), jde);
        const MoonPosition moon = moon_position(jde);
        EXPECT_EQ(c.sun.longitude, sun.longitude);
        EXPECT_EQ(c.sun.radius_vector, sun.radius_vector);
        EXPECT_EQ(c.moon.longitude, moon.longitude);
        EXPECT_EQ(c.moon.latitude, moon.latitude);
        EXPECT_EQ(c.moon.parallax, moon.parallax);
        // Sidereal time, and with it the horizon, runs on Universal Time.
        EXPECT_EQ(c.local_sidereal_time,
                  sidereal_time_hours(jde - delta_t_1999_days, munich.longitude));
    }
}

TEST_F(Circumstances, SunAltitudeFunctionIsTheGeometricAltitudeRaisedBy057) {
    for (double offset_days : {-window_half_days, -0.02, 0.0, 0.09, window_half_days}) {
        SCOPED_TRACE(offset_days);
        circumstances_at(e, offset_days);
        const double geometric_altitude = e.last.sun_horizontal.altitude;
        // Nothing of the Moon is computed: a planted Moon survives the call.
        e.last.moon = MoonPosition{-1.0, -2.0, -3.0};
        e.last.moon_horizontal = HorizontalCoordinates{-4.0, -5.0};
        EXPECT_EQ(sun_altitude_function(e, offset_days), geometric_altitude + 0.57);
        EXPECT_EQ(e.last.sun_horizontal.altitude, geometric_altitude);
        EXPECT_EQ(e.last.moon.parallax, -3.0);
        EXPECT_EQ(e.last.moon_horizontal.altitude, -4.0);
    }
}

TEST_F(Circumstances, SeparationFunctionAgreesWithTheHorizontalSeparation) {
    // The horizon is a rotation of the equator: both frames give one
    // distance, up to the rounding of two different chains of trigonometry.
    constexpr double to_rounding_deg = 1e-9;
    for (double offset_days : {-window_half_days, -0.07, -0.0169, 0.0, 0.04, window_half_days}) {
        SCOPED_TRACE(offset_days);
        circumstances_at(e, offset_days);
        const double horizontal = e.last.separation;
        EXPECT_NEAR(separation_function(e, offset_days), horizontal, to_rounding_deg);
    }
}

// The Moon's place for the instant as seen from the Earth's centre, and the
// west longitude and geographic latitude under it.
struct SubLunarPoint {
    double latitude;
    double longitude_west;
};

SubLunarPoint sub_lunar_point(const CandidateEpoch& epoch, double offset_days) {
    const double jde = epoch.jde + offset_days;
    const MoonPosition moon = moon_position(jde);
    const EquatorialCoordinates geocentric =
        ecliptic_to_equatorial(mean_obliquity(jde), {moon.latitude, moon.longitude});
    const double greenwich_hours = sidereal_time_hours(jde - epoch.delta_t_days, 0.0);
    // The local hour angle is the Greenwich one less the west longitude.
    const double greenwich_hour_angle = 15.0 * greenwich_hours - geocentric.right_ascension;
    return SubLunarPoint{geocentric.declination, normalize_degrees(greenwich_hour_angle, 360.0)};
}

// The Moon's topocentric altitude from an equatorial site at the given west
// longitude, at the epoch.
InstantCircumstances moon_from_equator(double longitude_west) {
    Evaluation e = evaluation_at(ObserverSite{0.0, longitude_west});
    circumstances_at(e, 0.0);
    return e.last;
}

TEST_F(Circumstances, MoonSemidiameterGrowsFromHorizonToZenith) {
    // The geocentric value 0.272476 * parallax * 60 arcminutes, seen from a
    // site nearer the Moon by sin h Earth radii.
    const SubLunarPoint below = sub_lunar_point(e.epoch, 0.0);

    Evaluation overhead = evaluation_at(ObserverSite{below.latitude, below.longitude_west});
    circumstances_at(overhead, 0.0);
    const InstantCircumstances zenith = overhead.last;
    // Geographic and geocentric latitude differ by up to 0.19 degrees.
    ASSERT_GT(zenith.moon_horizontal.altitude, 89.5);
    const double zenith_geocentric = 0.272476 * zenith.moon.parallax * 60.0;
    // (1 - sin h) sin(parallax) stays below 1e-6 above 89.5 degrees.
    EXPECT_NEAR(zenith.moon_semidiameter / zenith_geocentric,
                1.0 + std::sin(zenith.moon.parallax * deg_to_rad), 1e-6);

    // The Moon rising on the equator, a quarter turn east of the point below.
    int evaluations = 0;
    const double rising_longitude =
        find_root(below.longitude_west + 45.0, below.longitude_west + 135.0,
                  [](double west) { return moon_from_equator(west).moon_horizontal.altitude; },
                  1e-10, evaluations);
    const InstantCircumstances horizon = moon_from_equator(rising_longitude);
    ASSERT_NEAR(horizon.moon_horizontal.altitude, 0.0, 1e-8);
    const double horizon_geocentric = 0.272476 * horizon.moon.parallax * 60.0;
    EXPECT_NEAR(horizon.moon_semidiameter / horizon_geocentric, 1.0, 1e-10);
    // The same Moon, so its geocentric size is the same.
    EXPECT_EQ(horizon.moon.parallax, zenith.moon.parallax);
}

TEST(MoonPositionAngle, CountsCounterclockwiseFromTheUpwardVertical) {
    struct Case {
        const char* name;
        HorizontalCoordinates sun;
        HorizontalCoordinates moon;
        double expected_deg;
    };
    // The Sun in the south-west at 30 degrees; the Moon one degree away.
    // Smaller azimuth is to the left (east) for an observer facing the Sun.
    constexpr Case cases[] = {
        {"Above", {30.0, 10.0}, {31.0, 10.0}, 0.0},
        {"Left", {30.0, 10.0}, {30.0, 9.0}, 90.0},
        {"Below", {30.0, 10.0}, {29.0, 10.0}, 180.0},
        {"Right", {30.0, 10.0}, {30.0, 11.0}, 270.0},
        // Across the north point, where azimuth jumps from +180 to -180.
        {"RightAcrossNorth", {10.0, 179.5}, {10.0, -179.5}, 270.0},
        // Off the axes the cosine of the Sun's altitude weighs the altitude
        // term: at the horizon it is 1 and the diagonals come out at 45 ...
        {"UpperLeftAtTheHorizon", {0.0, -60.0}, {1.0, -61.0}, 45.0},
        {"LowerRightAtTheHorizon", {0.0, -60.0}, {-1.0, -59.0}, 225.0},
        // ... at 60 degrees it is 0.5: atan2(sin 1, 0.5 sin 1) = 63.43 degrees.
        {"UpperLeftHigh", {60.0, 0.0}, {61.0, -1.0}, 63.43494882292201},
    };
    constexpr double to_rounding_deg = 1e-12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = moon_position_angle(c.sun, c.moon);
        EXPECT_NEAR(angle, c.expected_deg, to_rounding_deg);
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 360.0);
    }
}

TEST_F(Circumstances, PositionAngleOfTheRecordFollowsTheHorizontalPlaces) {
    circumstances_at(e, 0.03);
    const InstantCircumstances c = e.last;
    EXPECT_EQ(c.position_angle, moon_position_angle(c.sun_horizontal, c.moon_horizontal));
}

// Munich lay in the path of totality of 1999 August 11: the partial phase
// ran from about 09:17 to 12:02 UT with totality shortly after 10:38 UT, the
// Sun some 56 degrees high in the south-south-east.
TEST_F(Circumstances, TotalEclipseOf1999AtMunich) {
    const double epoch_ut = eclipse_1999_jde - delta_t_1999_days;
    const double midnight_jd = 2451401.5;  // 1999 August 11, 0h UT
    auto ut_days_since_midnight = [&](double offset_days) {
        return epoch_ut + offset_days - midnight_jd;
    };

    int evaluations = 0;
    // Before and after the eclipse the discs are apart.
    EXPECT_LT(circumstances_at(e, -window_half_days), 0.0);
    EXPECT_LT(circumstances_at(e, window_half_days), 0.0);

    const double greatest = find_minimum(-window_half_days, window_half_days,
                                         [this](double t) { return separation_function(e, t); },
                                         solver_tolerance_days,
                                         evaluations);
    const double phase = circumstances_at(e, greatest);
    const InstantCircumstances at_greatest = e.last;
    EXPECT_GT(phase, 1.0);  // the Moon's disc larger than the Sun's: total
    EXPECT_EQ(phase, at_greatest.moon_semidiameter / at_greatest.sun_semidiameter);
    EXPECT_EQ(at_greatest.covered_fraction, 1.0);
    EXPECT_NEAR(ut_days_since_midnight(greatest), (10.0 * 60.0 + 39.0) * one_minute_days,
                2.0 * one_minute_days);
    EXPECT_NEAR(at_greatest.sun_horizontal.altitude, 56.2, 0.5);
    EXPECT_LT(at_greatest.sun_horizontal.azimuth, 0.0);  // east of south

    struct Contact { const char* name; double a; double b; double ut_minutes; };
    const Contact contacts[] = {
        {"First", -window_half_days, greatest, 9.0 * 60.0 + 17.0},
        {"Last", greatest, window_half_days, 12.0 * 60.0 + 2.0},
    };
    for (const Contact& contact : contacts) {
        SCOPED_TRACE(contact.name);
        const double offset_days =
            find_root(contact.a, contact.b, [this](double t) { return phase_at(t); },
                      solver_tolerance_days, evaluations);
        // At the external contact both measures vanish, to the solver's
        // 1e-6 day (0.1 s, in which the phase moves by about 1e-6).
        EXPECT_NEAR(circumstances_at(e, offset_days), 0.0, 2e-6);
        EXPECT_NEAR(e.last.covered_fraction, 0.0, 1e-9);
        EXPECT_NEAR(ut_days_since_midnight(offset_days), contact.ut_minutes * one_minute_days,
                    2.0 * one_minute_days);
    }
}

}  // namespace
