// The candidate windows of a whole canon, for the guard tests of the work
// the engine leaves out: every lunation of -1000..4000 that can bring an
// eclipse, in both models, at each of the sites; and the records of a range
// of years at one site.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstddef>
#include <initializer_list>

#include "canon/lunation_range.h"
#include "canon/daylight_scan.h"
#include "eclipse/eclipse_candidate.h"
#include "canon/row_evaluation.h"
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
            e.site = site_geometry(site, model);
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

// The stretches of every candidate of a range of years at one site, each
// with the record it gives at least phase 0: visit(e, scanned, narrowed,
// record), e as evaluate_interval left it, `scanned` the stretch as the scan
// found it, `narrowed` as evaluate_interval left it (its ends at the
// contacts where the eclipse begins or ends at one).
template <typename Visit>
void for_each_record(std::int32_t first_year, std::int32_t last_year, ObserverSite site,
                     EphemerisModel model, Visit visit) {
    const LunationRange range = lunation_range(first_year, last_year);
    Evaluation e{};
    e.site = site_geometry(site, model);
    e.model = model;
    for (std::int32_t k = range.first; k < range.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
        for (std::size_t i = 0; i < stretches.count; ++i) {
            const DaylightInterval scanned = stretches.entries[i];
            DaylightInterval narrowed = scanned;
            if (auto record = evaluate_interval(e, narrowed, 0.0, k)) {
                SCOPED_TRACE(::testing::Message() << "lunation " << k);
                visit(e, scanned, narrowed, *record);
            }
        }
    }
}
