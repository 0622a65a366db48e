#include "app/option_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/environment.h"
#include "app/progress.h"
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

// The report's text for the settings and the records, as the dialogue's run
// writes it to umbrant.txt.
std::string report_text(const RunDescription& run, const std::vector<EclipseRecord>& records) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    if (stream == nullptr) return std::string();
    write_report_header(stream, run.settings, run.model);
    for (const EclipseRecord& record : records) write_report_row(stream, report_row(record));
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::string formatted(OutputFormat format, const RunDescription& run,
                      const std::vector<EclipseRecord>& records) {
    std::string text;
    switch (format) {
        case OutputFormat::report: text = report_text(run, records); break;
        case OutputFormat::csv: append_csv(text, run, records); break;
        case OutputFormat::json: append_json(text, run, records); break;
        case OutputFormat::svg: append_svg_document(text, run, records); break;
    }
    return text;
}

int output_failure(std::FILE* err, const char* what, const std::string& path,
                   int error_number) {
    std::fprintf(err, "umbrant: cannot %s %s: %s\n", what, path.c_str(),
                 report_error_text(error_number != 0 ? error_number : EIO));
    return 1;
}

// Writes the whole text to standard output.
int write_to_stream(std::FILE* out, std::FILE* err, const std::string& text) {
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), out);
    const bool intact = written == text.size() && std::fflush(out) == 0 && std::ferror(out) == 0;
    if (!intact) return output_failure(err, "write", "standard output", errno);
    return 0;
}

}  // namespace

int run_from_options(const CommandLineOptions& options, std::FILE* out, std::FILE* err) {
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
        if (!plan) return output_failure(err, "create", options.output_path, error_number);
    }

    const bool show = !options.quiet && isatty(fileno(err)) == 1;
    if (show) std::fputs(canon_banner, err);
    const LunationRange range = lunation_range(run.settings.first_year, run.settings.last_year);
    ProgressMeter progress = progress_for(range);
    if (show) {
        std::fputs(progress_start, err);
        advance_progress(progress, err);
    }

    std::vector<EclipseRecord> records;
    // The band of magnitudes over Delta T is shown by the CSV and JSON only.
    const bool band = options.format == OutputFormat::csv || options.format == OutputFormat::json;
    const LunationQuery query{site_geometry(run.settings.site), run.model,
                              run.settings.least_phase, band};
    walk_lunations(query, range.first, range.end, *threads,
                   [&](std::int32_t, std::vector<EclipseRecord>& lunation_records) {
                       if (show) advance_progress(progress, err);
                       for (EclipseRecord& r : lunation_records) records.push_back(std::move(r));
                       return true;
                   });
    const std::string text = formatted(options.format, run, records);

    int status = 0;
    if (to_stdout) {
        status = write_to_stream(out, err, text);
    } else if (!commit_report(*plan, text, error_number)) {
        status = output_failure(err, "write", options.output_path, error_number);
    }
    if (show) {
        std::fputs(status == 0 ? progress_done : "\n", err);
        std::fflush(err);
    }
    return status;
}
