// The candidate windows of a whole canon, for the guard tests of the work
// the engine leaves out: every lunation of -1000..4000 that can bring an
// eclipse, in both models, at each of the sites.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "canon/lunation_range.h"
#include "canon/daylight_scan.h"
#include "eclipse/eclipse_candidate.h"
#include "local/circumstances.h"

// Calls visit(k, e, stretches) for each candidate window: e is the
// evaluation at the candidate's epoch (as scan_daylight_window leaves it)
// and stretches its daylight. Stops at the first fatal failure.
template <typename Visit>
void for_each_canon_window(std::initializer_list<ObserverSite> sites, Visit visit) {
    const LunationRange canon = lunation_range(-1000, 4000);
    for (const EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        for (const ObserverSite& site : sites) {
            SCOPED_TRACE(::testing::Message()
                         << (model == EphemerisModel::modern ? "modern" : "traditional")
                         << " model at " << site.latitude << ", " << site.longitude);
            Evaluation e{};
            e.site = site_geometry(site);
            e.model = model;
            for (std::int32_t k = canon.first; k < canon.end; ++k) {
                EclipseCandidate candidate{};
                if (!find_eclipse_candidate(k, candidate)) continue;
                DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
                visit(k, e, stretches);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}
