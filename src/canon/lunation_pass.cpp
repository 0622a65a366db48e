#include "canon/lunation_pass.h"

#include "canon/daylight_scan.h"
#include "canon/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"

std::vector<EclipseRecord> process_lunation(std::int32_t k, const LunationQuery& query) {
    std::vector<EclipseRecord> records;
    EclipseCandidate candidate{};
    if (!find_eclipse_candidate(k, candidate)) return records;

    Evaluation e{};
    e.site = query.site;
    e.model = query.model;
    DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
    for (std::size_t i = 0; i < stretches.count; ++i) {
        const DaylightInterval scanned = stretches.entries[i];
        std::optional<EclipseRecord> record =
            evaluate_interval(e, stretches.entries[i], query.least_phase, k);
        if (!record) continue;
        if (query.delta_t_band && query.model == EphemerisModel::modern) {
            add_delta_t_band(e, scanned, *record);
        }
        records.push_back(*record);
    }
    return records;
}
