#include "local/circumstances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephem/coordinates.h"
#include "ephem/fundamental_arguments.h"
#include "ephem/moon.h"
#include "ephem/numeric.h"
#include "ephem/wgs84_site.h"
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

constexpr double arcsec = 1.0 / 3600.0;

// Reference places of the Sun and the Moon at the instants (TD) of the
// eclipse epoch plus an offset: swetest 2.10.03 of Debian with its Moshier
// ephemeris, `swetest -emos -j<jde> -p01 -fPlbr -true -nonut`, geometric
// places for the mean equinox of date, as the calculator formulae give them.
// The local mean sidereal time at Munich of the instant less Delta T (65.3 s):
// the IAU 1982 expression (Aoki et al. 1982), continuous in UT, in exact
// rational arithmetic (Python's fractions module), plus 11.58 / 15 h.
struct EpochPlaces {
    double offset_days;
    double sun_longitude, sun_radius_au;
    double moon_longitude, moon_latitude, moon_parallax_arcsec;
    double local_sidereal_hours;
};
constexpr EpochPlaces epoch_places[] = {
    {0.0, 138.3587408, 1.013579130, 138.3075064, 0.4926052, 3524.23876, 9.126948001547},
    {0.05, 138.4067273, 1.013570813, 139.0046509, 0.5567269, 3522.45795, 10.330233492767},
    {-0.1, 138.2627702, 1.013595724, 136.9111623, 0.3639553, 3527.74064, 6.720377019105},
};

// The Sun and the Moon run on dynamical time, the sidereal time (and with it
// the horizon) on Universal Time, both from the epoch plus the offset. In the
// 65.3 s of Delta T the Moon moves 36" and the sidereal time 65.5 s, so a
// place taken at the wrong time scale or without the offset misses by far
// more than these tolerances. The formulae for calculators came within 1.4"
// (Sun), 3.1" and 5.2" (Moon's longitude and latitude), 0.04" (parallax) and
// 5e-6 AU of swetest here; the sidereal time is the same expression, to the
// rounding of its split at 0h UT.
TEST_F(Circumstances, OffsetIsCountedFromTheEpochInBothTimeScales) {
    constexpr double one_ms_hours = 1e-3 / 3600.0;
    for (const EpochPlaces& p : epoch_places) {
        SCOPED_TRACE(p.offset_days);
        circumstances_at(e, p.offset_days);
        const InstantCircumstances c = e.last;
        EXPECT_NEAR(c.sun.longitude, p.sun_longitude, 2.0 * arcsec);
        EXPECT_NEAR(c.sun.radius_vector, p.sun_radius_au, 1e-5);
        EXPECT_NEAR(c.moon.longitude, p.moon_longitude, 10.0 * arcsec);
        EXPECT_NEAR(c.moon.latitude, p.moon_latitude, 10.0 * arcsec);
        EXPECT_NEAR(c.moon.parallax, p.moon_parallax_arcsec * arcsec, 0.5 * arcsec);
        EXPECT_NEAR(c.local_sidereal_time_hours, p.local_sidereal_hours, one_ms_hours);
    }
}

