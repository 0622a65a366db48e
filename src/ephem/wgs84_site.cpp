// The observer on the WGS84 ellipsoid, through ERFA.
#include "ephem/wgs84_site.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "ephem/numeric.h"

ParallaxFactors wgs84_parallax_factors(double latitude_deg, double height_m) {
    // At longitude 0 the geocentric vector lies in the meridian plane: x is
    // the distance from the axis, z from the equator. eraGd2gc fails only
    // for an unknown ellipsoid or a latitude beyond the poles, neither of
    // which a checked site can give; its vector is then zero.
    double xyz[3] = {0.0, 0.0, 0.0};
    eraGd2gc(ERFA_WGS84, 0.0, latitude_deg * deg_to_rad, height_m, xyz);
    return ParallaxFactors{xyz[2] / modern_parallax_radius_m,
                           xyz[0] / modern_parallax_radius_m};
}
