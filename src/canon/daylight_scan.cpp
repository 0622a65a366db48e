#include "canon/daylight_scan.h"


DaylightIntervals scan_daylight_window(Evaluation& e, double greatest_time) {
    begin_candidate(e, greatest_time);
    return scan_window([&e](double offset) { return sun_altitude_function(e, offset); },
                       max_sun_altitude_change_per_step(e.site));
}
