// What a site marked on a map (svg/map_svg.h, MapSite) says beside its
// name, from its records.
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// One eclipse (`one_eclipse`): "total 1 min 43.2 s, 20:27:50 CEST" (the
// type, the central phase's duration where it is total or annular, and the
// time of greatest eclipse to the second on the run's clock, UT without
// one: "18:27:50 UT"), or "partial 0.987, 18:27:50 UT" with the magnitude;
// empty when nothing is seen. The record of the greatest magnitude where a
// site has more than one. A range of years: "3 eclipses" (of `types`, bits
// of type_bit; 0 for every type, named as type_names gives them: "3 total
// eclipses"), empty for none. `run` holds the site (settings.site) and the
// clock (--tz or --utc-offset).
std::string map_site_note(const RunDescription& run, bool one_eclipse,
                          const std::vector<EclipseRecord>& records, unsigned char types);
