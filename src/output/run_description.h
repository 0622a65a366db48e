// What a canon run was asked for, as the output formats state it.
#pragma once

#include <optional>
#include <string>

#include "canon/canon_settings.h"
#include "ephem/ephemeris_model.h"

struct RunDescription {
    CanonSettings settings;      // years, site (longitude WEST positive), least phase
    EphemerisModel model;
    std::optional<int> utc_offset_minutes;  // --utc-offset, east of Greenwich positive
    std::string time_zone;       // --tz: an IANA name or "lmt"; empty for none
                                 // (at most one of the two clocks is set)
    std::string site_name;       // --name: UTF-8 without control characters; may be empty
    unsigned char types;         // --type: bit 1 << EclipseType of each type asked
                                 // for; 0 for every type
};
