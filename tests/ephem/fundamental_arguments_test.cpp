#include "ephem/fundamental_arguments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double jd_1900 = 2415020.0;      // T = 0
constexpr double jd_2000 = 2451545.0;      // T = 1
constexpr double jd_minus_29 = 1355795.0;  // T = -29, near the year -1000

// The secular polynomials of Meeus's Astronomical Formulae for Calculators
// (T in Julian centuries from 1900 January 0.5): at T = 0 the published
// constant term; at T = 1 and T = -29 the polynomial evaluated in exact
// rational arithmetic (Python's fractions module) from the published
// coefficients.
struct ArgumentCase {
    const char* name;
    double (*function)(double);
    double at_t0;      // c0
    double at_t1;      // the sum of the coefficients
    double at_tm29;    // the polynomial at T = -29, in exact decimals
};

const ArgumentCase cases[] = {
    {"MeanObliquity", mean_obliquity, 23.452294, 23.439280363, 23.816009593},
    {"SunMeanLongitude", sun_mean_longitude, 279.69668, 36280.4659025,
     -1043742.3475975},
    {"MoonMeanLongitude", moon_mean_longitude, 270.434164, 481538.3161329,
     -13956499.1749281},
    {"SunMeanAnomaly", sun_mean_anomaly, 358.475833, 36357.5254297,
     -1043614.0125833},
    {"MoonMeanAnomaly", moon_mean_anomaly, 296.104608, 477494.9629144,
     -13838463.1400216},
    {"MoonMeanElongation", moon_mean_elongation, 350.737486, 445617.8502519,
     -12912396.8283291},
    {"MoonArgumentOfLatitude", moon_argument_of_latitude, 11.250889,
     483213.2727777, -14012850.1701453},
    {"MoonAscendingNode", moon_ascending_node, 259.183275, -1674.9566448,
     56350.9952172},
    {"EarthOrbitEccentricity", earth_orbit_eccentricity, 0.01675104,
     0.016709114, 0.017857274},
};

// The coefficients are decimals held in binary and Horner rounds at each
// step: a few units in the last place of the result.
double rounding_of(double value) { return 1e-13 * std::fabs(value); }

TEST(FundamentalArguments, ConstantTermAtTheEpoch) {
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.function(jd_1900), c.at_t0);
    }
}

TEST(FundamentalArguments, UnreducedPolynomialAwayFromTheEpoch) {
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.function(jd_2000), c.at_t1, rounding_of(c.at_t1));
        EXPECT_NEAR(c.function(jd_minus_29), c.at_tm29, rounding_of(c.at_tm29));
    }
}

TEST(FundamentalArguments, MemoFollowsItsKeyExactly) {
    const double t1 = 2451545.25;
    const double t2 = std::nextafter(t1, 0.0);  // one ulp earlier
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double first = c.function(t1);
        EXPECT_EQ(c.function(t1), first);  // repeat: the stored value
        const double second = c.function(t2);
        const double third = c.function(t1);
        EXPECT_EQ(third, first);
        // The fast arguments move by far more than an ulp of their value in
        // one ulp of the Julian Day, so a memo that rounded its key shows.
        if (std::fabs(first) > 1000.0) {
            EXPECT_NE(second, first);
        }
    }
}

}  // namespace
