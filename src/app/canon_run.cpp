#include "app/canon_run.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "app/environment.h"
#include "app/progress.h"
#include "canon/lunation_range.h"
#include "canon/lunation_walk.h"
#include "canon/canon_settings.h"
#include "app/dialogue.h"
#include "output/report.h"
#include "output/report_row.h"
#include "commit/report_file.h"
#include "commit/report_plan.h"
#include "local/circumstances.h"

namespace {

constexpr const char* report_file_name = "umbrant.txt";

// The state of one run.
struct CanonRun {
    CanonSettings settings;
    std::int32_t first_lunation;  // first lunation examined
    std::int32_t end_lunation;    // one past the last lunation examined
    unsigned threads;             // threads that evaluate the lunations
    ReportFile report;
    ProgressMeter progress;
};

// One line on the error stream naming the report and the system's reason.
int report_failure(std::FILE* err, const char* what, int error_number) {
    std::fprintf(err, "umbrant: cannot %s %s: %s\n", what, report_file_name,
                 report_error_text(error_number));
    return 1;
}

// True when everything written to the report so far has reached the file.
bool report_intact(std::FILE* report) {
    return std::fflush(report) == 0 && std::ferror(report) == 0;
}

// Ends a run whose report could not be written: the console line is closed,
// the unfinished report discarded, and the reason given.
int abandon_run(std::FILE* out, std::FILE* err, int error_number) {
    std::fputs("\n", out);
    std::fflush(out);
    return report_failure(err, "write", error_number != 0 ? error_number : EIO);
}

}  // namespace

int run_canon(std::FILE* in, std::FILE* out, std::FILE* err) {
    const std::optional<unsigned> threads = thread_count(std::nullopt, err);
    if (!threads) return 2;
    const std::optional<EphemerisModel> model = model_from_environment(err);
    if (!model) return 2;

    std::fputs(canon_banner, out);

    // A report that could not be committed is refused before the first
    // question; open_report_file plans again, for the commit, after the last.
    if (int refusal = 0; !plan_report(report_file_name, refusal)) {
        return report_failure(err, "create", refusal);
    }

    const std::optional<CanonSettings> answers = read_settings(in, out);
    if (!answers) {
        std::fputs("\n", out);
        std::fflush(out);
        std::fputs("umbrant: standard input ended before all five answers were given\n", err);
        return 1;
    }

    CanonRun run{};
    run.settings = *answers;
    run.threads = *threads;

    const LunationRange range =
        lunation_range(run.settings.first_year, run.settings.last_year);
    run.first_lunation = range.first;
    run.end_lunation = range.end;

    int error_number = 0;
    std::optional<ReportFile> report = open_report_file(report_file_name, error_number);
    if (!report) return report_failure(err, "create", error_number);
    run.report = std::move(*report);

    run.progress = progress_for(range);
    std::fputs(progress_start, out);
    advance_progress(run.progress, out);

    // The report is composed in memory and committed to its file at the end
    // (report_file.h); a failed write, found after every lunation or at the
    // commit, is never reported as a finished canon.
    std::FILE* const stream = run.report.stream;
    const auto write_failed = [&] {
        error_number = errno;
        discard_report_file(run.report);
        return abandon_run(out, err, error_number);
    };
    write_report_header(stream, run.settings, *model);
    if (!report_intact(stream)) return write_failed();
    const LunationQuery query{site_geometry(run.settings.site), *model,
                              run.settings.least_phase, false};
    const bool walked = walk_lunations(
        query, run.first_lunation, run.end_lunation, run.threads,
        [&](std::int32_t, std::vector<EclipseRecord>& records) {
            advance_progress(run.progress, out);
            for (const EclipseRecord& record : records) {
                write_report_row(stream, report_row(record));
            }
            return std::ferror(stream) == 0;
        });
    if (!walked) return write_failed();
    if (!finish_report_file(run.report, error_number)) {
        return abandon_run(out, err, error_number);
    }

    std::fputs(progress_done, out);
    std::fflush(out);
    return 0;
}
