// GSHHG's binned coastline file (Wessel and Smith, the Global
// Self-consistent, Hierarchical, High-resolution Geography, version 2.3.7,
// as GMT reads it), read with the system's netCDF library (libnetcdf, which
// this loads with dlopen). The library's parser is not hardened against a
// damaged file: coast_lines.h calls this in a child process only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/svg/map_svg.h"

// A map's box, degrees, east and north positive; west from -360.
struct CoastBox {
    double west_deg, east_deg, south_deg, north_deg;
};

// The shorelines of land against ocean and of lakes of at least 5000 km^2
// (GSHHG's levels 1 and 2) that lie in bins touching the box, each one
// segment of a bin as a polyline of at least two points, with longitudes in
// the box's range: every point within 180 degrees (the largest bin allowed)
// of the box in longitude and within -90..90 in latitude.
//
// path: the file as libnetcdf should open it; file_bytes: its size, which
// bounds what a variable may hold (see gshhg_binned.cpp). Returns false,
// with `problem` one line of plain ASCII, when libnetcdf cannot be loaded,
// the file does not open, a variable is missing, not one-dimensional or
// larger than the bound, or the bins, segments and points do not fit each
// other (an index outside its array, a bin size that does not tile the
// sphere).
bool read_gshhg_lines(const char* path, std::size_t file_bytes, const CoastBox& box,
                      std::vector<MapLine>& lines, std::string& problem);
