// The region of a map of one eclipse drawn without a grid.
#include "app/map_region.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "ephem/longitude_convention.h"
#include "eclipse/global_circumstances.h"
#include "eclipse/path_lines.h"

namespace {

// The steps of the scan of the whole Earth, degrees: fine enough that
// the region's edge is within one step of a point seen.
constexpr double scan_step_deg = 2.0;
// Rows stop two degrees short of each pole: -88 + 2 * 88 = 88. Columns stop at 178 because 180 is
// the meridian of column 0 again. All three constants change together, as rows and columns are
// turned into degrees by the step alone.
constexpr int scan_rows = 89;      // -88 to 88
constexpr int scan_columns = 180;  // -180 to 178

// Two decimals hold every edge exactly, since the steps in grid_of_box are whole hundredths of a
// degree. Printing also drops the binary noise that a product such as 3 * 0.1 carries.
std::string decimal(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

// For a box of 40.1 to 52.3 by -10.1 to 19.9 the longer side is 30 degrees: 600 cells at 0.05, 300
// at 0.1, 150 at 0.2, so the step is 0.2. Rounded outward, the edges become 40.0, 52.4, -10.2 and
// 20.0.
GridSpec grid_of_box(double south, double north, double west, double east) {
    constexpr double steps_deg[] = {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0};
    constexpr double most_cells_along = 250.0;
    south = std::max(-90.0, south);
    north = std::min(90.0, north);
    west = std::max(-180.0, west);
    east = std::min(180.0, east);
    // The coarsest step is the starting value, and it fits even the whole Earth: 360 / 2 = 180
    // cells. The steps must stay in ascending order, since the loop takes the first that fits.
    double step = steps_deg[std::size(steps_deg) - 1];
    for (double s : steps_deg) {
        if (std::max(north - south, east - west) / s <= most_cells_along) {
            step = s;
            break;
        }
    }
    // Every step divides 90 and 180 evenly, so an edge clamped to a limit already lies on a whole
    // cell and rounding does not move it outside.
    south = std::max(-90.0, std::floor(south / step) * step);
    north = std::min(90.0, std::ceil(north / step) * step);
    west = std::max(-180.0, std::floor(west / step) * step);
    east = std::min(180.0, std::ceil(east / step) * step);
    // The grid goes through the same text form as --grid, here 40.00:52.40:0.20,-10.20:20.00:0.20
    // for the example. The result is dereferenced unchecked, so a change to the steps or decimals
    // must still give text that parse_grid accepts.
    return *parse_grid(decimal(south) + ":" + decimal(north) + ":" + decimal(step) + "," +
                       decimal(west) + ":" + decimal(east) + ":" + decimal(step));
}

std::optional<GridSpec> map_region(std::span<const CandidateStart> candidates,
                                   const SiteWalkQuery& query, unsigned threads, bool path_only,
                                   std::string& error) {
    // This comes first because front() below needs a candidate.
    if (candidates.empty()) {
        error = "umbrant: no solar eclipse there to draw";
        return std::nullopt;
    }
    if (path_only) {
        const std::optional<EclipseElements> e = eclipse_elements(candidates.front().lunation);
        std::vector<PathRow> rows;
        // Missing elements and an empty table both leave rows empty and so end in the same error.
        if (e) rows = path_table(e->elements, e->greatest_hours);
        if (rows.empty()) {
            error = "umbrant: the eclipse is not central: --path-only has no path to draw";
            return std::nullopt;
        }
        // The limits start inside out, so that the first point added sets both ends.
        double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
        std::vector<double> longitudes;
        const auto add = [&](const std::optional<PlacePoint>& p) {
            if (!p) return;
            south = std::min(south, p->latitude_deg);
            north = std::max(north, p->latitude_deg);
            longitudes.push_back(p->longitude_east_deg);
        };
        for (const PathRow& r : rows) {
            add(r.central);
            add(r.north_minus_sigma);
            add(r.north_plus_sigma);
            add(r.south_minus_sigma);
            add(r.south_plus_sigma);
        }
        for (double lon : longitudes) {
            west = std::min(west, lon);
            east = std::max(east, lon);
        }
        // A path 30 degrees high gets 3 degrees on each side, one of 4 degrees gets 1. Padding
        // beyond a pole or 180 is cut by grid_of_box.
        const double pad_lat = std::max(1.0, (north - south) / 10.0);
        const double pad_lon = std::max(1.0, (east - west) / 10.0);
        return grid_of_box(south - pad_lat, north + pad_lat, west - pad_lon, east + pad_lon);
    }
    // The scan: which of its points see the eclipse.
    std::vector<unsigned char> seen(static_cast<std::size_t>(scan_rows * scan_columns), 0);
    // Points are numbered row by row from the south-west: i = 181 is row 1, column 1, at 86 S, 178
    // W. The division must stay between integers to give the row. The scan counts east positive,
    // hence the flip for ObserverSite.
    const auto site_at = [&query](std::size_t i) {
        const double lat = -88.0 + scan_step_deg * static_cast<double>(i / scan_columns);
        const double lon = -180.0 + scan_step_deg * static_cast<double>(i % scan_columns);
        return site_geometry(ObserverSite{lat, flip_longitude_convention(lon), 0.0}, query.model);
    };
    // The walk passes text from one callback to the other, so a site that sees the eclipse is
    // reported as a single mark and one that does not as empty text. The index says which point to
    // set.
    walk_sites(
        candidates, query, seen.size(), site_at, threads,
        [](std::size_t, std::vector<EclipseRecord>& records) {
            return std::string(records.empty() ? "" : "1");
        },
        [&](std::size_t i, std::string& text) {
            seen[i] = text.empty() ? 0 : 1;
            return true;
        });
    int first_row = scan_rows, last_row = -1;
    std::vector<bool> column_seen(scan_columns, false);
    for (int r = 0; r < scan_rows; ++r) {
        for (int c = 0; c < scan_columns; ++c) {
            if (seen[static_cast<std::size_t>(r * scan_columns + c)] == 0) continue;
            first_row = std::min(first_row, r);
            last_row = std::max(last_row, r);
            column_seen[static_cast<std::size_t>(c)] = true;
        }
    }
    // last_row keeps its -1 when no point was seen. Past this check at least one row and one
    // column are set.
    if (last_row < 0) {
        error = "umbrant: the eclipse is seen nowhere on the Earth";
        return std::nullopt;
    }
    // The columns seen as one arc: it starts after the longest run of
    // columns not seen (around the circle); where that run holds the
    // antimeridian's column the arc lies within -180..180, else the map
    // takes every longitude.
    int best_start = 0, best_length = 0;
    // A run is measured from its first column: a start whose neighbour to the west is also unseen
    // is skipped. Column 0 is measured regardless; if it lies inside a run that wraps, the run's
    // true start gives a greater length and wins.
    for (int start = 0; start < scan_columns; ++start) {
        if (column_seen[static_cast<std::size_t>(start)]) continue;
        if (column_seen[static_cast<std::size_t>((start + scan_columns - 1) % scan_columns)] == false &&
            start != 0) {
            continue;
        }
        int length = 0;
        while (length < scan_columns &&
               !column_seen[static_cast<std::size_t>((start + length) % scan_columns)]) {
            ++length;
        }
        if (length > best_length) {
            best_length = length;
            best_start = start;
        }
    }
    double west = -180.0, east = 180.0;
    // With columns 100 to 179 and 0 to 39 unseen, the run starts at 100 with length 120, so the
    // arc is columns 40 to 99 and the box -102 to 20. With 40 to 99 unseen instead, the arc is 100
    // to 39: first exceeds last, and every longitude stays.
    const int arc_first = (best_start + best_length) % scan_columns;
    const int arc_last = (best_start + scan_columns - 1) % scan_columns;
    if (best_length > 0 && arc_first <= arc_last) {
        west = -180.0 + scan_step_deg * arc_first - scan_step_deg;
        east = -180.0 + scan_step_deg * arc_last + scan_step_deg;
    }
    // The step added on each side takes the outermost rows to the poles: row 0 gives -90, row 88
    // gives 90.
    return grid_of_box(-88.0 + scan_step_deg * first_row - scan_step_deg,
                       -88.0 + scan_step_deg * last_row + scan_step_deg, west, east);
}
