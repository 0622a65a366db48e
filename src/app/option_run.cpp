#include "app/option_run.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/environment.h"
#include "app/progress.h"
#include "app/run_failure.h"
#include "canon/lunation_range.h"
#include "canon/lunation_walk.h"
#include "output/csv_format.h"
#include "output/json_format.h"
#include "output/report.h"
#include "output/report_row.h"
#include "commit/report_commit.h"
#include "commit/report_plan.h"
#include "output/svg/svg_format.h"

namespace {

// The finished text of the run in its format, appended to `text`.
void append_output(std::string& text, OutputFormat format, const RunDescription& run,
                   const std::vector<EclipseRecord>& records) {
    switch (format) {
        case OutputFormat::report: append_report(text, run, records); break;
        case OutputFormat::csv: append_csv(text, run, records); break;
        case OutputFormat::json: append_json(text, run, records); break;
        case OutputFormat::svg: append_svg_document(text, run, records); break;
    }
}

// Writes the whole text to standard output.
int write_to_standard_output(StandardOutput& out, std::FILE* err, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out.stream);
    return standard_output_intact(out) ? 0 : standard_output_failure(err, out.error);
}

}  // namespace

int run_from_options(const CommandLineOptions& options, StandardOutput& out, std::FILE* err) {
    const std::optional<unsigned> threads = thread_count(options.jobs, err);
    if (!threads) return 2;
    const RunDescription run = run_description_of(options);
    const bool to_stdout = options.output_path == "-";

    // How the output file will be committed is decided before the work, so
    // that a place where it cannot be written is found out at once; the
    // finished text takes the place of an earlier file only once complete.
    int error_number = 0;
    std::optional<ReportPlan> plan;
    if (!to_stdout) {
        plan = plan_report(options.output_path.c_str(), error_number);
        if (!plan) return run_failure(err, "create", options.output_path.c_str(), error_number);
    }

    const bool show = !options.quiet && isatty(fileno(err)) == 1;
    if (show) std::fputs(canon_banner, err);
    const LunationRange range = lunation_range(run.settings.first_year, run.settings.last_year);
    ProgressMeter progress = progress_for(range);
    if (show) {
        std::fputs(progress_start, err);
        advance_progress(progress, err);
    }

    // The records of the whole canon, then the finished text, in memory: a
    // text that memory cannot hold fails the run and reaches no file.
    std::vector<EclipseRecord> records;
    // The band of magnitudes over Delta T is shown by the CSV and JSON only.
    const bool band = options.format == OutputFormat::csv || options.format == OutputFormat::json;
    const LunationQuery query{site_geometry(run.settings.site), run.model,
                              run.settings.least_phase, band};
    bool composed = walk_lunations(
        query, range.first, range.end, *threads,
        [&](std::vector<EclipseRecord>& lunation_records) {
            if (show) advance_progress(progress, err);
            return composed_in_memory([&] {
                for (EclipseRecord& r : lunation_records) records.push_back(std::move(r));
            });
        });
    std::string text;
    composed = composed &&
               composed_in_memory([&] { append_output(text, options.format, run, records); });

    int status = 0;
    const char* const shown_path = to_stdout ? "standard output" : options.output_path.c_str();
    if (!composed) {
        status = run_failure(err, "write", shown_path, ENOMEM);
    } else if (to_stdout) {
        status = write_to_standard_output(out, err, text);
    } else if (!commit_report(*plan, text, error_number)) {
        status = run_failure(err, "write", shown_path, error_number);
    }
    if (show) {
        std::fputs(status == 0 ? progress_done : "\n", err);
        std::fflush(err);
    }
    return status;
}
