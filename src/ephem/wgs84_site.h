// The modern model's observer: a point on the WGS84 ellipsoid, the figure
// of the Earth of the IERS Conventions' terrestrial frame to within a
// millimetre, at a height above it.
#pragma once

#include "ephem/coordinates.h"

// The length the modern model's parallaxes are counted in, metres: the
// equatorial radius of 6378.140 km (IAU 1976) for which the Moon's and the
// Sun's horizontal parallaxes are given (apparent_places.h). The observer's
// place is expressed in it, so that the two stay in one unit.
inline constexpr double modern_parallax_radius_m = 6378140.0;

// rho sin(phi') and rho cos(phi'), in units of modern_parallax_radius_m, of
// an observer at geodetic latitude latitude_deg (degrees, -90 to 90) and
// height_m metres above the WGS84 ellipsoid (a = 6378137 m, f =
// 1/298.257223563): ERFA's eraGd2gc, exact to the rounding of doubles. The
// height is taken above the ellipsoid: a height above sea level differs by
// the geoid's undulation (-106 m to +85 m), which moves a contact by a few
// tenths of a second at most.
ParallaxFactors wgs84_parallax_factors(double latitude_deg, double height_m);
