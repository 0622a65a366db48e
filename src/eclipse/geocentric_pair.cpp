// The modern model's geocentric Sun and Moon, and its Delta T, for the
// eclipse as a whole.
#include "eclipse/geocentric_pair.h"

#include <cmath>

#include "ephem/apparent_places.h"
#include "ephem/numeric.h"
#include "local/circumstances.h"
#include "time/delta_t_smh2016.h"
#include "time/time_units.h"

GeocentricPair geocentric_pair(double jde) {
    const ApparentPlaces places = apparent_places(jde);
    // The apparent sidereal time of Greenwich (longitude 0) the local
    // circumstances use, the Earth rotation angle plus the frame's sidereal
    // term (true_of_date.h), of the TT instant taken as UT.
    const double sidereal_hours =
        apparent_local_sidereal_hours(jde, places.sidereal_less_era_hours, 0.0);
    GeocentricPair pair{};
    pair.sun = places.sun.equatorial;
    pair.sun_distance_er = places.sun.radius_au * earth_radii_per_au;
    pair.moon = places.moon.equatorial;
    pair.moon_distance_er = 1.0 / std::sin(places.moon.parallax * deg_to_rad);
    pair.ephemeris_sidereal_deg = degrees_per_hour * sidereal_hours;
    return pair;
}

ModelDeltaT model_delta_t(double jde) {
    return ModelDeltaT{delta_t_smh2016_modern_seconds(jde), delta_t_smh2016_sigma_seconds(jde)};
}
