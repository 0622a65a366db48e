// Coastlines for the maps, from GSHHG (Wessel and Smith, the Global
// Self-consistent, Hierarchical, High-resolution Geography, version 2.3.7)
// at its low resolution as Debian's gmt-gshhg-low installs it for GMT: the
// binned netCDF file, read at run time with the system's netCDF library
// (libnetcdf), which is loaded when the map is drawn. Where either is
// missing the map is drawn without coast.
#pragma once

#include <vector>

#include "output/svg/map_svg.h"

inline constexpr char gshhg_low_path[] = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc";

// The shorelines of land against ocean and of lakes of at least 5000 km^2
// (GSHHG's levels 1 and 2) that lie in bins
// touching the box west..east, south..north (degrees, east positive; west
// from -360), with longitudes in the box's range: each one segment of a
// bin as a polyline. Empty when the file or the library cannot be read.
std::vector<MapLine> read_coast_lines(const char* path, double west_deg, double east_deg,
                                      double south_deg, double north_deg);
