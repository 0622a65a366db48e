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
    double right_ascension;  // degrees; holds the hour angle where a caller
                             // has replaced one by the other
};

struct HorizontalCoordinates {
    double altitude;  // degrees above the geometric horizon
    double azimuth;   // degrees from the south, positive toward the west,
                      // (-180, 180]
};

// Geocentric parallax factors of a sea-level observer on the reference
// ellipsoid (b/a = 0.99664719): rho sin(phi') and rho cos(phi'), in
// equatorial radii, for a geographic latitude in degrees.
struct ParallaxFactors {
    double rho_sin_phi;
    double rho_cos_phi;
};
ParallaxFactors observer_parallax_factors(double latitude);

// Ecliptic {latitude, longitude} to equatorial {declination, right ascension
// in [0, 360)} for the obliquity in degrees. The sine and cosine of the
// obliquity are memoised on it.
EquatorialCoordinates ecliptic_to_equatorial(double obliquity,
                                             EclipticCoordinates ecliptic);

// Geocentric to topocentric equatorial place. jd_ut: Julian Day in Universal
// Time; sin_parallax: sine of the body's equatorial horizontal parallax;
// geocentric: {declination, right ascension}; site: the observer. The
// right ascension of the result is not reduced to [0, 360).
EquatorialCoordinates topocentric_place(double jd_ut, double sin_parallax,
                                        EquatorialCoordinates geocentric,
                                        ObserverSite site);

// {declination, hour angle} (hour angle in degrees, positive west, any
// range) to {altitude, azimuth} for the observer's latitude in degrees. The
// sine and cosine of the latitude are memoised on it.
HorizontalCoordinates equatorial_to_horizontal(double latitude,
                                               EquatorialCoordinates equatorial);
