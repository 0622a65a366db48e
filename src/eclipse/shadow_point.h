// Where the axis of the Moon's shadow meets the Earth, from the Besselian
// elements (besselian_elements.h): the point's geodetic place, the Sun's
// altitude there, the radii of the penumbra and the umbra on the ground,
// and the path's width and the central duration at that point. After the
// Explanatory Supplement to the Astronomical Ephemeris (1961, ch. 9) and
// Meeus, Elements of Solar Eclipses 1951-2200 (1989), on the reference
// ellipsoid of the observer's parallax (coordinates.h: a = 6378.140 km,
// b/a = 0.99664719).
#pragma once

#include <optional>

#include "eclipse/besselian_elements.h"
#include "ephem/coordinates.h"

// The Earth's equatorial radius, km (the ellipsoid of coordinates.h).
inline constexpr double earth_equatorial_radius_km = 6378.140;

// An observer's coordinates in the fundamental frame of the instant,
// equatorial Earth radii, with their rates per hour (the Earth's turning).
struct FundamentalPlace {
    double xi, eta, zeta;
    double xi_rate, eta_rate;
};

// The place at geodetic latitude_deg (north) and longitude_east_deg, at sea
// level, in the frame of elements `at` (elements_for_ut: mu the true
// Greenwich hour angle) with rates `rates` (element_rates_at).
FundamentalPlace fundamental_place(const InstantElements& at, const InstantElements& rates,
                                   double latitude_deg, double longitude_east_deg);
// The same for an observer of parallax factors rho (coordinates.h: rho
// sin phi', rho cos phi', its height above the ellipsoid counted).
FundamentalPlace fundamental_place(const InstantElements& at, const InstantElements& rates,
                                   const ParallaxFactors& rho, double longitude_east_deg);

// A point of the ground and its fundamental coordinates.
struct GroundPoint {
    double latitude_deg;        // geodetic, north positive
    double longitude_east_deg;  // (-180, 180]
    FundamentalPlace place;
};

// The point of the ground (the sunward side of the ellipsoid) whose
// fundamental coordinates are (xi, eta) at `at` (elements_for_ut) with
// rates `rates`, or nothing when (xi, eta) lies outside the Earth's
// section.
std::optional<GroundPoint> ground_point(const InstantElements& at, const InstantElements& rates,
                                        double xi, double eta);

// The Sun's geometric altitude at the ground point g at `at`, degrees.
double sun_altitude_at(const InstantElements& at, const GroundPoint& g);

struct AxisPoint {
    double latitude_deg;        // geodetic, north positive
    double longitude_east_deg;  // (-180, 180]
    double sun_altitude_deg;    // geometric, above the point's horizon
    double penumbra_radius;     // L1 = l1 - zeta tan f1, Earth radii
    double umbra_radius;        // L2 = l2 - zeta tan f2: negative for a total
                                // eclipse, positive for an annular one
    double width_km;            // of the path, across the central line
    double duration_s;          // of the central phase on the central line
    FundamentalPlace place;
};

// The point under the shadow's axis t_hours from the elements' t0, or
// nothing when the axis misses the Earth.
std::optional<AxisPoint> axis_point(const BesselianElements& e, double t_hours);

// The distance of the axis from the Earth's centre on the fundamental
// plane, with y stretched by the Earth's flattening (y / rho1): below 1
// when the axis meets the ellipsoid. Earth radii.
double axis_distance_scaled(const InstantElements& at);

// The distance on the fundamental plane from the axis (x, y) to the
// Earth's section, the ellipse of semi-axes 1 (along x) and rho1 (along y):
// positive outside it, Earth radii, to 1e-12 (Newton's steps on the
// ellipse's parameter). What the penumbra must reach, where
// axis_distance_scaled - 1 would overstate it by up to 1 / rho1 (0.34%)
// toward the poles of the section. For an axis inside the section, 0.
double limb_distance(const InstantElements& at);

// 1 / rho1 for declination d: the stretch of y that makes the Earth's
// section a circle, rho1 = sqrt(1 - e^2 cos^2 d).
double flattening_stretch(double d_deg);
