// The geocentric Sun and Moon of the modern model at one instant, as the
// eclipse-as-a-whole computations (Besselian elements, global circumstances,
// the path) take them: apparent equatorial places for the true equator and
// equinox of date, distances in equatorial Earth radii, the apparent
// sidereal time of Greenwich, and the model's Delta T with its uncertainty.
//
// This is the one place where those computations meet the ephemerides: they
// see the modern model only through these two functions, so that a change
// of the model's theories (Moon, Sun, precession-nutation, sidereal time)
// reaches them here and nowhere else.
#pragma once

#include "ephem/coordinates.h"

struct GeocentricPair {
    EquatorialCoordinates sun;   // apparent, degrees, right ascension in [0, 360)
    double sun_distance_er;      // centre to centre, equatorial Earth radii
    EquatorialCoordinates moon;  // apparent, degrees, right ascension in [0, 360)
    double moon_distance_er;     // centre to centre, equatorial Earth radii
    double ephemeris_sidereal_deg;  // apparent sidereal time of Greenwich
                                    // with the TT instant read as UT (the
                                    // ephemeris sidereal time), degrees, not
                                    // reduced
};

// The astronomical unit in equatorial Earth radii, 1 / sin(8.794"): the
// solar parallax of the elements' conventions (NASA's canons, the
// almanacs, and the Sun's radius of besselian_elements.h), for the Sun's
// distance. (The one-site evaluation's sun_sin_parallax_1au, 4.2634e-5,
// is sin 8.794" rounded down by 1.1e-5 of itself: as the Sun's distance it
// took 3e-6 Earth radii off l1 and l2.)
inline constexpr double earth_radii_per_au = 23455.1747;

// Degrees of the Earth's turning per second of UT (1.0027379093 sidereal
// seconds per solar second, sidereal_time.cpp): the ephemeris sidereal time
// runs ahead of the true one by this times Delta T.
inline constexpr double sidereal_degrees_per_ut_second = 1.0027379093 * 15.0 / 3600.0;

// The pair at jde (Julian Day, dynamical time TT). The places are those the modern model's
// local circumstances start from (apparent_places, FK5 correction omitted;
// the Moon's distance from its horizontal parallax, the Sun's from its
// radius vector in AU times earth_radii_per_au), so the elements and the
// one-site evaluation agree by construction. Pure; any thread.
GeocentricPair geocentric_pair(double jde);

// The modern model's Delta T at jde and its standard error, seconds.
struct ModelDeltaT {
    double seconds;        // TT - UT
    double sigma_seconds;  // one standard error
};
ModelDeltaT model_delta_t(double jde);