// The Sun's geometric topocentric altitude at Munich from swetest's
// topocentric place (`-topo11.58,48.14,0 -fad -true -nonut`, mean equinox of
// date) and the IAU 1982 local mean sidereal time of the instant less Delta
// T, by sin h = sin phi sin delta + cos phi cos delta cos H in Python. The
// function adds the canon's horizon depression, 0.57 degrees (header): its
// zeros are the canon's sunrise and sunset. The model came within 1.4" of the
// references; 5" still tells 0.57 from 34' (0.5667).
TEST_F(Circumstances, SunAltitudeFunctionIsTheGeometricAltitudeRaisedBy057) {
    struct Case {
        double offset_days;
        double geometric_altitude;  // reference, degrees
        double function_value;      // the reference + 0.57, degrees
    };
    constexpr Case cases[] = {
        {-window_half_days, 34.9506353, 35.5206353},
        {-0.02, 55.9407263, 56.5107263},
        {0.0, 57.0283096, 57.5983096},
        {0.09, 49.6487240, 50.2187240},
        {window_half_days, 39.7380752, 40.3080752},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset_days);
        circumstances_at(e, c.offset_days);
        const double geometric_altitude = e.last.sun_horizontal.altitude;
        EXPECT_NEAR(geometric_altitude, c.geometric_altitude, 5.0 * arcsec);
        // Nothing of the Moon is computed: a planted Moon survives the call.
        e.last.moon = MoonPosition{-1.0, -2.0, -3.0};
        e.last.moon_horizontal = HorizontalCoordinates{-4.0, -5.0};
        EXPECT_NEAR(sun_altitude_function(e, c.offset_days), c.function_value, 5.0 * arcsec);
        // The record keeps the geometric altitude, bit for bit.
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
        const double horizontal = e.last.separation_deg;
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

// The Moon's geocentric semi-diameter at the epoch: half the apparent
// diameter of swetest (`-emos -j2451401.96145 -p1 -fP/ -true -nonut`,
// 0 32' 0.0244"), with the Swiss Ephemeris' lunar radius 1737.4 km; the
// program's 0.272476 Earth radii is 0.03 % more, 0.3" here.
constexpr double moon_geocentric_semidiameter_arcmin = 32.000407 / 2.0;

TEST_F(Circumstances, MoonSemidiameterGrowsFromHorizonToZenith) {
    // Seen from a site nearer the Moon by sin h Earth radii, of a Moon at
    // distance 1 / sin(parallax) Earth radii, the semi-diameter grows by the
    // factor 1 + sin h sin(parallax) to first order: 1 at the horizon,
    // 1 + sin(parallax) at the zenith.
    const SubLunarPoint below = sub_lunar_point(e.epoch, 0.0);

    Evaluation overhead = evaluation_at(ObserverSite{below.latitude, below.longitude_west});
    circumstances_at(overhead, 0.0);
    const InstantCircumstances zenith = overhead.last;
    // Geographic and geocentric latitude differ by up to 0.19 degrees.
    ASSERT_GT(zenith.moon_horizontal.altitude, 89.5);

    // The Moon rising on the equator, a quarter turn east of the point below.
    int evaluations = 0;
    const double rising_longitude =
        find_root(below.longitude_west + 45.0, below.longitude_west + 135.0,
                  [](double west) { return moon_from_equator(west).moon_horizontal.altitude; },
                  1e-10, evaluations);
    const InstantCircumstances horizon = moon_from_equator(rising_longitude);
    ASSERT_NEAR(horizon.moon_horizontal.altitude, 0.0, 1e-8);
    // At the horizon the observer is no nearer: the geocentric value, to the
    // 0.3" of the two lunar radii and the calculator Moon's 0.04" in parallax.
    EXPECT_NEAR(horizon.moon_semidiameter_arcmin, moon_geocentric_semidiameter_arcmin,
                0.5 * arcsec * 60.0);
    // The same Moon, so its geocentric size is the same; (1 - sin h) sin(parallax)
    // and the second-order terms stay below 1e-6 above 89.5 degrees.
    EXPECT_EQ(horizon.moon.parallax, zenith.moon.parallax);
    EXPECT_NEAR(zenith.moon_semidiameter_arcmin / horizon.moon_semidiameter_arcmin,
                1.0 + std::sin(zenith.moon.parallax * deg_to_rad), 1e-6);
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

// The record's angle at 0.03 day after the epoch, against the canon's
// definition applied to reference places: the topocentric Sun (56.684702,
// 12.199734) and Moon (56.616273, 11.423504), altitude and azimuth from
// swetest's topocentric places and the IAU 1982 sidereal time as above,
// give 92.7721 degrees. The program's places differ from these by a few
// arcseconds in 0.78 degrees of separation, 0.05 degrees of angle; the true
// position angle (99.0) or the angle of the Sun seen from the Moon (272.8)
// would be far outside the tolerance.
TEST_F(Circumstances, PositionAngleOfTheRecordFollowsTheHorizontalPlaces) {
    circumstances_at(e, 0.03);
    EXPECT_NEAR(e.last.position_angle_deg, 92.7721, 0.5);
}

// Munich lay in the path of totality of 1999 August 11. The local
// circumstances of swetest 2.10.03 (Debian, Moshier ephemeris; `swetest -emos
// -solecl -local -geopos11.58,48.14,0 -b10.8.1999`, its Delta T 63.7 s):
// first contact 09:16:23.4 UT, greatest eclipse 10:38:19.0, last contact
// 12:01:28.2; the Sun 56.137 degrees high at greatest eclipse (its
// topocentric place from swetest and the IAU 1982 sidereal time, as above),
// in the south-south-east. The program's times came 43 to 44 s later: the
// calculator formulae give the Sun's geometric longitude, 20.5" of
// aberration ahead of the apparent one, which the Moon needs 38 s to cover,
// and the two Delta T differ by 1.6 s; hence one minute, and for the
// altitude the 0.05 degrees the Sun climbs in that minute, with margin.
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
    // In totality the phase is the ratio of the diameters: swetest's NASA
    // magnitude 1.0291 (the lunar radius 1737.4 km against the program's
    // 0.272476 Earth radii, the Sun's radius and the 44 s apart: 0.0003).
    EXPECT_NEAR(phase, 1.0291, 0.001);
    EXPECT_EQ(at_greatest.covered_fraction, 1.0);
    constexpr double greatest_ut_minutes = 10.0 * 60.0 + 38.0 + 19.0 / 60.0;
    EXPECT_NEAR(ut_days_since_midnight(greatest), greatest_ut_minutes * one_minute_days,
                one_minute_days);
    EXPECT_NEAR(at_greatest.sun_horizontal.altitude, 56.137, 0.1);
    EXPECT_LT(at_greatest.sun_horizontal.azimuth, 0.0);  // east of south

    struct Contact { const char* name; double a; double b; double ut_minutes; };
    const Contact contacts[] = {
        {"First", -window_half_days, greatest, 9.0 * 60.0 + 16.0 + 23.4 / 60.0},
        {"Last", greatest, window_half_days, 12.0 * 60.0 + 1.0 + 28.2 / 60.0},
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
                    one_minute_days);
    }
}

