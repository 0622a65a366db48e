// The modern model's apparent geocentric places of the Sun and the Moon
// against the JPL DE431 files at 33 instants from -1000 to 4000
// (tests/data/swetest_de431_places.tsv, recorded by
// tools/record_de431_places.sh, whose commands head the file).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/apparent_places.h"

namespace {

constexpr double arcsec = 1.0 / 3600.0;
constexpr double au_km = 149597870.7;

struct Recorded {
    double jd_tt;
    double sun_ra, sun_dec, sun_au;
    double moon_ra, moon_dec, moon_km;
};

std::vector<Recorded> recorded_places() {
    std::ifstream in(UMBRANT_TEST_DATA "/swetest_de431_places.tsv");
    std::vector<Recorded> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'j') continue;
        std::istringstream fields(line);
        Recorded r{};
        fields >> r.jd_tt >> r.sun_ra >> r.sun_dec >> r.sun_au >> r.moon_ra >> r.moon_dec >>
            r.moon_km;
        rows.push_back(r);
    }
    return rows;
}

// The largest differences allowed per era: arcseconds of great circle for
// the places, AU and km for the geometric distances, each about 1.3 times
// the largest met at the fixture's instants of the era (measured, in the
// same order: Sun, Sun's distance, Moon, Moon's distance):
//   -1000..599   1.22"  7.0e-7 AU  0.92"  0.21 km
//    600-1799    0.23"  8.3e-8 AU  0.35"  0.12 km
//   1800-2399    0.033" 8.8e-9 AU  0.020" 0.12 km
//   2400-3399    0.18"  5.4e-8 AU  0.23"  0.11 km
//   3400-4000    0.43"  2.5e-7 AU  0.42"  0.26 km
// Both theories are corrected to DE431 (de431_correction.h); far from the
// present what is left is the precession of IAU 2006 against the Swiss
// Ephemeris's long-term precession (Vondrak et al. 2011), which part by up
// to an arcsecond and move both bodies alike. In 1800-2399 the targets,
// 0.05" for each body, hold (the theories alone gave the Sun 0.074", VSOP87's
// own drift). The Moon's distance is printed to 0.15 km. A fault in the
// aberration, the light time, the frame bias, the nutation or the
// correction moves one of these by 0.02" to 20".
struct Era {
    double from_year, to_year;
    double sun_arcsec, sun_au, moon_arcsec, moon_km;
};
constexpr Era eras[] = {
    {-1001.0, 600.0, 1.6, 1e-6, 1.2, 0.3},     {600.0, 1800.0, 0.31, 1.1e-7, 0.46, 0.17},
    {1800.0, 2400.0, 0.05, 1.2e-8, 0.05, 0.16}, {2400.0, 3400.0, 0.24, 7e-8, 0.3, 0.15},
    {3400.0, 4001.0, 0.56, 3.3e-7, 0.55, 0.34},
};

double great_circle_arcsec(double ra1, double dec1, double ra2, double dec2) {
    const double d = 0.017453292519943295;
    const double c = std::sin(dec1 * d) * std::sin(dec2 * d) +
                     std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
    const double s = std::hypot(
        std::cos(dec2 * d) * std::sin((ra1 - ra2) * d),
        std::cos(dec1 * d) * std::sin(dec2 * d) -
            std::sin(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d));
    return std::atan2(s, c) / d / arcsec;
}

TEST(ApparentPlacesDe431, SunAndMoonWithinTheirEraLimits) {
    const std::vector<Recorded> rows = recorded_places();
    ASSERT_FALSE(rows.empty());
    for (const Recorded& r : rows) {
        const double year = 2000.0 + (r.jd_tt - 2451545.0) / 365.25;
        const Era* era = nullptr;
        for (const Era& e : eras) {
            if (year >= e.from_year && year < e.to_year) era = &e;
        }
        ASSERT_NE(era, nullptr) << year;
        SCOPED_TRACE(testing::Message() << "JD " << r.jd_tt << ", year " << year);
        const ApparentPlaces p = apparent_places(r.jd_tt);
        EXPECT_LT(great_circle_arcsec(p.sun.equatorial.right_ascension,
                                      p.sun.equatorial.declination, r.sun_ra, r.sun_dec),
                  era->sun_arcsec);
        EXPECT_NEAR(p.sun.radius_au, r.sun_au, era->sun_au);
        EXPECT_LT(great_circle_arcsec(p.moon.equatorial.right_ascension,
                                      p.moon.equatorial.declination, r.moon_ra, r.moon_dec),
                  era->moon_arcsec);
        EXPECT_NEAR(p.moon.distance_km, r.moon_km, era->moon_km);
    }
}

}  // namespace
