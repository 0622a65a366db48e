// A run over many sites from the command line, rows or a map, written in
// site order.
#include "app/sites_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "input/coast_lines.h"
#include "app/map_region.h"
#include "app/progress.h"
#include "app/run_lunations.h"
#include "process/malloc_arena.h"
#include "process/run_failure.h"
#include "input/site_list.h"
#include "canon/eclipse_on_date.h"
#include "ephem/longitude_convention.h"
#include "canon/lunation_range.h"
#include "canon/site_walk.h"
#include "canon/thread_start.h"
#include "commit/report_plan.h"
#include "commit/spool_file.h"
#include "eclipse/global_circumstances.h"
#include "eclipse/path_features.h"
#include "output/map_cells.h"
#include "output/map_path.h"
#include "output/map_sites.h"
#include "output/site_rows.h"
#include "output/svg/map_svg.h"
#include "time/civil_instant.h"
#include "time/delta_t_smh2016.h"

namespace {

// Sites read from the file at a time: the walk's threads share each block.
constexpr std::size_t sites_per_block = 8192;
// The progress line of a run over many sites, as the canon's shows it.
constexpr char sites_progress_start[] = "Calculating sites...       ";
// The civil date (UT) of a candidate's greatest eclipse for the Earth.
std::string candidate_date(const CandidateStart& start) {
    return iso_date(greatest_eclipse_ut(start.epoch));
}

// Where the rows go: standard output as they come, or a spool committed
// to the file at the end.
struct RowOutput {
    StandardOutput* out = nullptr;  // standard output, or nullptr
    std::optional<ReportPlan> plan;
    Spool spool;
    int error_number = 0;
    bool failed = false;

    bool write(std::string_view text) {
        if (failed || text.empty()) return !failed;
        if (out != nullptr) {
            failed = std::fwrite(text.data(), 1, text.size(), out->stream) != text.size();
        } else {
            failed = !append_spool(spool, text, error_number);
        }
        return !failed;
    }
};

// The sites of the run, block by block: grid points computed from their
// number, or the file's sites read in order.
struct SiteBlocks {
    const ManySites* many;
    double elevation_m;  // --elevation: every grid point's, and a file site's without one
    SitesFile file;
    std::size_t skipped = 0;  // file sites passed over before the shard
    std::vector<NamedSite> block;
    std::size_t block_first = 0;  // number of block[0] in the whole list

    // Site n of the whole list (n within the current block for a file).
    SiteLabel label(std::size_t n) const {
        if (many->grid) {
            const GridSpec& g = *many->grid;
            return SiteLabel{std::to_string(n),
                             grid_value(g.latitude, n / g.longitude.count),
                             grid_value(g.longitude, n % g.longitude.count), elevation_m};
        }
        const NamedSite& s = block[n - block_first];
        return SiteLabel{s.name, s.latitude_deg, s.longitude_east_deg,
                         s.elevation_m ? *s.elevation_m : elevation_m};
    }

