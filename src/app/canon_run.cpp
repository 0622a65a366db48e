// The dialogue's run from the banner to "Done.": questions, walk, progress
// display and the committed report.
#include "app/canon_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogue.h"
#include "process/environment.h"
#include "process/malloc_arena.h"
#include "app/progress.h"
#include "process/run_failure.h"
#include "process/standard_output.h"
#include "canon/canon_settings.h"
#include "canon/lunation_range.h"
#include "canon/lunation_walk.h"
#include "commit/report_commit.h"
#include "commit/report_plan.h"
#include "local/circumstances.h"
#include "output/report.h"
#include "output/report_row.h"

namespace {

constexpr const char* report_file_name = "umbrant.txt";

// Ends a run whose report could not be written: the console line is closed
// and the reason given.
int abandon_run(std::FILE* out, std::FILE* err, int error_number) {
    std::fputs("\n", out);
    std::fflush(out);
    return run_failure(err, "write", report_file_name, error_number);
}

// One line on the error stream for standard input that cannot be read.
int input_failure(std::FILE* err, int error_number) {
    std::fprintf(err, "umbrant: cannot read standard input: %s\n",
                 std::strerror(error_number != 0 ? error_number : EIO));
    return 1;
}

bool is_directory(std::FILE* stream) {
    struct stat status {};
    return fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

int run_canon(std::FILE* in, StandardOutput& console, std::FILE* err) {
    std::FILE* const out = console.stream;
    const std::optional<unsigned> threads = thread_count(std::nullopt, err);
    if (!threads) return 2;
    const std::optional<EphemerisModel> model = model_from_environment(err);
    if (!model) return 2;

    std::fputs(canon_banner, out);

    // A report that could not be committed is refused before the first
    // question; the commit is planned again after the last.
    if (int refusal = 0; !plan_report(report_file_name, refusal)) {
        return run_failure(err, "create", report_file_name, refusal);
    }
    if (is_directory(in)) return input_failure(err, EISDIR);

    const std::optional<CanonSettings> answers = read_settings(in, out);
    if (!answers) {
        const int read_error = std::ferror(in) != 0 ? errno : 0;
        std::fputs("\n", out);
        std::fflush(out);
        if (std::ferror(in) != 0) return input_failure(err, read_error);
        std::fputs("umbrant: standard input ended before all five answers were given\n", err);
        return 1;
    }
    // The questions went to standard output; one that failed would have
    // the canon run unseen. The report is not touched.
    if (!standard_output_intact(console)) return standard_output_failure(err, console.error);
    const CanonSettings settings = *answers;

    int error_number = 0;
    const std::optional<ReportPlan> plan = plan_report(report_file_name, error_number);
    if (!plan) return run_failure(err, "create", report_file_name, error_number);

    const LunationRange range = lunation_range(settings.first_year, settings.last_year);
    ProgressMeter progress = progress_for(range);
    std::fputs(progress_start, out);
    advance_progress(progress, out);

    // The report is composed in memory while the canon runs, each lunation's
    // lines as it is delivered, and committed to its file at once at the end
    // (report_commit.h); a failure of either is never reported as a
    // finished canon.
    std::string text;
    bool composed = composed_in_memory(
        [&] { append_report_header(text, settings, *model); });
    const LunationQuery query{site_geometry(settings.site, *model), *model, settings.least_phase,
                              false};
    share_one_malloc_arena();
    composed = composed &&
               walk_lunations(query, range.first, range.end, *threads,
                              [&](std::vector<EclipseRecord>& records) {
                                  advance_progress(progress, out);
                                  return composed_in_memory([&] {
                                      for (const EclipseRecord& record : records) {
                                          append_report_row(text, report_row(record));
                                      }
                                  });
                              });
    if (!composed) return abandon_run(out, err, ENOMEM);
    if (!standard_output_intact(console)) return standard_output_failure(err, console.error);
    if (!commit_report(*plan, text, error_number)) return abandon_run(out, err, error_number);

    // The report is committed; a console that fails now still fails the run.
    std::fputs(progress_done, out);
    if (!standard_output_intact(console)) return standard_output_failure(err, console.error);
    return 0;
}
