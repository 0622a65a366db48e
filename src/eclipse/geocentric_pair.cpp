// The modern model's geocentric Sun and Moon, and its Delta T, for the
// eclipse as a whole.
#include "eclipse/geocentric_pair.h"

#include <cmath>

#include "ephem/apparent_places.h"
#include "ephem/numeric.h"
#include "local/circumstances.h"
#include "time/delta_t_smh2016.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

GeocentricPair geocentric_pair(double jde) {
    const ApparentPlaces places = apparent_places(jde, Fk5Correction::omitted);
    // Mean sidereal time of Greenwich (longitude 0) plus the equation of the
    // equinoxes, the apparent sidereal time the local circumstances use, of
    // the TT instant taken as UT.
    const double sidereal_hours =
        sidereal_time_hours(jde, 0.0) + places.equation_of_equinoxes_hours;
    GeocentricPair pair{};
    pair.sun = places.sun.equatorial;
    pair.sun_distance_er = places.sun.radius_au / sun_sin_parallax_1au;
    pair.moon = places.moon.equatorial;
    pair.moon_distance_er = 1.0 / std::sin(places.moon.parallax * deg_to_rad);
    pair.ephemeris_sidereal_deg = degrees_per_hour * sidereal_hours;
    return pair;
}

ModelDeltaT model_delta_t(double jde) {
    return ModelDeltaT{delta_t_smh2016_elp_seconds(jde), delta_t_smh2016_sigma_seconds(jde)};
}
