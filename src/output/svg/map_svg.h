// A map of a grid of sites as one SVG 1.1 document: an equirectangular
// projection (longitude and latitude to x and y at the same scale), the
// grid's values as cells centred on its points, a graticule labelled in
// degrees, a legend and a title.
//
// One eclipse: each cell shaded by the magnitude at greatest eclipse seen
// there (none: left blank), in tenths up to 0.9 and then in the bins 0.90,
// 0.95 and 0.98; the region where it is total or annular at greatest
// eclipse in a colour of its own and outlined; in the modern model, the
// region where it is total or annular within one sigma of Delta T hatched,
// the legend naming the hatch with sigma in seconds.
// A range of years: each cell shaded by the number of eclipses of the types
// asked for, with a legend of the counts.
//
// The frame of the cells is a rect of class "map-frame" whose attributes
// data-west, data-east, data-south and data-north give the degrees of its
// edges, so that a reader can find the pixel of a place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class MapKind : unsigned char { one_eclipse, counts };

// What a cell shows, beside its value.
inline constexpr unsigned char cell_seen = 1;     // an eclipse is seen there
inline constexpr unsigned char cell_central = 2;  // total or annular at greatest
inline constexpr unsigned char cell_central_within_sigma = 4;  // modern band
// Greatest eclipse there is cut by the horizon: the eclipse seen is
// greatest at sunrise (or at sunset). The edges between these cells and
// the others where the eclipse is seen are drawn as the curves of greatest
// eclipse at sunrise and at sunset, to the cells' resolution, where the
// path's lines do not hold these curves.
inline constexpr unsigned char cell_greatest_at_sunrise = 8;
inline constexpr unsigned char cell_greatest_at_sunset = 16;

// A line drawn over the cells (a coastline): points in degrees, longitude
// east positive in the grid's range.
struct MapPoint {
    double longitude_deg, latitude_deg;
};
using MapLine = std::vector<MapPoint>;

// A site marked on the map: a dot, its name and a note beside it (for one
// eclipse its duration and local time of greatest eclipse, for a range its
// count; empty for nothing seen).
struct MapSite {
    std::string name;  // plain text (escaped here)
    double latitude_deg, longitude_deg;  // longitude east positive
    std::string note;
};
// The path of one eclipse drawn as lines over the cells (from its
// elements: eclipse/path_features.h).
enum class MapLineKind : unsigned char {
    central,      // the central line
    limit,        // a northern or southern limit of the umbra or antumbra
    limit_sigma,  // the same at Delta T - sigma or + sigma
    duration,     // an isoline of the central phase's duration
    horizon,      // the curve of greatest eclipse at sunrise or at sunset
};
struct MapPathLine {
    MapLineKind kind;
    MapLine points;
    std::string label;  // drawn at the line's middle where it is in the frame; may be empty
};
// A mark on the central line at a whole ten minutes of UT, labelled "18:30".
struct MapTick {
    MapPoint at;
    std::string label;
};

// At most this many sites are marked; more cannot be read on a map of
// 1000 px (the caller refuses them).
inline constexpr std::size_t most_map_sites = 2000;

struct MapGrid {
    double south_deg, west_deg;        // the first point
    double latitude_step_deg, longitude_step_deg;
    std::size_t rows, columns;         // points along a meridian and a parallel
    MapKind kind;
    // Per point, row by row from the south, each row from the west:
    std::vector<float> values;          // magnitude, or count of eclipses
    std::vector<unsigned char> flags;   // cell_seen, cell_central, ...
    std::string title;                  // plain text (escaped here)
    std::string legend_title;           // "Magnitude", "Total eclipses"
    std::vector<MapLine> coast;         // drawn over the cells, clipped to them
    // One eclipse in the modern model: Delta T's standard error, s, named
    // with the hatch where something is hatched; negative where there is
    // no band (traditional model).
    double delta_t_sigma_s = -1.0;
    // Marked over everything else, in order; a site outside the frame is
    // left out. A label that would overlap an earlier one is left out (its
    // dot stays), and the legend says how many were.
    std::vector<MapSite> sites;
    // One eclipse: its path as lines, the rings of the bands between the
    // limits at Delta T - sigma and + sigma (where the type depends on
    // Delta T; filled even-odd), and the central line's ticks. With a band the cells' own hatch is not
    // drawn: the band says the same more finely.
    std::vector<MapPathLine> path_lines;
    std::vector<MapLine> sigma_rings;
    std::vector<MapTick> ticks;
};

// Appends the document, ended by a newline. The grid must hold at least one
// point, and values and flags rows * columns entries.
void append_map_svg(std::string& out, const MapGrid& grid);
