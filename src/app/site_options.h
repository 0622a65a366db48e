// The command line's options of a run over many sites or of one eclipse
// (--sites, --grid, --date, --lunation, --shard): the combinations that do
// not go together, and the synopsis line of such a run. option_table.h
// reads their values.
#pragma once

#include <cstddef>
#include <string>

#include "app/output_format.h"

// The options in option_table's order, from --sites.
enum class SiteOption : unsigned char { sites, grid, date, lunation, shard };
inline constexpr int site_option_count = 5;

// Which options the command line gave, for site_options_conflict.
struct GivenOptions {
    bool site[site_option_count];  // by SiteOption
    bool lat, lon, from, to;
    std::size_t grid_points;       // of --grid; 0 without
    bool path_only;                // --path-only
};

// The most points a map draws: 2000 x 2000 cells, more than a page shows.
inline constexpr std::size_t map_point_limit = 4'000'000;

// The first combination that does not go together, as one error line
// ("umbrant: --grid and --lat exclude each other"), or "" when they agree.
// `format` is the format the run writes.
std::string site_options_conflict(const GivenOptions& given, OutputFormat format);

// The synopsis lines of a run over one eclipse at one site and of a run
// over many sites, for --help, each with its newline.
extern const char site_options_synopsis[];
