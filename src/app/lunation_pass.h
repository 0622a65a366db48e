// One lunation of the canon: candidate, daylight scan and row evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "app/eclipse_record.h"
#include "local/circumstances.h"

// The records of lunation k seen from the site, in time order: none when
// the new moon cannot bring a solar eclipse or none of its daylight
// stretches reaches least_phase (0 to 1).
std::vector<EclipseRecord> process_lunation(std::int32_t k, const SiteGeometry& site,
                                            double least_phase);
