#include "app/daylight_scan.h"

#include "local/circumstances.h"
#include "time/delta_t.h"
#include "time/time_units.h"

namespace {

// Half-width of the window around the candidate's greatest eclipse, days.
constexpr double window_half_width_days = 0.14;
// Sampling step of the Sun's altitude: 5 minutes (5/1440 day).
constexpr double scan_step_days = 0.003472222222222222;

}  // namespace

DaylightIntervals scan_daylight_window(double greatest_time) {
    candidate_epoch.jde = greatest_time;
    candidate_epoch.delta_t_days = delta_t_seconds(greatest_time) / seconds_per_day;
    return scan_window(sun_altitude_function);
}

DaylightIntervals scan_window(Objective altitude) {
    DaylightIntervals list{};
    int evaluation_count = 0;

    // The offset advances by repeated addition of the step, so the samples
    // are -0.14, -0.14 + step, ... and the loop ends at 0.14124999999999996.
    double t = -window_half_width_days;
    double previous = t;
    bool sun_up = altitude(t) > 0.0;
    if (sun_up) list.entries[0].start = t;
    t = t + scan_step_days;

    while (t < window_half_width_days) {
        const double v = altitude(t);
        if (v < 0.0 && sun_up) {
            sun_up = false;
            list.entries[list.count].end =
                find_root(previous, t, altitude, solver_tolerance_days, evaluation_count);
            list.count = list.count + 1;
        } else if (v > 0.0 && !sun_up) {
            // A window with more stretches than the list holds keeps the
            // first ones; the later ones are ignored.
            if (list.count == max_daylight_intervals) break;
            sun_up = true;
            list.entries[list.count].start =
                find_root(previous, t, altitude, solver_tolerance_days, evaluation_count);
        }
        previous = t;
        t = t + scan_step_days;
    }

    if (sun_up) {
        list.entries[list.count].end = t;
        list.count = list.count + 1;
    }
    return list;
}