    // Reads the file's sites first..end-1 into the block (checked before).
    bool load(std::size_t first, std::size_t end, std::string& error) {
        if (many->grid) return true;
        block.clear();
        block_first = first;
        while (skipped < first) {
            if (!next_site(file, error)) return false;
            ++skipped;
        }
        while (block.size() < end - first) {
            std::optional<NamedSite> site = next_site(file, error);
            if (!site) return false;
            block.push_back(std::move(*site));
            ++skipped;
        }
        return true;
    }
};

SiteGeometry geometry_of(const SiteLabel& site, EphemerisModel model) {
    return site_geometry(
        ObserverSite{site.latitude_deg, flip_longitude_convention(site.longitude_east_deg),
                     site.elevation_m},
        model);
}

// The map of the grid before its cells are set: its points, what it shows
// and its titles.
MapGrid empty_map(const GridSpec& grid, const CommandLineOptions& options,
                  const RunDescription& run, const std::string& date) {
    MapGrid map{};
    map.south_deg = grid_value(grid.latitude, 0);
    map.west_deg = grid_value(grid.longitude, 0);
    map.latitude_step_deg = static_cast<double>(grid.latitude.step_units) /
                            static_cast<double>(grid.latitude.scale);
    map.longitude_step_deg = static_cast<double>(grid.longitude.step_units) /
                             static_cast<double>(grid.longitude.scale);
    map.rows = grid.latitude.count;
    map.columns = grid.longitude.count;
    map.values.assign(grid_site_count(grid), 0.0f);
    map.flags.assign(grid_site_count(grid), 0);
    const std::string model = options.model == EphemerisModel::modern ? "modern" : "traditional";
    if (one_eclipse(options.many)) {
        map.kind = MapKind::one_eclipse;
        map.title = "The solar eclipse of " + date + " (" + model +
                    " model): magnitude at greatest eclipse";
        map.legend_title = "Magnitude";
    } else {
        map.kind = MapKind::counts;
        const std::string types = run.types == 0 ? "solar" : type_names(run.types);
        map.title = "Number of " + types + " eclipses seen, " +
                    std::to_string(options.first_year) + " to " +
                    std::to_string(options.last_year) + " (" + model + " model)";
        map.legend_title = "Eclipses";
    }
    return map;
}

// The sites of the file, read whole for a map that marks them; false with
// `error` set when the file cannot be read or holds more than a map marks.
bool read_marked_sites(const std::string& path, std::vector<NamedSite>& sites,
                       std::string& error) {
    SitesFile file;
    std::optional<std::size_t> count;
    if (open_sites_file(path, file, error)) count = count_sites(file, error);
    if (count && *count > most_map_sites) {
        error = "umbrant: " + path + " has " + std::to_string(*count) +
                " sites: a map marks at most " + std::to_string(most_map_sites) +
                "; give --format csv or json for more";
        count.reset();
    }
    for (std::size_t n = 0; count && n < *count; ++n) {
        std::optional<NamedSite> site = next_site(file, error);
        if (!site) count.reset();
        else sites.push_back(std::move(*site));
    }
    close_sites_file(file);
    return count.has_value();
}

// The grid of a map of sites given without --grid: the sites' box widened
// by a sixth of its size on each side (at least 1 degree), in the cells of
// grid_of_box.
GridSpec grid_around(const std::vector<NamedSite>& sites) {
    double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
    for (const NamedSite& site : sites) {
        south = std::min(south, site.latitude_deg);
        north = std::max(north, site.latitude_deg);
        west = std::min(west, site.longitude_east_deg);
        east = std::max(east, site.longitude_east_deg);
    }
    const double pad_lat = std::max(1.0, (north - south) / 6.0);
    const double pad_lon = std::max(1.0, (east - west) / 6.0);
    return grid_of_box(south - pad_lat, north + pad_lat, west - pad_lon, east + pad_lon);
}

}  // namespace

