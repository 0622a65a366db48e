/*
 * Centres an evaluation's epoch on the greatest eclipse, with Delta T turned from seconds into
 * days, before scanning the Sun's altitude around it.
 */
#include "app/daylight_scan.h"

#include "time/delta_t.h"
#include "time/time_units.h"

DaylightIntervals scan_daylight_window(Evaluation& e, double greatest_time) {
    e.epoch.jde = greatest_time;
    e.epoch.delta_t_days = delta_t_seconds(greatest_time) / seconds_per_day;
    return scan_window([&e](double offset) { return sun_altitude_function(e, offset); },
                       max_sun_altitude_change_per_step_deg);
}
