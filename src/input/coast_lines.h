// Coastlines for the maps, from GSHHG (Wessel and Smith, the Global
// Self-consistent, Hierarchical, High-resolution Geography, version 2.3.7)
// at its low resolution as Debian's gmt-gshhg-low installs it for GMT: the
// binned netCDF file, read with the system's netCDF library (libnetcdf,
// loaded when the map is drawn). The library parses the file in a child
// process with a time limit (process/child_output.h) and passes the lines
// back; what comes back is checked before it is used, so a damaged file, a
// crash or a hang of the parser costs the map its coast, never the run.
#pragma once

#include <string>
#include <vector>

#include "input/gshhg_binned.h"
#include "output/svg/map_svg.h"

inline constexpr char gshhg_low_path[] = "/usr/share/gmt-gshhg/binned_GSHHS_l.nc";

// The time the parser of one file is given, ms: the low resolution is read
// in some 0.03 s (0.2 s under AddressSanitizer).
inline constexpr int coast_read_time_limit_ms = 10000;

struct CoastRead {
    std::vector<MapLine> lines;  // as read_gshhg_lines gives them; empty when not read
    // Empty when the file was read or is not there (GSHHG not installed);
    // otherwise one line, without its newline, to show as the run's warning:
    // "umbrant: warning: the coastline file PATH cannot be read (REASON):
    // the map is drawn without coast", PATH as shown_text shows it.
    std::string warning;
};

// The coastlines of the box (degrees, east positive, west from -360) from
// the binned file at `path`. A path that names nothing (ENOENT) gives no
// line and no warning. The file is opened without blocking and refused at
// once when it is not a regular file (a FIFO, a device, a folder); a
// regular one is read by read_gshhg_lines in a child process through that
// same open file, within time_limit_ms and coast_answer_byte_limit; its
// answer is refused whole unless it is complete and well formed and every
// point is finite and within the bounds read_gshhg_lines states.
CoastRead read_coast_lines(const char* path, const CoastBox& box,
                           int time_limit_ms = coast_read_time_limit_ms);

// The most the child's answer may hold, bytes: 4 Mi points (the low
// resolution holds 96,280 in all).
inline constexpr std::size_t coast_answer_byte_limit = std::size_t{64} << 20;