// The Delta T band's separation from the Moon's series, computed from
// geocentric vectors, against the separation of the series' topocentric
// places as the full circumstances compute it: at 40 instants over three
// and a half years from 1000 and from 2000 (any elongation of the Moon),
// each with the modern model's Sun and the Moon's series over a day around
// it, at 21 offsets across that day, at a polar, an equatorial and a
// southern site, Delta T moved by up to a thousand seconds.
TEST(SeriesSeparation, AgreesWithTheSeparationOfTheSeriesPlaces) {
    double worst_deg = 0.0;
    for (const ObserverSite site : {ObserverSite{69.65, -18.96}, ObserverSite{0.0, 0.0},
                                    ObserverSite{-33.87, -151.21}}) {
        for (const double first_jd : {2086308.0, 2451545.0}) {
            for (int candidate = 0; candidate < 40; ++candidate) {
                Evaluation e{};
                e.site = site_geometry(site, EphemerisModel::modern);
                e.model = EphemerisModel::modern;
                const double jde = first_jd + 32.3 * candidate;
                begin_candidate(e, jde, 0.55);
                e.epoch.delta_t_days = e.epoch.delta_t_days + (candidate % 3 - 1) * 0.0116;
                const ApparentMoonSeries series =
                    make_apparent_moon_series(jde - 0.5, jde + 0.5);
                for (int i = 0; i <= 20; ++i) {
                    const double t = -0.5 + i / 20.0;
                    const double from_vectors = series_separation(e, series, t);
                    series_circumstances(e, series, t);
                    worst_deg = std::max(worst_deg, std::fabs(from_vectors - e.last.separation_deg));
                }
            }
        }
    }
    std::printf("largest difference %.2g deg\n", worst_deg);
    EXPECT_LT(worst_deg, 1e-10);
}

// Each model's figure of the Earth: the traditional model keeps Meeus's
// ellipsoid bit for bit (its frozen reports depend on every bit), the modern
// one puts the observer on WGS84, heights included; the latitude's sine and
// cosine, for the horizon, are the same in both.
TEST(SiteGeometry, EachModelItsFigureOfTheEarth) {
    for (const ObserverSite site : {ObserverSite{48.14, -11.58, 519.0}, ObserverSite{0.0, 0.0},
                                    ObserverSite{-33.87, -151.21, -430.0},
                                    ObserverSite{27.9881, -86.925, 8849.0},
                                    ObserverSite{90.0, 0.0}}) {
        SCOPED_TRACE(site.latitude);
        const SiteGeometry traditional = site_geometry(site, EphemerisModel::traditional);
        const SiteGeometry modern = site_geometry(site, EphemerisModel::modern);
        const ParallaxFactors meeus = observer_parallax_factors(site.latitude, site.height_m);
        const ParallaxFactors wgs84 = wgs84_parallax_factors(site.latitude, site.height_m);
        EXPECT_EQ(traditional.rho.rho_cos_phi, meeus.rho_cos_phi);
        EXPECT_EQ(traditional.rho.rho_sin_phi, meeus.rho_sin_phi);
        EXPECT_EQ(site_geometry(site).rho.rho_cos_phi, meeus.rho_cos_phi);
        EXPECT_EQ(site_geometry(site).rho.rho_sin_phi, meeus.rho_sin_phi);
        EXPECT_EQ(modern.rho.rho_cos_phi, wgs84.rho_cos_phi);
        EXPECT_EQ(modern.rho.rho_sin_phi, wgs84.rho_sin_phi);
        EXPECT_EQ(modern.latitude.sine, traditional.latitude.sine);
        EXPECT_EQ(modern.latitude.cosine, traditional.latitude.cosine);
        EXPECT_EQ(modern.site.height_m, site.height_m);
    }
}

}  // namespace
