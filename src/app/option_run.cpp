// A canon run from the command line, from the planned output to the
// committed text.
#include "app/option_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "process/environment.h"
#include "process/malloc_arena.h"
#include "app/option_values.h"
#include "app/progress.h"
#include "app/run_lunations.h"
#include "process/run_failure.h"
#include "app/sites_run.h"
#include "app/whole_earth_run.h"
#include "canon/lunation_range.h"
#include "canon/lunation_walk.h"
#include "output/csv_format.h"
#include "output/json_format.h"
#include "output/local_clock.h"
#include "output/report.h"
#include "output/report_row.h"
#include "output/ics_format.h"
#include "output/table_format.h"
#include "commit/report_commit.h"
#include "commit/report_plan.h"
#include "output/svg/svg_format.h"

namespace {

// The output's text, composed as the walk hands over the eclipses: the
// report, CSV and JSON line by line, while the other threads are still
// evaluating lunations; the SVG, which scales its timeline to all eclipses
// and picks among them, the table, whose columns are as wide as their
// widest cell, and the calendar, at the end. The text is the same as from the whole
// list of eclipses at once.
struct OutputText {
    OutputText(OutputFormat output_format, const RunDescription& described)
        : format(output_format), run(described) {}
    OutputFormat format;
    const RunDescription& run;
    std::string text;
    std::size_t eclipse_count = 0;
    std::vector<EclipseRecord> held_eclipses;  // svg, table, ics
    std::int64_t made_unix_seconds = 0;        // the calendar's DTSTAMP
};

void begin_text(OutputText& out) {
    switch (out.format) {
        case OutputFormat::report:
            append_report_header(out.text, out.run.settings, out.run.model);
            break;
        case OutputFormat::csv: append_csv_header(out.text, out.run); break;
        case OutputFormat::json: append_json_opening(out.text, out.run); break;
        case OutputFormat::svg:
        case OutputFormat::table:
        case OutputFormat::ics:
        case OutputFormat::map: break;  // a map is drawn by the run over a grid
        default: break;                 // the eclipse as a whole: whole_earth_run.h
    }
}

void add_eclipse(OutputText& out, EclipseRecord& eclipse) {
    switch (out.format) {
        case OutputFormat::report: append_report_row(out.text, report_row(eclipse)); break;
        case OutputFormat::csv: append_csv_line(out.text, out.run, eclipse); break;
        case OutputFormat::json:
            append_json_eclipse(out.text, out.run, eclipse, out.eclipse_count == 0);
            break;
        case OutputFormat::svg:
        case OutputFormat::table:
        case OutputFormat::ics:
        case OutputFormat::map: out.held_eclipses.push_back(std::move(eclipse)); break;
        default: break;
    }
    ++out.eclipse_count;
}

void finish_text(OutputText& out) {
    switch (out.format) {
        case OutputFormat::report: break;
        case OutputFormat::csv: break;
        case OutputFormat::json: append_json_closing(out.text, out.eclipse_count > 0); break;
        case OutputFormat::svg: append_svg_document(out.text, out.run, out.held_eclipses); break;
        case OutputFormat::table: append_table(out.text, out.run, out.held_eclipses); break;
        case OutputFormat::ics:
            append_ics(out.text, out.run, out.held_eclipses, out.made_unix_seconds);
            break;
        case OutputFormat::map: break;
        default: break;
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
    // A map (of a grid, of sites or of one eclipse alone) is a run over many sites.
    if (many_sites(options.many) || options.format == OutputFormat::map) {
        return run_many_sites(options, *threads, out, err);
    }
    share_one_malloc_arena();
    RunDescription run = run_description_of(options);
    std::string error;
    const std::optional<RunLunations> lunations = run_lunations(options, error);
    if (!lunations) {
        std::fprintf(err, "%s\n", error.c_str());
        return 1;
    }
    if (one_eclipse(options.many)) {
        // The years named in the outputs are those of the one eclipse.
        run.settings.first_year = run.settings.last_year = lunations->eclipse_year;
        const std::string format_error = format_conflict({}, options.format, lunations->eclipse_year);
        if (!format_error.empty()) {
            std::fprintf(err, "%s\n", format_error.c_str());
            return 2;
        }
    }
    const bool to_stdout = options.output_path == "-";
    // Shown with -q too: a slip in the longitude's sign is not progress.
    if (const std::string warning = clock_longitude_warning(run); !warning.empty()) {
        std::fprintf(err, "%s\n", warning.c_str());
    }
    // A calendar is stamped with the time it is made, known before the work.
    std::int64_t made_unix_seconds = 0;
    if (options.format == OutputFormat::ics) {
        const std::optional<std::int64_t> made = file_creation_time(err);
        if (!made) return 2;
        made_unix_seconds = *made;
    }

    // How the output file will be committed is decided before the work, so
    // that a place where it cannot be written is found out at once; the
    // finished text takes the place of an earlier file only once complete.
    int error_number = 0;
    std::optional<ReportPlan> plan;
    if (!to_stdout) {
        plan = plan_report(options.output_path.c_str(), error_number);
        if (!plan) return run_failure(err, "create", options.output_path.c_str(), error_number);
    }

    if (whole_earth_format(options.format)) {
        // The eclipse as a whole: no site, no walk of the canon; the text is
        // committed as the canon's is.
        std::string error;
        const std::optional<std::string> whole = whole_earth_text(options, error);
        if (!whole) {
            std::fprintf(err, "%s\n", error.c_str());
            return 1;
        }
        if (to_stdout) return write_to_standard_output(out, err, *whole);
        if (!commit_report(*plan, *whole, error_number)) {
            return run_failure(err, "write", options.output_path.c_str(), error_number);
        }
        return 0;
    }

    const bool show = !options.quiet && isatty(fileno(err)) == 1;
    if (show) std::fputs(command_line_banner(run.model).c_str(), err);
    const LunationRange range = lunations->range;
    ProgressMeter progress = progress_for(range);
    if (show) {
        std::fputs(progress_start, err);
        advance_progress(progress, err);
    }

    // The finished text is composed in memory as the eclipses come: a text
    // that memory cannot hold stops the walk, fails the run and reaches no
    // file.
    OutputText text(options.format, run);
    text.made_unix_seconds = made_unix_seconds;
    bool composed = composed_in_memory([&] { begin_text(text); });
    // The band of magnitudes over Delta T is shown by the CSV, JSON and
    // table, and chooses the eclipses by type in the modern model.
    const bool band = options.format == OutputFormat::csv ||
                      options.format == OutputFormat::json ||
                      options.format == OutputFormat::table || run.types != 0;
    const LunationQuery query{site_geometry(run.settings.site, run.model), run.model,
                              run.settings.least_phase, band};
    composed = composed &&
               walk_lunations(query, range.first, range.end, *threads,
                              [&](std::vector<EclipseRecord>& lunation_records) {
                                  if (show) advance_progress(progress, err);
                                  return composed_in_memory([&] {
                                      for (EclipseRecord& r : lunation_records) {
                                          if (record_has_type(r, run.types)) add_eclipse(text, r);
                                      }
                                  });
                              });
    composed = composed && composed_in_memory([&] { finish_text(text); });

    int status = 0;
    const char* const shown_path = to_stdout ? "standard output" : options.output_path.c_str();
    if (!composed) {
        status = run_failure(err, "write", shown_path, ENOMEM);
    } else if (to_stdout) {
        status = write_to_standard_output(out, err, text.text);
    } else if (!commit_report(*plan, text.text, error_number)) {
        status = run_failure(err, "write", shown_path, error_number);
    }
    if (show) {
        std::fputs(status == 0 ? command_line_done(options.output_path).c_str() : "\n", err);
        std::fflush(err);
    }
    return status;
}
