// The settings of a canon: the five answers of the dialogue, and the
// tolerance to which every instant of the canon is found.
#pragma once

#include <cstdint>

#include "ephem/observer_site.h"

// The range of years the canon serves, both included.
inline constexpr std::int32_t earliest_canon_year = -1000;
inline constexpr std::int32_t latest_canon_year = 4000;

struct CanonSettings {
    std::int32_t first_year;  // earliest_canon_year to latest_canon_year
    std::int32_t last_year;   // first_year to latest_canon_year
    ObserverSite site;        // as entered: latitude north, longitude west
    double least_phase;       // 0 to 1
};

// Sunrise, sunset, greatest eclipse and the contacts are all found to
// 1e-6 day (about 0.09 s).
inline constexpr double solver_tolerance_days = 1e-6;