int run_many_sites(const CommandLineOptions& options, unsigned threads, StandardOutput& out,
                   std::FILE* err) {
    std::string error;
    const bool drawn = options.format == OutputFormat::map;
    // A map of a sites file marks the sites over the cells of the grid
    // (--grid, or one around them).
    ManySites many = options.many;
    std::vector<NamedSite> marked;
    if (drawn && many.sites_path) {
        if (!read_marked_sites(*many.sites_path, marked, error)) {
            std::fprintf(err, "%s\n", error.c_str());
            return 1;
        }
        if (!many.grid) many.grid = grid_around(marked);
        many.sites_path.reset();
    }
    if (drawn && !many.grid) {
        // One eclipse alone: the map's own region.
        const std::optional<RunLunations> scan = run_lunations(options, error);
        std::optional<GridSpec> region;
        if (scan) {
            const std::vector<CandidateStart> starts = start_candidates(
                scan->range.first, scan->range.end, options.model, threads, true);
            region = map_region(starts, SiteWalkQuery{options.model, options.least_phase, false},
                                threads, options.path_only, error);
        }
        if (!region) {
            std::fprintf(err, "%s\n", error.c_str());
            return 1;
        }
        many.grid = region;
    }
    std::size_t site_count = 0;
    // The sites file, opened once: checked whole here, read site by site below.
    SitesFile file;
    if (many.grid) {
        site_count = grid_site_count(*many.grid);
    } else {
        std::optional<std::size_t> count;
        if (open_sites_file(*many.sites_path, file, error)) count = count_sites(file, error);
        if (!count) {
            std::fprintf(err, "%s\n", error.c_str());
            return 1;
        }
        site_count = *count;
    }
    const SiteSpan span = many.shard ? shard_sites(site_count, *many.shard) : SiteSpan{0, site_count};
    const std::optional<RunLunations> lunations = run_lunations(options, error);
    if (!lunations) {
        std::fprintf(err, "%s\n", error.c_str());
        return 1;
    }

    RowOutput output;
    const bool to_stdout = options.output_path == "-";
    const char* const shown_path = to_stdout ? "standard output" : options.output_path.c_str();
    if (to_stdout) {
        output.out = &out;
    } else {
        output.plan = plan_report(options.output_path.c_str(), output.error_number);
        if (!output.plan) return run_failure(err, "create", shown_path, output.error_number);
        if (!open_spool(*output.plan, output.spool, output.error_number)) {
            // The spool's folder where it was the temporary one, else the name.
            if (output.spool.folder.empty()) {
                return run_failure(err, "create", shown_path, output.error_number);
            }
            return run_failure(err, "create a temporary file in",
                               output.spool.folder.c_str(), output.error_number);
        }
    }

    SiteBlocks sites{&many, options.elevation_m, std::move(file), 0, {}, 0};

    // Under a limit on the address space a thread's own malloc arena (a
    // 64 MiB mapping) cannot be had: glibc would then map every block the
    // thread allocates by itself, some 20 times slower; the threads share
    // the one arena instead (process/malloc_arena.h).
    if (address_space_limited()) share_one_malloc_arena();
    RunDescription run = run_description_of(options);
    const std::vector<CandidateStart> candidates =
        start_candidates(lunations->range.first, lunations->range.end, options.model, threads,
                         span.end - span.first >= reach_worthwhile_sites);
    std::string date;
    if (one_eclipse(many) && !candidates.empty()) {
        date = candidate_date(candidates.front());
        run.settings.first_year = run.settings.last_year =
            std::stoi(date.substr(0, date.size() - 6));
    }
    const SiteRowFormat format =
        options.format == OutputFormat::json ? SiteRowFormat::json_lines : SiteRowFormat::csv;
    // The band of magnitudes over Delta T is shown by the rows' formats.
    const SiteWalkQuery query{options.model, options.least_phase, true};

    MapGrid map{};
    if (drawn) map = empty_map(*many.grid, options, run, date);
    if (drawn && one_eclipse(many) && options.model == EphemerisModel::modern &&
        !candidates.empty()) {
        map.delta_t_sigma_s = delta_t_smh2016_sigma_seconds(candidates.front().epoch.jde);
        // The path as lines, from the eclipse's elements (a central eclipse).
        if (const std::optional<EclipseElements> e =
                eclipse_elements(candidates.front().lunation)) {
            const std::vector<PathRow> rows = path_table(e->elements, e->greatest_hours);
            if (!rows.empty()) {
                add_map_path(map, path_features(rows, e->elements, e->greatest_hours), rows);
            }
        }
    }

    // The share of the sites done, on standard error where it is a terminal.
    const bool show = !options.quiet && isatty(fileno(err)) == 1;
    ProgressMeter progress{0, static_cast<std::int32_t>(span.end - span.first) + 1, -1};
    if (show) {
        std::fputs(sites_progress_start, err);
        advance_progress(progress, err);
    }
    const auto shown = [&](int status) {
        if (show) {
            std::fputs(status == 0 ? command_line_done(options.output_path).c_str() : "\n", err);
            std::fflush(err);
        }
        return status;
    };

    std::string header;
    if (!drawn) append_site_rows_header(header, format, run);
    bool complete = output.write(header);
    for (std::size_t first = span.first; complete && first < span.end; first += sites_per_block) {
        const std::size_t end = std::min(first + sites_per_block, span.end);
        if (!sites.load(first, end, error)) {
            shown(1);
            std::fprintf(err, "%s\n", error.c_str());
            close_spool(output.spool);
            close_sites_file(sites.file);
            return 1;
        }
        const auto site_at = [&](std::size_t i) { return geometry_of(sites.label(first + i), options.model); };
        const auto finish = [&](std::size_t i, std::vector<EclipseRecord>& records) {
            std::string text;
            if (drawn) {
                set_map_cell(map, first + i, records, run.types);
                return text;
            }
            const SiteLabel label = sites.label(first + i);
            RunDescription site_run = run;
            site_run.settings.site = geometry_of(label, options.model).site;
            if (run.types != 0) {
                std::erase_if(records, [&](const EclipseRecord& r) {
                    return !record_has_type(r, run.types);
                });
            }
            append_site_rows(text, format, site_run, label, records);
            return text;
        };
        complete = walk_sites(candidates, query, end - first, site_at, threads, finish,
                              [&](std::size_t, std::string& text) {
                                  if (show) advance_progress(progress, err);
                                  return output.write(text);
                              });
    }
    close_sites_file(sites.file);
    if (complete && drawn) {
        // The coast of the map's box, where GSHHG and libnetcdf are there; a
        // coastline file that cannot be read costs the map its coast and
        // says so on err.
        const double half_lon = map.longitude_step_deg / 2.0;
        const double half_lat = map.latitude_step_deg / 2.0;
        CoastRead coast = read_coast_lines(
            gshhg_low_path,
            CoastBox{map.west_deg - half_lon,
                     map.west_deg + map.longitude_step_deg * static_cast<double>(map.columns) -
                         half_lon,
                     map.south_deg - half_lat,
                     map.south_deg + map.latitude_step_deg * static_cast<double>(map.rows) -
                         half_lat});
        if (!coast.warning.empty()) std::fprintf(err, "%s\n", coast.warning.c_str());
        map.coast = std::move(coast.lines);
        if (!marked.empty()) {
            map.sites.resize(marked.size());
            const auto label_of = [&](std::size_t i) {
                const NamedSite& s = marked[i];
                return SiteLabel{s.name, s.latitude_deg, s.longitude_east_deg,
                                 s.elevation_m ? *s.elevation_m : options.elevation_m};
            };
            complete = walk_sites(
                candidates, query, marked.size(),
                [&](std::size_t i) { return geometry_of(label_of(i), options.model); }, threads,
                [&](std::size_t i, std::vector<EclipseRecord>& records) {
                    RunDescription site_run = run;
                    site_run.settings.site = geometry_of(label_of(i), options.model).site;
                    return map_site_note(site_run, one_eclipse(many), records, run.types);
                },
                [&](std::size_t i, std::string& note) {
                    map.sites[i] = MapSite{marked[i].name, marked[i].latitude_deg,
                                           marked[i].longitude_east_deg, std::move(note)};
                    return true;
                });
        }
        std::string svg;
        append_map_svg(svg, map);
        complete = output.write(svg);
    }

    if (to_stdout) {
        if (!standard_output_intact(out) || output.failed) {
            shown(1);
            return standard_output_failure(err, out.error);
        }
        return shown(0);
    }
    if (output.failed) {
        close_spool(output.spool);
        shown(1);
        return run_failure(err, "write", shown_path, output.error_number);
    }
    if (!commit_spool(*output.plan, output.spool, output.error_number)) {
        shown(1);
        return run_failure(err, "write", shown_path, output.error_number);
    }
    return shown(0);
}
