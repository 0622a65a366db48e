// GSHHG's binned netCDF file read through libnetcdf, every size and index
// checked before it is used.
#include "input/gshhg_binned.h"

#include <dlfcn.h>

#include <cmath>
#include <type_traits>

namespace {

// GSHHG's binned files: bins of Bin_size_in_minutes (600, 10 degrees, at
// the low resolution), numbered from the north-west, a row of
// N_bins_in_360_longitude_range bins at a time, each with its segments; a
// segment's points are offsets from the bin's south-west corner in 1/65535
// of the bin's size, and its info word holds the number of points (above
// bit 9) and the level (bits 6-8: 1 is land against ocean, 2 a lake's shore).
constexpr double minutes_per_degree = 60.0;
constexpr int minutes_per_turn = 21600;
constexpr int minutes_pole_to_pole = 10800;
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
// A variable holds at most this many times the file's size in bytes: its
// values are deflated in the file, and the largest variable of the crude,
// low and intermediate resolutions holds 0.21, 0.35 and 0.43 times its
// file. A length beyond it (a damaged dimension, up to 2^64 - 1) is
// refused before anything is allocated for it.
constexpr std::size_t variable_bytes_per_file_byte = 8;

// The functions of libnetcdf (netcdf.h) the reader calls.
struct NetCdf {
    void* library = nullptr;
    int (*open)(const char*, int, int*) = nullptr;
    int (*close)(int) = nullptr;
    int (*inq_varid)(int, const char*, int*) = nullptr;
    int (*inq_varndims)(int, int, int*) = nullptr;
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
           bind(nc.library, "nc_inq_varndims", nc.inq_varndims) &&
           bind(nc.library, "nc_inq_dimlen", nc.inq_dimlen) &&
           bind(nc.library, "nc_inq_vardimid", nc.inq_vardimid) &&
           bind(nc.library, "nc_get_var_int", nc.get_var_int) &&
           bind(nc.library, "nc_get_var_short", nc.get_var_short) &&
           bind(nc.library, "nc_get_var_double", nc.get_var_double);
}

struct OpenFile {
    const NetCdf& nc;
    int id;
    std::size_t file_bytes;
    std::string& problem;
};

// A one-dimensional variable of the file, whole.
template <typename T>
bool read_variable(const OpenFile& file, const char* name, std::vector<T>& values) {
    const NetCdf& nc = file.nc;
    int variable = 0;
    int dimensions = 0;
    int dimension = 0;
    std::size_t length = 0;
    if (nc.inq_varid(file.id, name, &variable) != nc_noerr) {
        file.problem = std::string("it has no variable ") + name;
        return false;
    }
    // Its dimension ids are written only once it is known to have one.
    if (nc.inq_varndims(file.id, variable, &dimensions) != nc_noerr || dimensions != 1 ||
        nc.inq_vardimid(file.id, variable, &dimension) != nc_noerr ||
        nc.inq_dimlen(file.id, dimension, &length) != nc_noerr) {
        file.problem = std::string("its variable ") + name + " is not a list of values";
        return false;
    }
    if (length > file.file_bytes * variable_bytes_per_file_byte / sizeof(T)) {
        file.problem = std::string("its variable ") + name + " claims " + std::to_string(length) +
                       " values, more than a file of its size holds";
        return false;
    }
    values.resize(length);
    int status = nc_noerr;
    if constexpr (std::is_same_v<T, short>) {
        status = nc.get_var_short(file.id, variable, values.data());
    } else if constexpr (std::is_same_v<T, double>) {
        status = nc.get_var_double(file.id, variable, values.data());
    } else {
        status = nc.get_var_int(file.id, variable, values.data());
    }
    if (status != nc_noerr) {
        file.problem = std::string("its variable ") + name + " cannot be read";
        return false;
    }
    return true;
}

struct BinnedShore {
    std::vector<int> bin_size, bins_in_360, first_segment, segment_info, first_point;
    std::vector<short> segment_count, dx, dy;
    std::vector<int> polygon_of_segment;
    std::vector<double> polygon_area_km2;
};

bool read_shore(const OpenFile& file, BinnedShore& shore) {
    return read_variable(file, "Bin_size_in_minutes", shore.bin_size) &&
           read_variable(file, "N_bins_in_360_longitude_range", shore.bins_in_360) &&
           read_variable(file, "Id_of_first_segment_in_a_bin", shore.first_segment) &&
           read_variable(file, "N_segments_in_a_bin", shore.segment_count) &&
           read_variable(file, "Embedded_npts_levels_exit_entry_for_a_segment",
                         shore.segment_info) &&
           read_variable(file, "Id_of_first_point_in_a_segment", shore.first_point) &&
           read_variable(file, "Relative_longitude_from_SW_corner_of_bin", shore.dx) &&
           read_variable(file, "Relative_latitude_from_SW_corner_of_bin", shore.dy) &&
           read_variable(file, "Id_of_GSHHS_ID", shore.polygon_of_segment) &&
           read_variable(file, "The_km_squared_area_of_polygons", shore.polygon_area_km2);
}

// The bins tile the sphere, each bin's segments and each segment's points
// lie inside their arrays, each segment names a polygon of the file.
bool consistent(const BinnedShore& shore, std::string& problem) {
    problem = "its bins, segments and points do not fit each other";
    if (shore.bin_size.size() != 1 || shore.bins_in_360.size() != 1) return false;
    const int bin_minutes = shore.bin_size[0];
    if (bin_minutes <= 0 || bin_minutes > minutes_pole_to_pole ||
        minutes_pole_to_pole % bin_minutes != 0 ||
        shore.bins_in_360[0] != minutes_per_turn / bin_minutes) {
        return false;
    }
    const auto bins = static_cast<std::size_t>(shore.bins_in_360[0]) *
                      static_cast<std::size_t>(minutes_pole_to_pole / bin_minutes);
    if (shore.first_segment.size() != bins || shore.segment_count.size() != bins) return false;
    const std::size_t segments = shore.segment_info.size();
    if (shore.first_point.size() != segments || shore.polygon_of_segment.size() != segments ||
        shore.dx.size() != shore.dy.size()) {
        return false;
    }
    for (std::size_t bin = 0; bin < bins; ++bin) {
        if (shore.first_segment[bin] < 0 || shore.segment_count[bin] < 0 ||
            static_cast<std::size_t>(shore.first_segment[bin]) +
                    static_cast<std::size_t>(shore.segment_count[bin]) > segments) {
            return false;
        }
    }
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t points = static_cast<unsigned>(shore.segment_info[s]) >> point_count_shift;
        if (shore.first_point[s] < 0 || shore.polygon_of_segment[s] < 0 ||
            static_cast<std::size_t>(shore.polygon_of_segment[s]) >= shore.polygon_area_km2.size() ||
            static_cast<std::size_t>(shore.first_point[s]) + points > shore.dx.size()) {
            return false;
        }
    }
    problem.clear();
    return true;
}

