// Whether one site can see a modern candidate, from the cheap series.
#include "canon/coarse_site_reach.h"

#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"
#include "ephem/true_of_date.h"

namespace {

// The annual aberration of the Sun in longitude at 1 AU, degrees
// (-20.4898 arcseconds; Meeus, Astronomical Algorithms, eq. 25.10).
constexpr double sun_aberration_deg_au = -20.4898 / 3600.0;

// The Sun of sun.h with its perturbations, apparent, on the true equator
// of the frame f, at jde.
EquatorialCoordinates cheap_sun(double jde, const TrueOfDate& f) {
    const SunPosition sun = solar_perturbations(sun_position(jde), jde);
    return ecliptic_to_equatorial(
        f.true_obliquity_deg,
        EclipticCoordinates{sun.latitude, sun.longitude + f.nutation_longitude_deg +
                                              sun_aberration_deg_au / sun.radius_vector});
}

}  // namespace

CoarsePlaces coarse_places(const SiteGeometry& site, double jde, double delta_t_days) {
    const TrueOfDate frame = true_of_date(jde);
    CoarsePlaces c{};
    const double offsets[3] = {-coarse_reach_days, 0.0, coarse_reach_days};
    for (int i = 0; i < 3; ++i) {
        const double at = jde + offsets[i];
        const EquatorialCoordinates sun = cheap_sun(at, frame);
        const TruncatedMoon moon = truncated_moon(at, frame);
        c.places.offset[i] = offsets[i];
        c.places.sun_ra[i] = sun.right_ascension;
        c.places.sun_dec[i] = sun.declination;
        c.places.moon_ra[i] = moon.equatorial.right_ascension;
        c.places.moon_dec[i] = moon.equatorial.declination;
        c.places.moon_parallax[i] = moon.parallax;
    }
    for (int i : {0, 2}) {
        c.places.sun_ra[i] = unwrapped_near(c.places.sun_ra[i], c.places.sun_ra[1]);
        c.places.moon_ra[i] = unwrapped_near(c.places.moon_ra[i], c.places.moon_ra[1]);
    }
    c.local_sidereal_hours = apparent_local_sidereal_hours(
        jde - delta_t_days, frame.sidereal_less_era_hours, site.site.longitude);
    return c;
}

bool coarse_site_may_see(const SiteGeometry& site, double jde, double delta_t_days) {
    const CoarsePlaces c = coarse_places(site, jde, delta_t_days);
    return one_site_walk_may_see(site, c.places, c.local_sidereal_hours, -coarse_reach_days,
                                 coarse_reach_days, coarse_model_margin_deg);
}
