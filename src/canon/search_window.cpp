// The modern model's search window, widened from the traditional one until
// no observer can see the eclipse beyond it.
#include "canon/search_window.h"

#include <algorithm>
#include <cmath>

#include "ephem/elp_moon.h"
#include "ephem/numeric.h"
#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"
#include "local/disc_geometry.h"

namespace {

double separation_of(const ApparentPlaces& p) {
    return angular_separation(p.sun.equatorial.declination, p.sun.equatorial.right_ascension,
                              p.moon.equatorial.declination,
                              p.moon.equatorial.right_ascension);
}

}  // namespace

// The truncated series' Moon (elp_moon.h) on the true equator of the
// frame f: the motion it gives over a few hours stands in for the full
// series' between the window's centre and its ends.
TruncatedMoon truncated_moon(double jde, const TrueOfDate& f) {
    const ElpMoonPosition moon = elp_moon_position(jde);
    return TruncatedMoon{
        ecliptic_to_equatorial(f.true_obliquity_deg,
                               EclipticCoordinates{moon.latitude,
                                                   moon.longitude + f.nutation_longitude_deg}),
        moon.parallax};
}

SearchCentre search_centre(double jde) {
    const ApparentPlaces places = apparent_places(jde);
    return SearchCentre{places, solar_perturbations(sun_position(jde), jde),
                        truncated_moon(jde, places.frame)};
}

CarriedPlaces carried_places(const SearchCentre& centre, double jde) {
    const TrueOfDate frame = true_of_date(jde);
    const TruncatedMoon there = truncated_moon(jde, frame);
    const ApparentMoon& from = centre.places.moon;
    ApparentMoon moon{};
    moon.equatorial.right_ascension = normalize_degrees(
        from.equatorial.right_ascension +
            (unwrapped_near(there.equatorial.right_ascension,
                            centre.truncated_moon.equatorial.right_ascension) -
             centre.truncated_moon.equatorial.right_ascension),
        360.0);
    moon.equatorial.declination =
        from.equatorial.declination +
        (there.equatorial.declination - centre.truncated_moon.equatorial.declination);
    moon.parallax = from.parallax + (there.parallax - centre.truncated_moon.parallax);
    moon.distance_km = from.distance_km * std::sin(from.parallax * deg_to_rad) /
                       std::sin(moon.parallax * deg_to_rad);
    const SunPosition traditional = solar_perturbations(sun_position(jde), jde);
    const double motion_deg =
        unwrapped_near(traditional.longitude, centre.traditional_sun.longitude) -
        centre.traditional_sun.longitude;
    const EquatorialCoordinates sun = ecliptic_to_equatorial(
        frame.true_obliquity_deg, EclipticCoordinates{centre.places.sun.latitude,
                                              centre.places.sun.longitude + motion_deg});
    return CarriedPlaces{sun, moon};
}

namespace {

double carried_separation_of(const CarriedPlaces& p) {
    return angular_separation(p.sun.declination, p.sun.right_ascension,
                              p.moon.equatorial.declination, p.moon.equatorial.right_ascension);
}

}  // namespace

double carried_separation_deg(const SearchCentre& centre, double jde) {
    return carried_separation_of(carried_places(centre, jde));
}

double geocentric_separation_deg(double jde) {
    // The modern model's own places, as circumstances_at takes them.
    return separation_of(apparent_places(jde));
}

SearchWindow modern_search_window(double jde) { return modern_search(jde).window; }

ModernSearch modern_search(double jde) {
    const SearchCentre centre = search_centre(jde);
    ModernSearch search{traditional_search_window, centre.places, {}, {}};
    const double centre_deg = separation_of(search.centre);
    // An end is far enough when the discs cannot meet there for any observer
    // and the minimum of the separation lies on the centre's side of it.
    const auto far_enough = [&](double offset_days, CarriedPlaces& places) {
        places = carried_places(centre, jde + offset_days);
        const double carried = carried_separation_of(places);
        const double floor_deg = std::max(eclipse_reach_deg, centre_deg);
        if (carried - carried_places_reach_deg > floor_deg) return true;
        if (carried + carried_places_reach_deg < floor_deg) return false;
        const double s = geocentric_separation_deg(jde + offset_days);
        return s > eclipse_reach_deg && s > centre_deg;
    };
    SearchWindow& window = search.window;
    while (!far_enough(window.begin_days, search.at_begin) &&
           window.begin_days > -max_window_reach_days) {
        window.begin_days = window.begin_days - window_widening_days;
    }
    while (!far_enough(window.end_days, search.at_end) &&
           window.end_days < max_window_reach_days) {
        window.end_days = window.end_days + window_widening_days;
    }
    return search;
}
