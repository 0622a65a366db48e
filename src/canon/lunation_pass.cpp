// One lunation through candidate, daylight scan and row evaluation.
#include "canon/lunation_pass.h"

#include "canon/daylight_scan.h"
#include "canon/delta_t_band.h"
#include "canon/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"
#include "eclipse/path_distance.h"

std::optional<CandidateStart> start_candidate(std::int32_t k, EphemerisModel model) {
    EclipseCandidate candidate{};
    if (!find_eclipse_candidate(k, candidate)) return std::nullopt;
    Evaluation e{};
    e.model = model;
    // begin_scan has to run before candidate_start, which copies the epoch and the Sun's window
    // out of e. No site is set on e, so the start can serve any site.
    const SearchWindow window = begin_scan(e, candidate.greatest_time);
    CandidateStart start = candidate_start(k, e, window);
    start.saros = saros_position(k);
    return start;
}

CandidateStart candidate_start(std::int32_t k, const Evaluation& e, SearchWindow window) {
    // The values follow the order in which CandidateStart declares its fields: the empty braces
    // are the reach, the three nullopt the Moon fit, the band elements and the saros.
    CandidateStart start{k, e.epoch, e.sun_window, window, {}, std::nullopt, std::nullopt, std::nullopt};
    // A Moon fit is carried over only if it was made for this very epoch; otherwise moon stays
    // empty.
    if (e.moon_window_jde == e.epoch.jde) start.moon = e.moon_window;
    return start;
}

void resume_candidate(Evaluation& e, const CandidateStart& start) {
    e.epoch = start.epoch;
    e.sun_window = start.sun_window;
    if (start.moon) {
        e.moon_window = *start.moon;
        // Marks the copied fit as belonging to this epoch, the same match candidate_start tests
        // for.
        e.moon_window_jde = start.epoch.jde;
    }
}

namespace {

// The row's distance from the central line and depth in the path, at its
// greatest eclipse (offset_days from e's epoch).
void add_path_distance(Evaluation& e, double offset_days, EclipseRecord& record) {
    const std::optional<PathDistance> p = row_path_distance(e, offset_days);
    // With no path distance the flag is false and the two fields below keep the values they had.
    record.has_central_line = p.has_value();
    if (!p) return;
    record.central_distance_km = p->central_distance_km;
    record.path_depth = p->path_depth;
}

}  // namespace

std::vector<EclipseRecord> candidate_records(const CandidateStart& start,
                                             const LunationQuery& query) {
    std::vector<EclipseRecord> records;
    Evaluation e{};
    e.site = query.site;
    e.model = query.model;
    // Restores the epoch and the fits but neither site nor model, which are set above from the
    // query; all of it precedes the scan.
    resume_candidate(e, start);
    DaylightIntervals stretches = scan_begun_window(e, start.window);
    for (std::size_t i = 0; i < stretches.count; ++i) {
        // Copied before evaluate_interval is handed the entry, so that either band below gets the
        // stretch as the scan found it.
        const DaylightInterval scanned = stretches.entries[i];
        std::optional<EclipseRecord> record =
            evaluate_interval(e, stretches.entries[i], query.least_phase, start.lunation);
        // A stretch without a record does not end the loop: later stretches of the same candidate
        // may still give one.
        if (!record) continue;
        if (query.model == EphemerisModel::modern) {
            add_path_distance(e, stretches.entries[i].maximum, *record);
        }
        if (query.delta_t_band && query.model == EphemerisModel::modern) {
            if (start.band_elements) {
                add_element_delta_t_band(*start.band_elements, e, scanned, *record);
            } else {
                add_delta_t_band(e, scanned, *record);
            }
        }
        // Empty when the start comes straight from candidate_start, as in process_lunation;
        // start_candidate fills it.
        record->saros = start.saros;
        records.push_back(*record);
    }
    return records;
}

std::vector<EclipseRecord> process_lunation(std::int32_t k, const LunationQuery& query) {
    EclipseCandidate candidate{};
    if (!find_eclipse_candidate(k, candidate)) return {};
    Evaluation e{};
    e.site = query.site;
    e.model = query.model;
    // A candidate that the site sees only at night gives no record: the
    // modern model's Sun over the window is not built for it.
    const std::optional<SearchWindow> window =
        begin_scan_in_daylight(e, candidate.greatest_time);
    if (!window) return {};
    return candidate_records(candidate_start(k, e, *window), query);
}
