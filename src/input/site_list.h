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

// A site's name, in the sites file as with --name: 1 to longest_site_name
// bytes of UTF-8 without control characters or invisible ones (text_fault
// of process/shown_text.h), so that every output (a CSV cell, a JSON
// string, a title on the terminal) shows it as it is. A name long enough
// for any place ("Llanfairpwllgwyngyll" and its neighbours) and short
// enough for a title line.
inline constexpr std::size_t longest_site_name = 200;
enum class SiteNameFault { none, empty, too_long, not_utf8, control, invisible };
SiteNameFault site_name_fault(std::string_view name);

// A site of the sites file.
struct NamedSite {
    std::string name;           // site_name_fault none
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
// to 9000 (an empty field: none given). Lines are at most sites_line_limit
// bytes before their LF (a CR before it counted); reading stops at a line
// that is longer.
//
// The file is opened once. A regular file is read twice, to check every
// line before the work and then site by site, and must not change between
// and during the passes: its size and modification time are compared with
// those it had when opened each time a block of it is read and at its end.
// A FIFO, a pipe (a shell's <(...), /dev/stdin), a socket or a character
// device is read once, whole, into memory, at most sites_stream_limit
// bytes (a FIFO without a writer waits for one, as any reader of it
// does). A directory or a block device is refused.
inline constexpr std::size_t sites_line_limit = 4096;
inline constexpr std::size_t sites_stream_limit = 64 * 1024 * 1024;  // 64 MiB
// An open file descriptor, closed with its owner; -1 for none.
struct OwnedDescriptor {
    int value = -1;

    OwnedDescriptor() = default;
    OwnedDescriptor(OwnedDescriptor&& other) noexcept;
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept;
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor();
};

struct SitesFile {
    OwnedDescriptor descriptor;
    std::string path;             // as given
    bool whole_in_memory = false;  // a stream, held in `bytes`
    std::string bytes;            // the stream's bytes, or a regular file's read buffer
    std::size_t next_byte = 0;    // index in `bytes` of the next byte to read
    std::size_t held_bytes = 0;   // bytes of `bytes` that hold data
    std::int64_t first_site_offset = 0;  // where the line after the header starts
    std::int64_t buffer_offset = 0;      // file offset of bytes[0] (a regular file)
    std::int64_t size_bytes = 0;         // a regular file's size when opened
    std::int64_t modified_s = 0;         // and its modification time, seconds
    long modified_ns = 0;                // and nanoseconds
    std::size_t line_number = 0;  // of the line read last
    int name_column = -1, latitude_column = -1, longitude_column = -1, elevation_column = -1;
    std::size_t column_count = 0;
    std::optional<std::size_t> site_count;  // set by count_sites
    std::size_t sites_read = 0;             // since the last rewind
};

// Opens the file and reads its header. False, with `error` one line
// ("umbrant: sites.csv line 1: ..."; the path and every echoed field as
// shown_text shows them), when it cannot be read, is not a file that can
// be read, or the header is not one.
bool open_sites_file(const std::string& path, SitesFile& sites, std::string& error);

// Reads the rest of the file once to check every line, then goes back to
// the first site: the number of sites, or nothing with `error` naming the
// first bad line or what changed. A file without a site is an error too.
std::optional<std::size_t> count_sites(SitesFile& sites, std::string& error);

// The next site, nothing at the end of the file, or nothing with `error`
// set when the line is not a site, the file cannot be read or has changed,
// or (after count_sites) it ends before the sites it had.
std::optional<NamedSite> next_site(SitesFile& sites, std::string& error);

void close_sites_file(SitesFile& sites);