void shore_lines(const BinnedShore& shore, const CoastBox& box, std::vector<MapLine>& lines) {
    const double bin_deg = shore.bin_size[0] / minutes_per_degree;
    const auto columns = static_cast<std::size_t>(shore.bins_in_360[0]);
    const double scale = bin_deg / offset_units_per_bin;
    for (std::size_t bin = 0; bin < shore.first_segment.size(); ++bin) {
        const double south = north_pole_deg - static_cast<double>(bin / columns + 1) * bin_deg;
        if (south > box.north_deg || south + bin_deg < box.south_deg) continue;
        // The bin's longitude (0 to 360) moved by a turn into the box's range.
        double west = static_cast<double>(bin % columns) * bin_deg;
        while (west > box.east_deg) west -= full_turn_deg;
        while (west + bin_deg < box.west_deg) west += full_turn_deg;
        if (west > box.east_deg) continue;
        const auto first = static_cast<std::size_t>(shore.first_segment[bin]);
        const auto count = static_cast<std::size_t>(shore.segment_count[bin]);
        for (std::size_t s = first; s < first + count; ++s) {
            const auto info = static_cast<unsigned>(shore.segment_info[s]);
            const unsigned level = (info >> level_shift) & level_mask;
            if (level == lake_level) {
                const auto polygon = static_cast<std::size_t>(shore.polygon_of_segment[s]);
                if (std::fabs(shore.polygon_area_km2[polygon]) < least_lake_area_km2) continue;
            } else if (level != shoreline_level) {
                continue;
            }
            const std::size_t points = info >> point_count_shift;
            const auto start = static_cast<std::size_t>(shore.first_point[s]);
            MapLine line;
            line.reserve(points);
            for (std::size_t p = start; p < start + points; ++p) {
                line.push_back({west + static_cast<unsigned short>(shore.dx[p]) * scale,
                                south + static_cast<unsigned short>(shore.dy[p]) * scale});
            }
            if (line.size() >= 2) lines.push_back(std::move(line));
        }
    }
}

}  // namespace

bool read_gshhg_lines(const char* path, std::size_t file_bytes, const CoastBox& box,
                      std::vector<MapLine>& lines, std::string& problem) {
    NetCdf nc;
    if (!load_netcdf(nc)) {
        problem = "libnetcdf (Debian libnetcdf19) cannot be loaded";
        return false;
    }
    int id = 0;
    if (nc.open(path, nc_nowrite, &id) != nc_noerr) {
        problem = "libnetcdf cannot open it as a netCDF file";
        return false;
    }
    BinnedShore shore;
    const OpenFile file{nc, id, file_bytes, problem};
    const bool read = read_shore(file, shore);
    nc.close(id);
    if (!read || !consistent(shore, problem)) return false;
    shore_lines(shore, box, lines);
    return true;
}
