// The daylight stretches of a candidate's search window, from the Sun's
// altitude sampled every five minutes.
#include "canon/daylight_scan.h"

#include <algorithm>
#include <cmath>

#include "canon/candidate_places.h"
#include "canon/coarse_site_reach.h"
#include "canon/one_site_reach.h"
#include "canon/search_window.h"
#include "ephem/numeric.h"

namespace {

// The stored places' Sun and Moon as the evaluation's own fits.
void take_stored_fits(Evaluation& e, const CandidatePlaces& places) {
    e.sun_window = places.sun_window;
    e.moon_window = places.moon;
    e.moon_window_jde = e.epoch.jde;
}

}  // namespace

SearchWindow begin_scan(Evaluation& e, double greatest_time) {
    begin_epoch(e, greatest_time);
    if (e.model != EphemerisModel::modern) return traditional_search_window;
    if (const std::optional<CandidatePlaces> stored = stored_candidate_places(greatest_time)) {
        take_stored_fits(e, *stored);
        return stored->search.window;
    }
    const ModernSearch search = modern_search(greatest_time);
    begin_sun_window(e, candidate_fit_reach_days(search.window), search.centre.sun);
    return search.window;
}

std::optional<SearchWindow> begin_scan_in_daylight(Evaluation& e, double greatest_time) {
    if (e.model != EphemerisModel::modern) return begin_scan(e, greatest_time);
    begin_epoch(e, greatest_time);
    const std::optional<CandidatePlaces> stored = stored_candidate_places(greatest_time);
    // Without stored places, the cheap series first: a candidate they prove
    // unseen at the site would not pass one_site_may_see either
    // (coarse_site_reach.h), so with them the screen would only cost time.
    if (!stored && !coarse_site_may_see(e.site, greatest_time, e.epoch.delta_t_days)) {
        return std::nullopt;
    }
    const ModernSearch search = stored ? stored->search : modern_search(greatest_time);
    const HourAngleCoordinates sun =
        sun_at_epoch(e, search.centre.sun, search.centre.sidereal_less_era_hours);
    if (sun_stays_down(e.site, sun, search.window)) return std::nullopt;
    // sun_at_epoch left the site's sidereal time at the epoch in e.last.
    if (!one_site_may_see(e.site, search, e.last.local_sidereal_time_hours)) return std::nullopt;
    if (stored) {
        take_stored_fits(e, *stored);
    } else {
        begin_sun_window(e, candidate_fit_reach_days(search.window), search.centre.sun);
    }
    return search.window;
}

bool sun_stays_down(const SiteGeometry& site, HourAngleCoordinates sun, SearchWindow window) {
    // The scan's last sample may lie a rounding beyond the window's end.
    const double reach_minutes = (reach_of(window) + scan_step_days) * minutes_per_day;
    // Brings the hour angle to within 180 degrees of the meridian, so that its size is the
    // distance from it: 350 becomes -10.
    const double hour_angle = normalize_degrees(sun.hour_angle + 180.0, 360.0) - 180.0;
    // The closest to the meridian the Sun can come. With a reach of 0.14 day, 206.6 minutes turn
    // it by 52 degrees, so 170 leaves 118; at 0 it may culminate within the window.
    const double nearest_hour_angle =
        std::max(0.0, std::fabs(hour_angle) - max_hour_angle_rate_deg_per_min * reach_minutes);
    const double declination_rad = sun.declination * deg_to_rad;
    const double sine_bound =
        site.latitude.sine * std::sin(declination_rad) +
        site.latitude.cosine * std::cos(declination_rad) *
            std::cos(nearest_hour_angle * deg_to_rad) +
        max_declination_rate_deg_per_min * reach_minutes * deg_to_rad;
    // A bound of 1 or more excludes nothing and asin could not take it; the negated test sends a
    // NaN the same way, to the full scan.
    if (!(sine_bound < 1.0)) return false;
    const double highest_deg = std::asin(sine_bound) * rad_to_deg;
    return highest_deg + horizon_depression_deg + scan_skip_margin_deg < 0.0;
}

DaylightIntervals scan_begun_window(Evaluation& e, SearchWindow window) {
    // e.site must be set by now, as its latitude bounds the change per step: 1.2635 degrees at the
    // equator, where a sample at 10 degrees lets the next 7 be skipped.
    return scan_window([&e](double offset) { return sun_altitude_function(e, offset); },
                       window, max_sun_altitude_change_per_step(e.site));
}

DaylightIntervals scan_daylight_window(Evaluation& e, double greatest_time) {
    const SearchWindow window = begin_scan(e, greatest_time);
    return scan_begun_window(e, window);
}
