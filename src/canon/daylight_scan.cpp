#include "canon/daylight_scan.h"

#include <algorithm>

#include "canon/search_window.h"

SearchWindow begin_scan(Evaluation& e, double greatest_time) {
    const SearchWindow window = e.model == EphemerisModel::modern
                                    ? modern_search_window(greatest_time)
                                    : traditional_search_window;
    const double reach_days = std::max(-window.begin_days, window.end_days);
    begin_candidate(e, greatest_time, reach_days + delta_t_band_reach_days);
    return window;
}

DaylightIntervals scan_begun_window(Evaluation& e, SearchWindow window) {
    return scan_window([&e](double offset) { return sun_altitude_function(e, offset); },
                       window, max_sun_altitude_change_per_step(e.site));
}

DaylightIntervals scan_daylight_window(Evaluation& e, double greatest_time) {
    const SearchWindow window = begin_scan(e, greatest_time);
    return scan_begun_window(e, window);
}
