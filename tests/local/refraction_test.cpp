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
    double tolerance_deg;
};

// References, with Python's mpmath at 30 digits. Above 15 degrees the
// Astronomical Almanac's formula R = 0.00452 P / ((273 + T) tan h) degrees.
// From -2 to 15 degrees Bennett's formula for the apparent altitude y (Meeus,
// Astronomical Algorithms, 2nd ed. 1998, ch. 16), R = cot(y + 7.31 / (y +
// 4.4)) arcminutes at 1010 mb and 10 C, with the program's factors (P - 80) /
// 930 and 0.0048 (T - 10) for the atmosphere, R = f_P z / ((z + 39) f_T +
// 60) degrees, and y = h + R(y) solved to convergence (mpmath's findroot).
// The program stops its secant iteration after four evaluations: at and
// below the horizon that leaves up to 7.3e-6 degrees (0.03"), by 5 degrees
// 1e-12; elsewhere the tolerance is the rounding of the double evaluation.
constexpr double four_evaluations_deg = 1e-5;
constexpr double fifth_degree_deg = 1e-11;
constexpr double rounding_deg = 1e-15;

constexpr RefractionCase refraction_cases[] = {
    {"BelowTheLowestAltitude", -2.5, standard_pressure_mb, standard_temperature_c, 0.0, 0.0},
    {"LowestAltitude", -2.0, standard_pressure_mb, standard_temperature_c, 0.86719354101627828,
     four_evaluations_deg},
    {"CanonHorizon", -0.57, standard_pressure_mb, standard_temperature_c, 0.57532906318029891,
     four_evaluations_deg},
    {"GeometricHorizon", 0.0, standard_pressure_mb, standard_temperature_c, 0.4835501501608505,
     four_evaluations_deg},
    {"FiveDegrees", 5.0, standard_pressure_mb, standard_temperature_c, 0.16109485119860892,
     fifth_degree_deg},
    {"TopOfTheIteratedBranch", 15.0, standard_pressure_mb, standard_temperature_c,
     0.060553738557015161, rounding_deg},
    {"ThirtyDegrees", 30.0, standard_pressure_mb, standard_temperature_c, 0.02802348040870697,
     rounding_deg},
    {"FortyFiveDegrees", 45.0, standard_pressure_mb, standard_temperature_c,
     0.016179363957597173, rounding_deg},
    {"NearTheZenith", 89.0, standard_pressure_mb, standard_temperature_c,
     0.0002824118483771221, rounding_deg},
    {"Zenith", 90.0, standard_pressure_mb, standard_temperature_c, 0.0, 0.0},
    // At 1010 mb and 10 C the formula's factors are exactly 1 and 0.
    {"BennettAtmosphere", 0.0, 1010.0, 10.0, 0.48222007595778827, four_evaluations_deg},
    // Warmer air refracts less.
    {"WarmAir", 5.0, standard_pressure_mb, 30.0, 0.14972656853669868, fifth_degree_deg},
};

TEST(Refraction, TableOfAltitudesAndAtmospheres) {
    for (const RefractionCase& c : refraction_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(refraction_deg(c.altitude_deg, c.pressure_mb, c.temperature_c),
                    c.refraction_deg, c.tolerance_deg);
    }
}

// The two branches of the references above at 15 degrees and just above:
// 0.0605537386 (Bennett) and 0.0603822083 (the Almanac), quoted to seven
// decimals.
TEST(Refraction, BranchesMeetAtFifteenDegreesOnlyApproximately) {
    const double at_15 = refraction_deg(15.0, standard_pressure_mb, standard_temperature_c);
    const double above_15 =
        refraction_deg(std::nextafter(15.0, 16.0), standard_pressure_mb, standard_temperature_c);
    EXPECT_NEAR(at_15, 0.0605537, 0.5e-7);
    EXPECT_NEAR(above_15, 0.0603822, 0.5e-7);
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
