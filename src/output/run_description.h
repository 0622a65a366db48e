// What a canon run was asked for, as the output formats state it.
#pragma once

#include <optional>

#include "canon/canon_settings.h"
#include "ephem/ephemeris_model.h"

struct RunDescription {
    CanonSettings settings;      // years, site (longitude WEST positive), least phase
    EphemerisModel model;
    std::optional<int> utc_offset_minutes;  // --utc-offset, east of Greenwich positive
};
