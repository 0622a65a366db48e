// The five answers of the dialogue.
#pragma once

#include <cstdint>

#include "ephem/observer_site.h"

struct CanonSettings {
    std::int32_t first_year;  // -1000 to 4000
    std::int32_t last_year;   // first_year to 4000
    ObserverSite site;        // as entered: latitude north, longitude west
    double least_phase;       // 0 to 1
};
