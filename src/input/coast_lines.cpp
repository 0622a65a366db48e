// Coastlines for the maps read from GSHHG's low-resolution netCDF file where
// it is installed.
#include "input/coast_lines.h"

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <type_traits>

namespace {

// GSHHG's binned files: bins of Bin_size_in_minutes (600, 10 degrees),
// numbered from the north-west, a row of N_bins_in_360_longitude_range bins
// at a time, each with its segments; a segment's points are offsets from
// the bin's south-west corner in 1/65535 of the bin's size, and its info
// word holds the number of points (above bit 9) and the level (bits 6-8:
// 1 is land against ocean, 2 a lake's shore).
constexpr double minutes_per_degree = 60.0;
constexpr double offset_units_per_bin = 65535.0;
constexpr int point_count_shift = 9;
constexpr int level_shift = 6;
constexpr int level_mask = 7;
constexpr int shoreline_level = 1;
constexpr int lake_level = 2;
// Lakes drawn: those of at least this area (the Great Lakes, Ladoga,
// Victoria), km^2; the many small ones would hide the map.
constexpr double least_lake_area_km2 = 5000.0;
constexpr double full_turn_deg = 360.0;
constexpr double north_pole_deg = 90.0;

// The functions of libnetcdf (netcdf.h) the reader calls.
struct NetCdf {
    void* library = nullptr;
    int (*open)(const char*, int, int*) = nullptr;
    int (*close)(int) = nullptr;
    int (*inq_varid)(int, const char*, int*) = nullptr;
    int (*inq_dimlen)(int, int, std::size_t*) = nullptr;
    int (*inq_vardimid)(int, int, int*) = nullptr;
    int (*get_var_int)(int, int, int*) = nullptr;
    int (*get_var_short)(int, int, short*) = nullptr;
    int (*get_var_double)(int, int, double*) = nullptr;
};
constexpr int nc_noerr = 0;
constexpr int nc_nowrite = 0;

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool load_netcdf(NetCdf& nc) {
    for (const char* name : {"libnetcdf.so.19", "libnetcdf.so"}) {
        nc.library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (nc.library != nullptr) break;
    }
    if (nc.library == nullptr) return false;
    return bind(nc.library, "nc_open", nc.open) && bind(nc.library, "nc_close", nc.close) &&
           bind(nc.library, "nc_inq_varid", nc.inq_varid) &&
           bind(nc.library, "nc_inq_dimlen", nc.inq_dimlen) &&
           bind(nc.library, "nc_inq_vardimid", nc.inq_vardimid) &&
           bind(nc.library, "nc_get_var_int", nc.get_var_int) &&
           bind(nc.library, "nc_get_var_short", nc.get_var_short) &&
           bind(nc.library, "nc_get_var_double", nc.get_var_double);
}

// A one-dimensional variable of the file, whole.
template <typename T>
bool read_variable(const NetCdf& nc, int file, const char* name, std::vector<T>& values) {
    int variable = 0;
    int dimension = 0;
    std::size_t length = 0;
    if (nc.inq_varid(file, name, &variable) != nc_noerr ||
        nc.inq_vardimid(file, variable, &dimension) != nc_noerr ||
        nc.inq_dimlen(file, dimension, &length) != nc_noerr) {
        return false;
    }
    values.resize(length);
    if constexpr (std::is_same_v<T, short>) {
        return nc.get_var_short(file, variable, values.data()) == nc_noerr;
    } else if constexpr (std::is_same_v<T, double>) {
        return nc.get_var_double(file, variable, values.data()) == nc_noerr;
    } else {
        return nc.get_var_int(file, variable, values.data()) == nc_noerr;
    }
}

struct BinnedShore {
    std::vector<int> bin_size, bins_in_360, first_segment, segment_info, first_point;
    std::vector<short> segment_count, dx, dy;
    std::vector<int> polygon_of_segment;
    std::vector<double> polygon_area_km2;
};

bool read_shore(const NetCdf& nc, const char* path, BinnedShore& shore) {
    int file = 0;
    if (nc.open(path, nc_nowrite, &file) != nc_noerr) return false;
    const bool read =
        read_variable(nc, file, "Bin_size_in_minutes", shore.bin_size) &&
        read_variable(nc, file, "N_bins_in_360_longitude_range", shore.bins_in_360) &&
        read_variable(nc, file, "Id_of_first_segment_in_a_bin", shore.first_segment) &&
        read_variable(nc, file, "N_segments_in_a_bin", shore.segment_count) &&
        read_variable(nc, file, "Embedded_npts_levels_exit_entry_for_a_segment",
                      shore.segment_info) &&
        read_variable(nc, file, "Id_of_first_point_in_a_segment", shore.first_point) &&
        read_variable(nc, file, "Relative_longitude_from_SW_corner_of_bin", shore.dx) &&
        read_variable(nc, file, "Relative_latitude_from_SW_corner_of_bin", shore.dy) &&
        read_variable(nc, file, "Id_of_GSHHS_ID", shore.polygon_of_segment) &&
        read_variable(nc, file, "The_km_squared_area_of_polygons", shore.polygon_area_km2);
    nc.close(file);
    return read && shore.bin_size.size() == 1 && shore.bins_in_360.size() == 1 &&
           shore.bin_size[0] > 0 && shore.bins_in_360[0] > 0 &&
           shore.segment_count.size() == shore.first_segment.size() &&
           shore.first_point.size() == shore.segment_info.size() &&
           shore.dx.size() == shore.dy.size() &&
           shore.polygon_of_segment.size() == shore.segment_info.size();
}

}  // namespace

