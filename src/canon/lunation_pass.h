// One lunation of the canon: candidate, daylight scan and row evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "canon/eclipse_record.h"
#include "local/circumstances.h"

// What the canon asks of every lunation.
struct LunationQuery {
    SiteGeometry site;
    EphemerisModel model;
    double least_phase;  // 0 to 1
    bool delta_t_band;   // modern model: also the magnitudes over Delta T +- 1 sigma
};

// The records of lunation k seen from the site, in time order: none when
// the new moon cannot bring a solar eclipse or none of its daylight
// stretches reaches the least phase.
std::vector<EclipseRecord> process_lunation(std::int32_t k, const LunationQuery& query);
