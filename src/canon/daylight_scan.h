// Splits a candidate's search window into the stretches with the Sun above
// the observer's horizon. The traditional model searches
// window_half_width_days on either side of the candidate's greatest eclipse
// (scan_grid.h); the modern model widens that window until it holds every
// instant at which its own Sun and Moon can show the eclipse anywhere on
// the Earth (search_window.h). The samples the scan can skip and the
// candidates it need not begin follow from the bound of
// bound_sun_altitude.h.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "canon/bound_delta_t_band.h"
#include "canon/bound_sun_altitude.h"
#include "canon/canon_settings.h"
#include "canon/scan_grid.h"
#include "local/circumstances.h"
#include "local/solvers.h"
#include "time/time_units.h"

// One stretch of daylight; offsets in days from the candidate's epoch.
struct DaylightInterval {
    double start;    // sunrise root, or the window's first sample
    double end;      // sunset root, or the window's end: the scan position
                     // after the last sample
    // Where the solvers' brackets end: `end`, except after a sunset in the
    // window's last step (between its last sample and its end), where they
    // keep the window's end, so that what they find before that sunset is
    // what they found before the window's end was sampled; the row
    // evaluation cuts the eclipse at the sunset.
    double bracket_end;
    double maximum;  // least Sun-Moon separation; set by the row evaluation
    bool starts_at_sunrise;  // false: the window's first sample
    bool ends_at_sunset;     // false: the window's end
};

// At most this many stretches per window; further ones are ignored.
inline constexpr std::size_t max_daylight_intervals = 10;

struct DaylightIntervals {
    DaylightInterval entries[max_daylight_intervals];
    std::size_t count;
    SearchWindow window;  // the window scanned
};

// Sets e.epoch (greatest_time, JDE, and its Delta T), chooses the model's
// search window (the traditional one, or modern_search_window) and returns
// its daylight stretches in time order.
DaylightIntervals scan_daylight_window(Evaluation& e, double greatest_time);

// The two halves of scan_daylight_window, for a walk that begins each
// candidate once for many sites: begin_scan sets e.epoch (and the modern
// model's e.sun_window) and returns the model's window; scan_begun_window
// scans it at e.site. Neither step depends on the other's site.
SearchWindow begin_scan(Evaluation& e, double greatest_time);
DaylightIntervals scan_begun_window(Evaluation& e, SearchWindow window);

// begin_scan for one site, e.site: nothing when the modern model's Sun
// stays below the canon's horizon at the site over the whole window
// (sun_stays_down from the Sun at the candidate's epoch), so that the scan
// would find no daylight; e.epoch is then set but e.sun_window not built,
// which saves its two evaluations of VSOP87. Nothing either when
// one_site_may_see proves from the search's places that the site sees the
// discs apart or the Sun down at every instant of the window, so that no
// stretch could give a row. The traditional model always begins as
// begin_scan.
std::optional<SearchWindow> begin_scan_in_daylight(Evaluation& e, double greatest_time);

// True when the Sun, at topocentric declination and local hour angle `sun`
// (degrees) at the candidate's epoch, cannot come up to the canon's horizon
// (altitude -horizon_depression_deg) at the site anywhere in the window:
// over t minutes the hour angle turns by at most
// max_hour_angle_rate_deg_per_min t and the declination moves by at most
// max_declination_rate_deg_per_min t (both with the parallax), so with
// sin h = sin phi sin delta + cos phi cos delta cos H, whose change with
// delta is at most 1 per radian, sin h stays below sin phi sin delta +
// cos phi cos delta cos(max(0, |H| - turn)) + declination change. The
// bound keeps scan_skip_margin_deg below the horizon (bound_sun_altitude.h).
bool sun_stays_down(const SiteGeometry& site, HourAngleCoordinates sun, SearchWindow window);

// The number of samples after one of value v (degrees) that cannot have the
// other sign when the altitude changes by at most max_change_per_step
// between samples; 0 when max_change_per_step is 0 (no bound known).
inline int samples_of_same_sign(double v, double max_change_per_step) {
    if (!(max_change_per_step > 0.0)) return 0;
    const double room = std::fabs(v) - scan_skip_margin_deg;
    if (!(room > max_change_per_step)) return 0;
    return static_cast<int>(room / max_change_per_step);
}

// The scan itself over an altitude function of the offset (positive: the
// Sun counts as up) and a window. Only the signs of the samples matter (the
// root finder evaluates its brackets itself), so where max_change_per_step
// bounds the change between samples (degrees), the samples that cannot
// change sign are not computed; their offsets are still formed by the same
// repeated addition. max_change_per_step 0 computes every sample.
//
// The window's end, the scan position after the last sample, is a sample
// too: a sunset or a sunrise in the last step is found as a root like any
// other, and a stretch ends at the window's end only with the Sun up there.
template <typename Altitude>
DaylightIntervals scan_window(Altitude&& altitude,
                              SearchWindow window = traditional_search_window,
                              double max_change_per_step = 0.0) {
    DaylightIntervals list{};
    list.window = window;
    int evaluation_count = 0;

    // The offset advances by repeated addition of the step, so the samples
    // of the traditional window are -0.14, -0.14 + step, ... and its end is
    // 0.14124999999999996.
    double t = window.begin_days;
    double previous = t;
    double previous_value = altitude(t);
    bool previous_known = true;  // false when the previous sample was skipped
    bool sun_up = previous_value > 0.0;
    int skip = samples_of_same_sign(previous_value, max_change_per_step);
    if (sun_up) list.entries[0].start = t;
    t = t + scan_step_days;

    // One sample at t; false when the list is full and the scan stops.
    const auto sample = [&](bool at_window_end) {
        if (skip > 0) {
            --skip;
            previous = t;
            previous_known = false;
            return true;
        }
        const double v = altitude(t);
        // The root finder starts from the values at its brackets: the
        // previous sample's, computed now if it was skipped, and this one's.
        const auto root = [&] {
            const double fa = previous_known ? previous_value : altitude(previous);
            return find_root_from(previous, t, fa, v, altitude, solver_tolerance_days,
                                  evaluation_count);
        };
        if (v < 0.0 && sun_up) {
            sun_up = false;
            DaylightInterval& stretch = list.entries[list.count];
            stretch.end = root();
            stretch.bracket_end = at_window_end ? t : stretch.end;
            stretch.ends_at_sunset = true;
            list.count = list.count + 1;
        } else if (v > 0.0 && !sun_up) {
            // A window with more stretches than the list holds keeps the
            // first ones; the later ones are ignored.
            if (list.count == max_daylight_intervals) return false;
            sun_up = true;
            list.entries[list.count].start = root();
            list.entries[list.count].starts_at_sunrise = true;
        }
        skip = samples_of_same_sign(v, max_change_per_step);
        previous = t;
        previous_value = v;
        previous_known = true;
        return true;
    };

    bool going = true;
    while (going && t < window.end_days) {
        going = sample(false);
        if (going) t = t + scan_step_days;
    }
    if (going) sample(true);  // the window's end

    if (sun_up) {
        list.entries[list.count].end = t;
        list.entries[list.count].bracket_end = t;
        list.count = list.count + 1;
    }
    return list;
}
