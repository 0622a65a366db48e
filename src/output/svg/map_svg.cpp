// A map of a grid of sites as one SVG document: projection, cells,
// graticule, coast and legend.
#include "output/svg/map_svg.h"

#include <algorithm>
#include <cmath>

#include "output/svg/svg_text.h"

namespace {

// The largest size of the cells' frame, px: the map takes the scale
// (px per degree, the same both ways) that fits both.
constexpr double most_frame_width_px = 1000.0;
constexpr double most_frame_height_px = 620.0;
constexpr double margin_left_px = 56.0;
constexpr double margin_top_px = 36.0;
constexpr double margin_right_px = 24.0;
// Below the frame: the longitudes' labels, then the legend.
constexpr double labels_height_px = 22.0;
constexpr double legend_height_px = 56.0;
constexpr double legend_swatch_px = 34.0;
// The one-eclipse legend's second line (the hatch and its name), below the
// swatches' labels.
constexpr double legend_line_px = 38.0;
constexpr double least_one_eclipse_width_px = 720.0;
// A site's label: its lines' height and a character's width (12 px sans,
// an upper bound for Latin text), px, and its distance from the dot.
constexpr double site_label_line_px = 13.0;
constexpr double site_label_char_px = 7.0;
constexpr double site_label_gap_px = 5.0;

// A sequential palette from pale to dark (ColorBrewer's YlOrRd 9 and a
// darker step) for the counts of a range of years: bin i of the counts is
// the palette's i-th; the last step is kept with them.
constexpr const char* palette[] = {"#ffffcc", "#ffeda0", "#fed976", "#feb24c",
                                   "#fd8d3c", "#fc4e2a", "#e31a1c", "#bd0026",
                                   "#800026", "#4d0019", "#08306b"};
constexpr int palette_size = sizeof palette / sizeof palette[0];
constexpr int magnitude_bins = 10;   // the counts' bins, the palette's first ten
constexpr int no_bin = -1;           // nothing seen: the background shows

// The bins of the magnitude at greatest eclipse of one eclipse: tenths up
// to 0.9, then narrower where a chaser chooses between a deep partial
// eclipse and the path (0.90, 0.95, 0.98), and the central cells (total or
// annular at greatest eclipse; a magnitude of 1.0 and above is total) in a
// dark blue apart from them. YlOrRd 9 for the tenths, then ColorBrewer's
// Purples for the last three partial bins.
struct MagnitudeBin {
    double least_magnitude;  // the bin holds [least, the next bin's least)
    const char* fill;
    const char* label;       // in the legend
};
constexpr MagnitudeBin magnitude_bin_table[] = {
    {0.0, "#ffffcc", "0.0"},  {0.1, "#ffeda0", "0.1"},  {0.2, "#fed976", "0.2"},
    {0.3, "#feb24c", "0.3"},  {0.4, "#fd8d3c", "0.4"},  {0.5, "#fc4e2a", "0.5"},
    {0.6, "#e31a1c", "0.6"},  {0.7, "#bd0026", "0.7"},  {0.8, "#800026", "0.8"},
    {0.9, "#bcbddc", "0.90"}, {0.95, "#807dba", "0.95"}, {0.98, "#54278f", "0.98"},
};
constexpr int partial_bins = static_cast<int>(std::size(magnitude_bin_table));
constexpr int central_bin = partial_bins;  // class "c12"
constexpr char central_fill[] = "#08306b";
static_assert(partial_bins == 12);

constexpr char background[] = "#f4f4f4";
// Graticule spacings tried, degrees: the smallest giving at most this
// many lines across the longer side.
constexpr double graticule_steps_deg[] = {1, 2, 5, 10, 15, 30, 45, 90};
constexpr int most_graticule_lines = 12;

// Where the cells lie on the page.
struct Frame {
    double x, y, width, height;  // px
    double west, east, south, north;  // degrees at its edges
    double scale;                // px per degree
};

Frame frame_of(const MapGrid& g) {
    Frame f{};
    f.west = g.west_deg - g.longitude_step_deg / 2.0;
    f.east = g.west_deg + g.longitude_step_deg * (static_cast<double>(g.columns) - 0.5);
    f.south = g.south_deg - g.latitude_step_deg / 2.0;
    f.north = g.south_deg + g.latitude_step_deg * (static_cast<double>(g.rows) - 0.5);
    f.scale = std::min(most_frame_width_px / (f.east - f.west),
                       most_frame_height_px / (f.north - f.south));
    f.x = margin_left_px;
    f.y = margin_top_px;
    f.width = (f.east - f.west) * f.scale;
    f.height = (f.north - f.south) * f.scale;
    return f;
}

// The page's x of the western edge of column c (c = columns: the eastern
// edge of the last), and the y of the northern edge of the c-th row from
// the north (rows: the southern edge of the last), on whole pixels, so that
// neighbouring cells share their edges exactly.
double column_edge(const MapGrid& g, const Frame& f, std::size_t c) {
    return std::round(f.x + static_cast<double>(c) * g.longitude_step_deg * f.scale);
}
double row_edge(const MapGrid& g, const Frame& f, std::size_t r_from_north) {
    return std::round(f.y + static_cast<double>(r_from_north) * g.latitude_step_deg * f.scale);
}

// Counts of eclipses in bins of the palette: a width of one count up to
// ten, else of ceil(largest / 10).
int count_bin_width(const MapGrid& g) {
    float largest = 0.0f;
    for (float v : g.values) largest = std::max(largest, v);
    return std::max(1, static_cast<int>(std::ceil(largest / magnitude_bins)));
}

int bin_of(const MapGrid& g, std::size_t i, int count_width) {
    if ((g.flags[i] & cell_seen) == 0) return no_bin;
    if (g.kind == MapKind::counts) {
        const int count = static_cast<int>(g.values[i]);
        return count <= 0 ? no_bin : std::min((count - 1) / count_width, magnitude_bins - 1);
    }
    if ((g.flags[i] & cell_central) != 0) return central_bin;
    int bin = 0;
    while (bin + 1 < partial_bins &&
           g.values[i] >= static_cast<float>(magnitude_bin_table[bin + 1].least_magnitude)) {
        ++bin;
    }
    return bin;
}

// The rects of one row's runs of cells for which `key` gives the same value
// (runs of no_bin are left out), with the class prefix and the key.
template <typename Key>
void append_runs(std::string& svg, const MapGrid& g, const Frame& f, std::size_t row,
                 const char* cls_prefix, Key&& key) {
    const double y = row_edge(g, f, g.rows - 1 - row);
    const double cell_height = row_edge(g, f, g.rows - row) - y;
    std::size_t start = 0;
    while (start < g.columns) {
        const int k = key(row * g.columns + start);
        std::size_t end = start + 1;
        while (end < g.columns && key(row * g.columns + end) == k) ++end;
        if (k != no_bin) {
            svg += "<rect class=\"";
            svg += cls_prefix;
            svg += std::to_string(k);
            svg += '"';
            const double x = column_edge(g, f, start);
            append_box(svg, x, y, column_edge(g, f, end) - x, cell_height);
            svg += "/>\n";
        }
        start = end;
    }
}

// The boundary of the cells with `flag` as one path of class `cls`, of
// horizontal and vertical segments along the cells' edges. With
// `between_seen`, only the edges between two cells where an eclipse is seen
// (a curve across the region of the eclipse, not its rim).
void append_outline(std::string& svg, const MapGrid& g, const Frame& f, unsigned char flag,
                    const char* cls, bool between_seen) {
    const auto has = [&](std::size_t row, std::size_t column) {
        return row < g.rows && column < g.columns &&
               (g.flags[row * g.columns + column] & flag) != 0;
    };
    const auto seen = [&](std::size_t row, std::size_t column) {
        return row < g.rows && column < g.columns &&
               (g.flags[row * g.columns + column] & cell_seen) != 0;
    };
    // An edge between cell (r, c) and its neighbour (r2, c2), which is
    // off the grid where `inside` is false.
    const auto edge = [&](std::size_t r, std::size_t c, bool inside, std::size_t r2,
                          std::size_t c2) {
        if (between_seen && !(inside && seen(r, c) && seen(r2, c2))) return false;
        return has(r, c) != (inside && has(r2, c2));
    };
    std::string d;
    const auto move = [&](double x, double y) {
        d += 'M';
        append_fixed(d, x, 1);
        d += ' ';
        append_fixed(d, y, 1);
    };
    // Horizontal edges: below row r (between r - 1 and r), from the south.
    for (std::size_t r = 0; r <= g.rows; ++r) {
        const double y = row_edge(g, f, g.rows - r);
        for (std::size_t c = 0; c < g.columns;) {
            const bool here = edge(r, c, r > 0, r - 1, c);
            std::size_t end = c + 1;
            while (end < g.columns && here && edge(r, end, r > 0, r - 1, end)) ++end;
            if (here) {
                move(column_edge(g, f, c), y);
                d += 'h';
                append_fixed(d, column_edge(g, f, end) - column_edge(g, f, c), 1);
            }
            c = end;
        }
    }
    // Vertical edges: left of column c.
    for (std::size_t c = 0; c <= g.columns; ++c) {
        const double x = column_edge(g, f, c);
        for (std::size_t r = 0; r < g.rows;) {
            const bool here = edge(r, c, c > 0, r, c - 1);
            std::size_t end = r + 1;
            while (end < g.rows && here && edge(end, c, c > 0, end, c - 1)) ++end;
            if (here) {
                move(x, row_edge(g, f, g.rows - end));
                d += 'v';
                append_fixed(d, row_edge(g, f, g.rows - r) - row_edge(g, f, g.rows - end), 1);
            }
            r = end;
        }
    }
    if (d.empty()) return;
    svg += std::string("<path class=\"") + cls + "\" d=\"" + d + "\"/>\n";
}

// The coastlines as one path clipped to the cells' frame.
void append_coast(std::string& svg, const MapGrid& g, const Frame& f) {
    if (g.coast.empty()) return;
    svg += "<clipPath id=\"cells-clip\"><rect";
    append_box(svg, f.x, f.y, f.width, f.height);
    svg += "/></clipPath>\n";
    std::string d;
    for (const MapLine& line : g.coast) {
        char command = 'M';
        for (const MapPoint& p : line) {
            d += command;
            append_fixed(d, f.x + (p.longitude_deg - f.west) * f.scale, 1);
            d += ' ';
            append_fixed(d, f.y + (f.north - p.latitude_deg) * f.scale, 1);
            command = 'L';
        }
    }
    // A pale halo under the dark line, to be seen on pale and dark cells.
    svg += "<g clip-path=\"url(#cells-clip)\">\n<path class=\"coast-halo\" d=\"" + d +
           "\"/>\n<path class=\"coast\" d=\"" + d + "\"/>\n</g>\n";
}

// The characters of UTF-8 text (the bytes that do not continue one).
std::size_t code_points(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// "30°N", "0°", "60°W".
std::string degrees_label(double value, char positive, char negative) {
    std::string text;
    append_fixed(text, std::fabs(value), 0);
    text += "\u00b0";
    if (value > 0.0) text += positive;
    if (value < 0.0) text += negative;
    return text;
}

void append_graticule(std::string& svg, const Frame& f) {
    const double longer = std::max(f.east - f.west, f.north - f.south);
    double step = graticule_steps_deg[std::size(graticule_steps_deg) - 1];
    for (double s : graticule_steps_deg) {
        if (longer / s <= most_graticule_lines) {
            step = s;
            break;
        }
    }
    for (double lon = std::ceil(f.west / step) * step; lon <= f.east; lon += step) {
        const double x = f.x + (lon - f.west) * f.scale;
        svg += "<path class=\"graticule\" d=\"M";
        append_fixed(svg, x, 1);
        svg += ' ';
        append_fixed(svg, f.y, 1);
        svg += 'v';
        append_fixed(svg, f.height, 1);
        svg += "\"/>\n";
        append_svg_text(svg, x, f.y + f.height + 15.0, "middle", degrees_label(lon, 'E', 'W'),
                        "label");
    }
    for (double lat = std::ceil(f.south / step) * step; lat <= f.north; lat += step) {
        const double y = f.y + (f.north - lat) * f.scale;
        svg += "<path class=\"graticule\" d=\"M";
        append_fixed(svg, f.x, 1);
        svg += ' ';
        append_fixed(svg, y, 1);
        svg += 'h';
        append_fixed(svg, f.width, 1);
        svg += "\"/>\n";
        append_svg_text(svg, f.x - 5.0, y + 4.0, "end", degrees_label(lat, 'N', 'S'), "label");
    }
}

// The path's lines hold the curves of greatest eclipse at sunrise and sunset.
bool has_horizon_lines(const MapGrid& g) {
    return std::any_of(g.path_lines.begin(), g.path_lines.end(),
                       [](const MapPathLine& l) { return l.kind == MapLineKind::horizon; });
}

// The map draws a curve of greatest eclipse at sunrise or sunset: as a
// line of the path with a point in the frame, or along the cells whose
// greatest eclipse the horizon cuts.
bool has_horizon_cells(const MapGrid& g, const Frame& f) {
    const auto in_frame = [&f](const MapPoint& p) {
        return p.longitude_deg >= f.west && p.longitude_deg <= f.east &&
               p.latitude_deg >= f.south && p.latitude_deg <= f.north;
    };
    if (has_horizon_lines(g)) {
        return std::any_of(g.path_lines.begin(), g.path_lines.end(), [&](const MapPathLine& l) {
            return l.kind == MapLineKind::horizon &&
                   std::any_of(l.points.begin(), l.points.end(), in_frame);
        });
    }
    return
           std::any_of(g.flags.begin(), g.flags.end(), [](unsigned char c) {
               return (c & (cell_greatest_at_sunrise | cell_greatest_at_sunset)) != 0;
           });
}

// What the central cells are, for the hatch's name: "total" where every
// central cell's magnitude is 1 or more, "annular" where every one's is
// less, else (both, or none at Delta T itself) "total or annular".
std::string central_words(const MapGrid& g) {
    bool total = false, annular = false;
    for (std::size_t i = 0; i < g.flags.size(); ++i) {
        if ((g.flags[i] & cell_central) == 0) continue;
        (g.values[i] >= 1.0f ? total : annular) = true;
    }
    if (total != annular) return total ? "total" : "annular";
    return "total or annular";
}

// The path's band, lines and ticks, clipped to the cells' frame.
void append_path(std::string& svg, const MapGrid& g, const Frame& f) {
    if (g.path_lines.empty() && g.sigma_rings.empty()) return;
    const auto point = [&](std::string& d, const MapPoint& p) {
        append_fixed(d, f.x + (p.longitude_deg - f.west) * f.scale, 1);
        d += ' ';
        append_fixed(d, f.y + (f.north - p.latitude_deg) * f.scale, 1);
    };
    const auto line_d = [&](const MapLine& line) {
        std::string d;
        char command = 'M';
        for (const MapPoint& p : line) {
            d += command;
            point(d, p);
            command = 'L';
        }
        return d;
    };
    svg += "<clipPath id=\"path-clip\"><rect";
    append_box(svg, f.x, f.y, f.width, f.height);
    svg += "/></clipPath>\n<g class=\"path\" clip-path=\"url(#path-clip)\">\n";
    if (!g.sigma_rings.empty()) {
        std::string d;
        for (const MapLine& ring : g.sigma_rings) d += line_d(ring) + "Z";
        svg += "<path class=\"sigma-band\" fill-rule=\"evenodd\" d=\"" + d + "\"/>\n";
    }
    constexpr const char* classes[] = {"path-central", "path-limit", "path-limit-sigma",
                                       "path-duration", "horizon-curve"};
    // The isolines and the limits at -/+ sigma under the limits and the
    // central line.
    for (MapLineKind kind : {MapLineKind::horizon, MapLineKind::duration,
                             MapLineKind::limit_sigma, MapLineKind::limit, MapLineKind::central}) {
        for (const MapPathLine& line : g.path_lines) {
            if (line.kind != kind || line.points.empty()) continue;
            svg += std::string("<path class=\"") + classes[static_cast<int>(kind)] + "\" d=\"" +
                   line_d(line.points) + "\"/>\n";
        }
    }
    const auto inside = [&](const MapPoint& p) {
        return p.longitude_deg >= f.west && p.longitude_deg <= f.east &&
               p.latitude_deg >= f.south && p.latitude_deg <= f.north;
    };
    // The labels of the isolines staggered along the path (a fifth, two,
    // three and four fifths of each line's points in the frame, in turn),
    // so that neighbouring isolines' labels do not fall side by side.
    std::size_t labelled = 0;
    for (const MapPathLine& line : g.path_lines) {
        if (line.label.empty()) continue;
        std::vector<MapPoint> shown;
        for (const MapPoint& p : line.points) {
            if (inside(p)) shown.push_back(p);
        }
        if (shown.empty()) continue;
        const MapPoint& p = shown[shown.size() * (1 + labelled++ % 4) / 5];
        append_svg_text(svg, f.x + (p.longitude_deg - f.west) * f.scale,
                        f.y + (f.north - p.latitude_deg) * f.scale - 3.0, "middle",
                        xml_escaped(line.label), "path-duration-label");
    }
    for (const MapTick& tick : g.ticks) {
        if (!inside(tick.at)) continue;
        const double x = f.x + (tick.at.longitude_deg - f.west) * f.scale;
        const double y = f.y + (f.north - tick.at.latitude_deg) * f.scale;
        svg += "<circle class=\"path-tick\"";
        append_attribute(svg, "cx", x, 1);
        append_attribute(svg, "cy", y, 1);
        svg += " r=\"3.5\"/>\n";
        // Right of the tick, or left of it where the label would leave the frame.
        const bool left = x + 6.0 + site_label_char_px * static_cast<double>(code_points(tick.label)) >
                          f.x + f.width;
        append_svg_text(svg, left ? x - 6.0 : x + 6.0, y - 6.0, left ? "end" : nullptr,
                        xml_escaped(tick.label), "path-tick-label");
    }
    svg += "</g>\n";
}

// The sites' dots, and their names and notes where they do not overlap an
// earlier site's label (tried on the side where it stays within the frame,
// the right by choice, then on the other).
// Returns the number of sites in the frame whose label was left out.
std::size_t append_sites(std::string& svg, const MapGrid& g, const Frame& f) {
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> placed;
    std::size_t unlabelled = 0;
    if (g.sites.empty()) return 0;
    svg += "<g class=\"sites\">\n";
    for (const MapSite& site : g.sites) {
        if (site.longitude_deg < f.west || site.longitude_deg > f.east ||
            site.latitude_deg < f.south || site.latitude_deg > f.north) {
            continue;
        }
        const double x = f.x + (site.longitude_deg - f.west) * f.scale;
        const double y = f.y + (f.north - site.latitude_deg) * f.scale;
        svg += "<circle class=\"site\"";
        append_attribute(svg, "cx", x, 1);
        append_attribute(svg, "cy", y, 1);
        svg += " r=\"3\"/>\n";
        const double width =
            site_label_char_px * static_cast<double>(std::max(code_points(site.name),
                                                              code_points(site.note)));
        const double height = site.note.empty() ? site_label_line_px : 2.0 * site_label_line_px;
        bool done = false;
        // To the right where the label stays within the frame, else first
        // to the left.
        const int first_side = x + site_label_gap_px + width <= f.x + f.width ? 1 : -1;
        for (int side : {first_side, -first_side}) {
            const double left = side > 0 ? x + site_label_gap_px : x - site_label_gap_px - width;
            const Box box{left, y - site_label_line_px, left + width,
                          y - site_label_line_px + height};
            const bool free = std::none_of(placed.begin(), placed.end(), [&](const Box& b) {
                return box.left < b.right && b.left < box.right && box.top < b.bottom &&
                       b.top < box.bottom;
            });
            if (!free) continue;
            placed.push_back(box);
            const char* anchor = side > 0 ? nullptr : "end";
            const double text_x = side > 0 ? box.left : box.right;
            append_svg_text(svg, text_x, y - 2.0, anchor, xml_escaped(site.name), "site-name");
            if (!site.note.empty()) {
                append_svg_text(svg, text_x, y - 2.0 + site_label_line_px, anchor,
                                xml_escaped(site.note), "site-note");
            }
            done = true;
            break;
        }
        if (!done) ++unlabelled;
    }
    svg += "</g>\n";
    return unlabelled;
}

void append_legend(std::string& svg, const MapGrid& g, const Frame& f, int count_width) {
    const double y = f.y + f.height + labels_height_px + 8.0;
    append_svg_text(svg, f.x, y + 12.0, nullptr, xml_escaped(g.legend_title), "label");
    double x = f.x + 110.0;
    const auto swatch = [&](const std::string& cls, const std::string& label, const char* id) {
        svg += "<rect class=\"" + cls + "\"";
        if (id != nullptr) svg += std::string(" id=\"") + id + "\"";
        append_box(svg, x, y, legend_swatch_px, 14.0);
        svg += "/>\n";
        append_svg_text(svg, x + legend_swatch_px / 2.0, y + 28.0, "middle", label, "label");
        x += legend_swatch_px + 6.0;
    };
    if (g.kind == MapKind::one_eclipse) {
        for (int i = 0; i < partial_bins; ++i) {
            swatch("c" + std::to_string(i), magnitude_bin_table[i].label, nullptr);
        }
        swatch("c" + std::to_string(central_bin), "central", "legend-central");
        double line_y = y + legend_line_px;
        const bool horizon = has_horizon_cells(g, f);
        if (!g.path_lines.empty() || horizon) {
            // The path's lines, each a short stroke and its name.
            double item_x = f.x + 110.0;
            const auto line_item = [&](const char* cls, const std::string& label) {
                svg += "<path class=\"" + std::string(cls) + "\" d=\"M";
                append_fixed(svg, item_x, 1);
                svg += ' ';
                append_fixed(svg, line_y + 7.0, 1);
                svg += 'h';
                append_fixed(svg, legend_swatch_px, 1);
                svg += "\"/>\n";
                append_svg_text(svg, item_x + legend_swatch_px + 6.0, line_y + 12.0, nullptr,
                                label, "label");
                item_x += legend_swatch_px + 12.0 + site_label_char_px *
                                                         static_cast<double>(code_points(label));
            };
            if (!g.path_lines.empty()) {
                line_item("path-central", "central line, ticks every 10 min of UT");
                line_item("path-limit", "limits");
            }
            if (horizon) line_item("horizon-curve", "greatest at sunrise or sunset");
            if (std::any_of(g.path_lines.begin(), g.path_lines.end(), [](const MapPathLine& l) {
                    return l.kind == MapLineKind::duration;
                })) {
                line_item("path-duration", "duration of the central phase");
            }
            line_y += legend_line_px - 14.0;
        }
        const bool hatched =
            !g.sigma_rings.empty() ||
            std::any_of(g.flags.begin(), g.flags.end(),
                        [](unsigned char c) { return (c & cell_central_within_sigma) != 0; });
        if (g.delta_t_sigma_s >= 0.0 && hatched) {
            // The hatch (or the band between the limits at -/+ sigma) on a
            // line of its own, named in words.
            svg += "<rect class=\"sigma\" id=\"legend-sigma\"";
            append_box(svg, f.x + 110.0, line_y, legend_swatch_px, 14.0);
            svg += "/>\n";
            std::string label = central_words(g);
            label += " within one sigma of Delta T (\u03c3 = ";
            append_fixed(label, g.delta_t_sigma_s, 1);
            label += " s)";
            append_svg_text(svg, f.x + 110.0 + legend_swatch_px + 6.0, line_y + 12.0, nullptr,
                            label, "label");
        }
        return;
    }
    // A count map shows the bins up to the one of its largest count.
    float largest = 0.0f;
    for (float v : g.values) largest = std::max(largest, v);
    const int bins = std::clamp((static_cast<int>(largest) + count_width - 1) / count_width, 1,
                                magnitude_bins);
    for (int i = 0; i < bins; ++i) {
        swatch("c" + std::to_string(i), std::to_string(i * count_width + 1), nullptr);
    }
}

}  // namespace

void append_map_svg(std::string& out, const MapGrid& g) {
    const Frame f = frame_of(g);
    const bool horizon = has_horizon_cells(g, f);
    const int count_width = count_bin_width(g);
    // One eclipse's legend (its swatches and the hatch's name) needs room
    // of its own under a narrow frame.
    const double width = std::max(f.x + f.width + margin_right_px,
                                  g.kind == MapKind::one_eclipse ? least_one_eclipse_width_px : 0.0);
    const double height = f.y + f.height + labels_height_px + legend_height_px +
                          (g.kind == MapKind::one_eclipse ? legend_line_px : 0.0) +
                          (g.path_lines.empty() && !horizon ? 0.0 : legend_line_px - 14.0);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    append_attribute(out, "width", width, 0);
    append_attribute(out, "height", height, 0);
    out += " viewBox=\"0 0 ";
    append_fixed(out, width, 0);
    out += ' ';
    append_fixed(out, height, 0);
    out += "\">\n<title>" + xml_escaped(g.title) + "</title>\n<defs>\n<style>\n";
    out += "text{font-family:sans-serif;font-size:12px;fill:#222}\n.title{font-size:15px}\n";
    if (g.kind == MapKind::counts) {
        for (int i = 0; i < palette_size; ++i) {
            out += ".c" + std::to_string(i) + "{fill:" + palette[i] + "}\n";
        }
    } else {
        for (int i = 0; i < partial_bins; ++i) {
            out += ".c" + std::to_string(i) + "{fill:" + magnitude_bin_table[i].fill + "}\n";
        }
        out += ".c" + std::to_string(central_bin) + "{fill:" + central_fill + "}\n";
    }
    out += ".sigma0,.sigma{fill:url(#hatch)}\n.central{fill:none;stroke:#00b4ff;stroke-width:2}\n";
    out += ".graticule{fill:none;stroke:#555;stroke-width:0.5;stroke-opacity:0.6}\n";
    out += ".coast{fill:none;stroke:#1b1b1b;stroke-width:0.7;stroke-linejoin:round}\n";
    out += ".coast-halo{fill:none;stroke:#ffffff;stroke-width:2;stroke-opacity:0.8;"
           "stroke-linejoin:round}\n";
    out += ".map-frame{fill:none;stroke:#222;stroke-width:1}\n";
    if (g.kind == MapKind::one_eclipse) {
        out += ".horizon-curve{fill:none;stroke:#7a0177;stroke-width:1.6;stroke-dasharray:6 3}\n";
    }
    if (!g.path_lines.empty() || !g.sigma_rings.empty()) {
        out += ".sigma-band{fill:url(#hatch);stroke:none}\n"
               ".path-central{fill:none;stroke:#d7301f;stroke-width:2.2}\n"
               ".path-limit{fill:none;stroke:#00b4ff;stroke-width:2}\n"
               ".path-limit-sigma{fill:none;stroke:#00b4ff;stroke-width:0.8;"
               "stroke-dasharray:4 3}\n"
               ".path-duration{fill:none;stroke:#c8c8c8;stroke-width:0.8}\n"
               ".path-tick{fill:#d7301f;stroke:#fff;stroke-width:1}\n"
               ".path-tick-label,.path-duration-label{font-size:11px;stroke:#fff;"
               "stroke-width:3;stroke-opacity:0.85;paint-order:stroke}\n";
    }
    if (!g.sites.empty()) {
        out += ".site{fill:#000;stroke:#fff;stroke-width:1.2}\n"
               ".site-name,.site-note{stroke:#fff;stroke-width:3;stroke-opacity:0.85;"
               "paint-order:stroke;stroke-linejoin:round}\n.site-name{font-weight:bold}\n"
               ".site-note{font-size:11px}\n";
    }
    out += "</style>\n";
    out += "<pattern id=\"hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"none\"/>"
           "<path d=\"M0 0v6\" stroke=\"#00b4ff\" stroke-width=\"1.2\"/></pattern>\n</defs>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    append_svg_text(out, f.x, 22.0, nullptr, xml_escaped(g.title), "title");
    out += "<rect";
    append_box(out, f.x, f.y, f.width, f.height);
    out += std::string(" fill=\"") + background + "\"/>\n<g class=\"cells\" shape-rendering=\"crispEdges\">\n";
    for (std::size_t row = 0; row < g.rows; ++row) {
        append_runs(out, g, f, row, "c", [&](std::size_t i) { return bin_of(g, i, count_width); });
    }
    out += "</g>\n";
    if (g.kind == MapKind::one_eclipse && g.sigma_rings.empty()) {
        out += "<g class=\"within-sigma\" shape-rendering=\"crispEdges\">\n";
        for (std::size_t row = 0; row < g.rows; ++row) {
            append_runs(out, g, f, row, "sigma", [&](std::size_t i) {
                return (g.flags[i] & cell_central_within_sigma) != 0 ? 0 : no_bin;
            });
        }
        out += "</g>\n";
    }
    append_coast(out, g, f);
    if (g.kind == MapKind::one_eclipse && g.path_lines.empty()) {
        append_outline(out, g, f, cell_central, "central", false);
    }
    if (g.kind == MapKind::one_eclipse && !has_horizon_lines(g)) {
        append_outline(out, g, f, cell_greatest_at_sunrise, "horizon-curve", true);
        append_outline(out, g, f, cell_greatest_at_sunset, "horizon-curve", true);
    }
    append_path(out, g, f);
    append_graticule(out, f);
    out += "<rect class=\"map-frame\"";
    append_box(out, f.x, f.y, f.width, f.height);
    append_attribute(out, "data-west", f.west, 6);
    append_attribute(out, "data-east", f.east, 6);
    append_attribute(out, "data-south", f.south, 6);
    append_attribute(out, "data-north", f.north, 6);
    out += "/>\n";
    const std::size_t unlabelled = append_sites(out, g, f);
    if (unlabelled > 0) {
        append_svg_text(out, f.x + f.width, 22.0, "end",
                        std::to_string(unlabelled) +
                            (unlabelled == 1 ? " site" : " sites") +
                            " not named: the label would cover another",
                        "label");
    }
    append_legend(out, g, f, count_width);
    out += "</svg>\n";
}
