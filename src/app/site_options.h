// The command line's options of a run over many sites (--sites, --grid,
// --date, --lunation, --shard): what each accepts, its value read into
// ManySites, the combinations that do not go together, and their lines of
// --help. command_line.cpp gives them their getopt codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/output_format.h"
#include "input/site_list.h"

enum class SiteOption : unsigned char { sites, grid, date, lunation, shard };
inline constexpr int site_option_count = 5;

// What the option accepts, in the words of the error lines and --help.
std::string site_option_form(SiteOption option);

// Reads the option's value into `many`; false when it is not valid.
bool take_site_option(SiteOption option, std::string_view value, ManySites& many);

// Which options the command line gave, for site_options_conflict.
struct GivenOptions {
    bool site[site_option_count];  // by SiteOption
    bool lat, lon, from, to;
    std::size_t grid_points;       // of --grid; 0 without
};

// The most points a map draws: 2000 x 2000 cells, more than a page shows.
inline constexpr std::size_t map_point_limit = 4'000'000;

// The first combination that does not go together, as one error line
// ("umbrant: --grid and --lat exclude each other"), or "" when they agree.
// `format` is the format the run writes.
std::string site_options_conflict(const GivenOptions& given, OutputFormat format);

// The synopsis line of a run over many sites, for --help, with its newline.
extern const char site_options_synopsis[];

// Each option's --help entry: its name with its value, and the description.
std::vector<std::pair<std::string, std::string>> site_options_help();
