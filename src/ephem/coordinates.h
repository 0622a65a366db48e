// Transformations that carry a body from the ecliptic to the observer's
// horizon. All angles in degrees, right ascension and hour angle included.
#pragma once

#include "ephem/observer_site.h"

struct EclipticCoordinates {
    double latitude;   // degrees
    double longitude;  // degrees
};

struct EquatorialCoordinates {
    double declination;      // degrees
    double right_ascension;  // degrees
};

// An equatorial place with the local hour angle in place of the right
// ascension: the frame that turns with the Earth.
struct HourAngleCoordinates {
    double declination;  // degrees
    double hour_angle;   // degrees, positive west, not reduced
};

// The sine and cosine of one angle, for angles that stay fixed over many
// evaluations (the observer's latitude, the obliquity of one instant).
struct SineCosine {
    double sine;
    double cosine;
};
// sin and cos of angle_deg (degrees).
SineCosine sine_cosine(double angle_deg);

struct HorizontalCoordinates {
    double altitude;  // degrees above the geometric horizon
    double azimuth;   // degrees from the south, positive toward the west,
                      // (-180, 180]
};

// Geocentric parallax factors of an observer height_m metres above the
// reference ellipsoid (b/a = 0.99664719, a = 6378140 m; Meeus ch. 11):
// rho sin(phi') and rho cos(phi'), in equatorial radii, for a geographic
// latitude in degrees; the height's terms are exact for any height, and
// a height of 0 adds nothing (sea level).
struct ParallaxFactors {
    double rho_sin_phi;
    double rho_cos_phi;
};
ParallaxFactors observer_parallax_factors(double latitude, double height_m);

// Ecliptic {latitude, longitude} to equatorial {declination, right ascension
// in [0, 360)} for the obliquity, given by its sine and cosine or in degrees.
EquatorialCoordinates ecliptic_to_equatorial(SineCosine obliquity,
                                             EclipticCoordinates ecliptic);
EquatorialCoordinates ecliptic_to_equatorial(double obliquity_deg,
                                             EclipticCoordinates ecliptic);

// Geocentric to topocentric equatorial place. local_sidereal_hours: the
// site's local sidereal time, hours; sin_parallax: sine of the body's
// equatorial horizontal parallax; geocentric: {declination, right
// ascension}; rho: the site's parallax factors. The right ascension of the
// result is not reduced to [0, 360).
EquatorialCoordinates topocentric_place(double local_sidereal_hours,
                                        double sin_parallax,
                                        EquatorialCoordinates geocentric,
                                        ParallaxFactors rho);
// The body's distance from the observer, in the unit of
// geocentric_distance (Earth equatorial radii, as the parallax factors):
// from the body's topocentric declination and hour angle (degrees, as
// topocentric_place gives them), the site's vector r = rho and the
// geocentric distance D, the root of D^2 = D'^2 + 2 D' (u'.r) + |r|^2 along
// the topocentric direction u'. Exact for a point body.
double topocentric_distance(double geocentric_distance, HourAngleCoordinates topocentric,
                            ParallaxFactors rho);

// The same for a Julian Day in Universal Time and a site, with the sidereal
// time and the parallax factors computed here.
EquatorialCoordinates topocentric_place(double jd_ut, double sin_parallax,
                                        EquatorialCoordinates geocentric,
                                        ObserverSite site);

// {declination, hour angle} to {altitude, azimuth} for the observer's
// latitude, given by its sine and cosine or in degrees.
HorizontalCoordinates equatorial_to_horizontal(SineCosine latitude,
                                               HourAngleCoordinates place);
HorizontalCoordinates equatorial_to_horizontal(double latitude_deg,
                                               HourAngleCoordinates place);

// The initial bearing of the great circle from a point at latitude
// `from_latitude_deg` to one at `to_latitude_deg`, `east_deg` further east
// (the longitude of `to` minus that of `from`), counted from the pole
// through the east, degrees in [0, 360). Any frame: declination and right
// ascension, or altitude and an azimuth counted toward the left.
double great_circle_bearing(double from_latitude_deg, double to_latitude_deg, double east_deg);

// Position angle of `to` seen from `from`, counted from the north point of
// `from` through the east (counterclockwise on the sky), degrees in
// [0, 360): the P angle of published eclipse circumstances, for the Moon's
// centre seen from the Sun's.
double north_position_angle(EquatorialCoordinates from, EquatorialCoordinates to);
