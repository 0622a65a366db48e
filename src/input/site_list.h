// The sites of a run over many places: a grid of latitudes and longitudes,
// or a CSV file of named sites, and the share of them that one process of a
// cluster job takes (--shard).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// --grid SOUTH:NORTH:STEP,WEST:EAST:STEP (degrees, north and EAST
// positive, plain decimals with at most six decimals). The points run from
// SOUTH to NORTH and from WEST to EAST by STEP, both ends included where
// a whole number of steps reaches them. Each value is held as a whole
// number of units of the finest decimal given, so that a point's
// coordinate is exactly the double of its decimal text (30.7, never
// 30.700000000000003), the value `--lat 30.7` gives.
struct GridAxis {
    std::int64_t first_units;  // SOUTH or WEST
    std::int64_t step_units;   // > 0
    std::int64_t scale;        // units per degree: 10^decimals
    std::size_t count;         // points on the axis, at least 1
};
struct GridSpec {
    GridAxis latitude;
    GridAxis longitude;
};

// The grid of the text, or nothing when it is not one (a bad number, SOUTH
// above NORTH, out of range, a step of 0, more than grid_site_limit points).
std::optional<GridSpec> parse_grid(std::string_view text);
inline constexpr std::size_t grid_site_limit = 100'000'000;

// Point i of an axis, degrees.
double grid_value(const GridAxis& axis, std::size_t i);

// Sites of the grid in grid order: latitude rows from SOUTH to NORTH, each
// row from WEST to EAST; site n is row n / longitude.count.
inline std::size_t grid_site_count(const GridSpec& grid) {
    return grid.latitude.count * grid.longitude.count;
}

// --shard I/N: the I-th (0 <= I < N) of N parts of the sites, N from 1 to
// shard_count_limit. Part I holds sites floor(I S / N) to floor((I+1) S / N)
// - 1 of S, so the parts joined in order are the sites in order.
struct ShardSpec {
    std::size_t index;
    std::size_t count;
};
inline constexpr std::size_t shard_count_limit = 1'000'000;
std::optional<ShardSpec> parse_shard(std::string_view text);

struct SiteSpan {
    std::size_t first;
    std::size_t end;
};
SiteSpan shard_sites(std::size_t site_count, const ShardSpec& shard);

// The options of a run over many sites.
struct ManySites {
    std::optional<std::string> sites_path;  // --sites FILE
    std::optional<GridSpec> grid;           // --grid
    std::optional<ShardSpec> shard;         // --shard I/N
    std::optional<std::string> date;        // --date, as "YYYY-MM-DD" (iso_date's form)
    std::optional<std::int32_t> lunation;   // --lunation N
};
inline bool many_sites(const ManySites& many) { return many.sites_path || many.grid; }
inline bool one_eclipse(const ManySites& many) { return many.date || many.lunation; }

// --date YYYY-MM-DD: a year from -1000 to 4000 (astronomical, at least four
// digits, a minus sign before a negative one, none before year 0), a day
// of that month in the canon's calendar (is_civil_date: Julian to
// 1582-10-04, Gregorian from 1582-10-15); the text in iso_date's form
// ("0999-03-01" for "999-3-1"), or nothing.
std::optional<std::string> parse_date(std::string_view text);

// A site of the sites file.
struct NamedSite {
    std::string name;           // UTF-8, no control characters
    double latitude_deg;        // north positive, -90 to 90
    double longitude_east_deg;  // EAST positive, -180 to 180
    std::optional<double> elevation_m;  // metres; none without an elevation column
};

// The sites file read site by site: a header line naming the columns
// (name, lat, lon and optionally elevation, in any order, nothing else),
// then one site per line, RFC 4180 fields (quoted where they hold a comma),
// blanks around a field ignored, LF or CRLF line ends, blank lines skipped.
// Latitude and longitude take the command line's forms (48.14, 48.14N,
// 48:08:24N, 74W; longitude EAST positive), elevation is metres from -500
// to 9000 (an empty field: none given). Lines are at most sites_line_limit bytes.
inline constexpr std::size_t sites_line_limit = 4096;
struct SitesFile {
    std::FILE* file = nullptr;
    std::string path;
    std::size_t line_number = 0;  // of the line read last
    int name_column = -1, latitude_column = -1, longitude_column = -1, elevation_column = -1;
    std::size_t column_count = 0;
};

// Opens the file and reads its header. False, with `error` one line
// ("umbrant: sites.csv line 1: ..."), when it cannot be read or the header
// is not one.
bool open_sites_file(const std::string& path, SitesFile& sites, std::string& error);

// The next site, nothing at the end of the file, or nothing with `error`
// set when the line is not a site.
std::optional<NamedSite> next_site(SitesFile& sites, std::string& error);

void close_sites_file(SitesFile& sites);

// Reads the whole file once to check every line: the number of sites, or
// nothing with `error` naming the first bad line. A file without a site is
// an error too.
std::optional<std::size_t> count_sites(const std::string& path, std::string& error);
