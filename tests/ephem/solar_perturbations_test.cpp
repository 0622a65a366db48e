#include "ephem/solar_perturbations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/sun.h"

namespace {

// The perturbations of the Sun by Venus, Jupiter and the Moon and the
// long-period term of Meeus's Astronomical Formulae for Calculators,
// evaluated with Python's mpmath at 30 digits from the published
// coefficients (and added to the mpmath Sun of sun_test.cpp), quoted to ten
// and nine decimals: -0.00275220233, 1.03964985e-5 AU at the 1900 epoch,
// -0.00420676954, 1.10295503e-5 AU at J2000.
constexpr double ten_decimals = 0.5e-10;  // half a unit of the tenth decimal
constexpr double nine_decimals = 0.5e-9;  // half a unit of the ninth decimal

TEST(SolarPerturbations, CorrectionsAtReferenceInstants) {
    // Applied to a zero record, the corrections come out as they are.
    struct Case {
        const char* name;
        double jde, delta_longitude, delta_radius;
    };
    const Case cases[] = {
        {"Epoch1900", 2415020.0, -0.0027522023, 1.03965e-05},
        {"J2000", 2451545.0, -0.0042067695, 1.10296e-05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SunPosition k = solar_perturbations(SunPosition{0.0, 0.0, 0.0}, c.jde);
        EXPECT_EQ(k.latitude, 0.0);
        EXPECT_NEAR(k.longitude, c.delta_longitude, ten_decimals);
        EXPECT_NEAR(k.radius_vector, c.delta_radius, ten_decimals);
    }
}

TEST(SolarPerturbations, CorrectedSunAtTheEpoch) {
    const double jde = 2415020.0;
    const SunPosition sun = solar_perturbations(sun_position(jde), jde);
    EXPECT_EQ(sun.latitude, 0.0);
    EXPECT_NEAR(sun.longitude, 279.641780934, nine_decimals);
    EXPECT_NEAR(sun.radius_vector, 0.983265683, nine_decimals);
}

TEST(SolarPerturbations, SameInstantSameCorrectionsForAnyRecord) {
    const double jde = 2451545.0;
    solar_perturbations(SunPosition{0.0, 0.0, 0.0}, jde);
    // Memo hits from here on: the corrections must still be added to each
    // new record, with the mpmath values -0.00420676953608 and
    // 1.10295503273e-5 AU at J2000. A longitude just above 0 goes negative
    // and is not reduced. The tolerances are the rounding of one addition.
    const SunPosition near_zero = solar_perturbations(SunPosition{0.0, 0.001, 1.0}, jde);
    EXPECT_LT(near_zero.longitude, 0.0);
    EXPECT_NEAR(near_zero.longitude, -0.00320676953608, 1e-14);
    EXPECT_NEAR(near_zero.radius_vector, 1.0000110295503273, 1e-15);
    const SunPosition other = solar_perturbations(SunPosition{0.0, 200.0, 0.5}, jde);
    EXPECT_NEAR(other.longitude, 199.99579323046392, 1e-12);
    EXPECT_NEAR(other.radius_vector, 0.5000110295503273, 1e-15);
}

TEST(SolarPerturbations, BoundedByTheSumOfTheAmplitudes) {
    for (double jde = 1355808.0; jde < 3182030.0; jde += 13.1) {
        const SunPosition k = solar_perturbations(SunPosition{0.0, 0.0, 0.0}, jde);
        ASSERT_LE(std::fabs(k.longitude), 0.00845) << jde;
        ASSERT_LE(std::fabs(k.radius_vector), 7.748e-05) << jde;
    }
}

}  // namespace
