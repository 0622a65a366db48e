#include "local/refraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The report's standard atmosphere.
constexpr double standard_pressure_mb = 1013.0;
constexpr double standard_temperature_c = 10.0;

struct RefractionCase {
    const char* name;
    double altitude_deg;
    double pressure_mb;
    double temperature_c;
    double refraction_deg;
};

constexpr RefractionCase refraction_cases[] = {
    {"BelowTheLowestAltitude", -2.5, standard_pressure_mb, standard_temperature_c, 0.0},
    {"LowestAltitude", -2.0, standard_pressure_mb, standard_temperature_c, 0.8672008073433167},
    {"CanonHorizon", -0.57, standard_pressure_mb, standard_temperature_c, 0.5753331510519569},
    {"GeometricHorizon", 0.0, standard_pressure_mb, standard_temperature_c, 0.4835511776462801},
    {"FiveDegrees", 5.0, standard_pressure_mb, standard_temperature_c, 0.1610948511995252},
    {"TopOfTheIteratedBranch", 15.0, standard_pressure_mb, standard_temperature_c,
     0.06055373855701518},
    {"ThirtyDegrees", 30.0, standard_pressure_mb, standard_temperature_c, 0.02802348040870698},
    {"FortyFiveDegrees", 45.0, standard_pressure_mb, standard_temperature_c, 0.016179363957597184},
    {"NearTheZenith", 89.0, standard_pressure_mb, standard_temperature_c, 0.00028241184837713427},
    {"Zenith", 90.0, standard_pressure_mb, standard_temperature_c, 0.0},
    // At 1010 mb and 10 C the formula's factors are exactly 1 and 0.
    {"BennettAtmosphere", 0.0, 1010.0, 10.0, 0.4822210820084329},
    // Warmer air refracts less.
    {"WarmAir", 5.0, standard_pressure_mb, 30.0, 0.14972656853716307},
};

TEST(Refraction, TableOfAltitudesAndAtmospheres) {
    for (const RefractionCase& c : refraction_cases) {
        SCOPED_TRACE(c.name);
        // Given to the last digit: same operations, same rounding.
        EXPECT_EQ(refraction_deg(c.altitude_deg, c.pressure_mb, c.temperature_c), c.refraction_deg);
    }
}

TEST(Refraction, BranchesMeetAtFifteenDegreesOnlyApproximately) {
    const double at_15 = refraction_deg(15.0, standard_pressure_mb, standard_temperature_c);
    const double above_15 =
        refraction_deg(std::nextafter(15.0, 16.0), standard_pressure_mb, standard_temperature_c);
    EXPECT_NEAR(at_15, 0.0605537, 0.5e-7);     // quoted to seven decimals
    EXPECT_NEAR(above_15, 0.0603822, 0.5e-7);  // quoted to seven decimals
}

TEST(Refraction, VanishesOutsideMinusTwoToNinety) {
    for (double altitude : {-90.0, std::nextafter(-2.0, -3.0), 90.0, 120.0}) {
        SCOPED_TRACE(altitude);
        EXPECT_EQ(refraction_deg(altitude, standard_pressure_mb, standard_temperature_c), 0.0);
    }
    EXPECT_GT(refraction_deg(std::nextafter(90.0, 0.0), standard_pressure_mb, standard_temperature_c),
              0.0);
}

}  // namespace