std::vector<MapLine> read_coast_lines(const char* path, double west_deg, double east_deg,
                                      double south_deg, double north_deg) {
    std::vector<MapLine> lines;
    NetCdf nc;
    BinnedShore shore;
    const bool readable = load_netcdf(nc) && read_shore(nc, path, shore);
    if (nc.library != nullptr) dlclose(nc.library);
    if (!readable) return lines;
    const double bin_deg = shore.bin_size[0] / minutes_per_degree;
    const auto columns = static_cast<std::size_t>(shore.bins_in_360[0]);
    const double scale = bin_deg / offset_units_per_bin;
    for (std::size_t bin = 0; bin < shore.first_segment.size(); ++bin) {
        const double south = north_pole_deg - static_cast<double>(bin / columns + 1) * bin_deg;
        if (south > north_deg || south + bin_deg < south_deg) continue;
        // The bin's longitude (0 to 360) moved by a turn into the box's range.
        double west = static_cast<double>(bin % columns) * bin_deg;
        while (west > east_deg) west -= full_turn_deg;
        while (west + bin_deg < west_deg) west += full_turn_deg;
        if (west > east_deg) continue;
        const auto first = static_cast<std::size_t>(shore.first_segment[bin]);
        const auto count = static_cast<std::size_t>(shore.segment_count[bin]);
        for (std::size_t s = first; s < first + count && s < shore.segment_info.size(); ++s) {
            const auto info = static_cast<unsigned>(shore.segment_info[s]);
            const unsigned level = (info >> level_shift) & level_mask;
            if (level == lake_level) {
                const auto polygon = static_cast<std::size_t>(shore.polygon_of_segment[s]);
                if (polygon >= shore.polygon_area_km2.size() ||
                    std::fabs(shore.polygon_area_km2[polygon]) < least_lake_area_km2) {
                    continue;
                }
            } else if (level != shoreline_level) {
                continue;
            }
            const std::size_t points = info >> point_count_shift;
            const auto start = static_cast<std::size_t>(shore.first_point[s]);
            if (start + points > shore.dx.size()) continue;
            MapLine line;
            line.reserve(points);
            for (std::size_t p = start; p < start + points; ++p) {
                line.push_back({west + static_cast<unsigned short>(shore.dx[p]) * scale,
                                south + static_cast<unsigned short>(shore.dy[p]) * scale});
            }
            if (line.size() >= 2) lines.push_back(std::move(line));
        }
    }
    return lines;
}
