#include "ephem/wgs84_site.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/coordinates.h"

namespace {

struct GeocentricCase {
    const char* name;
    double latitude_deg;  // geodetic
    double longitude_east_deg;
    double height_m;  // above the ellipsoid
    double x_m, y_m, z_m;  // geocentric, Earth-fixed
};

// Geocentric Cartesian coordinates on WGS84 from GeographicLib 2.1.2
// (C. F. F. Karney; Debian's geographiclib-tools), an implementation
// independent of ERFA's:
//   printf 'LAT LON HEIGHT\n' | CartConvert -p 4
// The poles give the ellipsoid's semi-minor axis, 6356752.3142 m (NIMA
// TR8350.2, Table 3.3), the equator its semi-major axis, 6378137 m.
constexpr GeocentricCase geographiclib_cases[] = {
    {"Equator", 0.0, 0.0, 0.0, 6378137.0000, 0.0, 0.0},
    {"NorthPole", 90.0, 0.0, 0.0, 0.0, 0.0, 6356752.3142},
    {"SouthPoleStation", -90.0, 0.0, 2835.0, 0.0, 0.0, -6359587.3142},
    {"Munich", 48.14, 11.58, 519.0, 4177681.0774, 856035.1451, 4727664.9720},
    {"DeadSeaShore", 31.5, 35.5, -430.0, 4431121.2175, 3160688.0475, 3313062.3432},
    {"Everest", 27.9881, 86.925, 8849.0, 302769.9409, 5636026.3489, 2979493.5566},
    {"Quito", -0.1807, -78.4678, 2850.0, 1275671.7923, -6252139.9770, -19989.7275},
    {"Reykjavik", 64.1466, -21.9426, 0.0, 2586853.9061, -1042143.4409, 5716860.3236},
    {"Longyearbyen", 78.22, 15.65, 0.0, 1257892.8508, 352393.5749, 6221997.1171},
    {"Sydney", -33.87, 151.21, 0.0, -4646017.4551, 2553113.8551, -3534482.9055},
};

// The observer's distance from the Earth's axis and from the equator's
// plane, within a millimetre of GeographicLib's (its 0.1 mm rounding and
// ours). Meeus's ellipsoid of the traditional model (a = 6378140 m, b/a =
// 0.99664719) puts every one of these places about 3 m farther out, so an
// observer left on it fails here by three thousand times the tolerance.
TEST(Wgs84Site, GeocentricPlaceAsGeographicLibGivesIt) {
    constexpr double tolerance_m = 1e-3;
    for (const GeocentricCase& c : geographiclib_cases) {
        SCOPED_TRACE(c.name);
        const ParallaxFactors rho = wgs84_parallax_factors(c.latitude_deg, c.height_m);
        EXPECT_NEAR(rho.rho_cos_phi * modern_parallax_radius_m, std::hypot(c.x_m, c.y_m),
                    tolerance_m);
        EXPECT_NEAR(rho.rho_sin_phi * modern_parallax_radius_m, c.z_m, tolerance_m);
        const ParallaxFactors meeus = observer_parallax_factors(c.latitude_deg, c.height_m);
        const double apart_m =
            std::hypot(meeus.rho_cos_phi - rho.rho_cos_phi, meeus.rho_sin_phi - rho.rho_sin_phi) *
            modern_parallax_radius_m;
        EXPECT_GT(apart_m, 2.8);
        EXPECT_LT(apart_m, 3.1);
    }
}

}  // namespace
