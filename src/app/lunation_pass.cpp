/*
 * Carries one lunation from new moon to report rows: it finds the candidate, stops when no eclipse
 * is possible, splits the window into daylight stretches and writes a row for each stretch that
 * evaluate_interval accepts.
 */
#include "app/lunation_pass.h"

#include "app/daylight_scan.h"
#include "app/report.h"
#include "app/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"

void process_lunation(std::int32_t k, std::FILE* report,
                      const CanonSettings& settings) {
    EclipseCandidate candidate{};
    find_eclipse_candidate(k, candidate);
    if (candidate.possible == 0) return;

    DaylightIntervals stretches = scan_daylight_window(candidate.greatest_time);
    for (std::size_t i = 0; i < stretches.count; ++i) {
        const std::optional<ReportRow> row =
            evaluate_interval(stretches.entries[i], settings, k);
        if (row) write_report_row(report, *row);
    }
}
