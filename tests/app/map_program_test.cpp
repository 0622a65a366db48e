// The map of a grid (--format map) through the built program: the eclipse
// of 2024 April 8 at points whose type the Swiss Ephemeris gives
// (tests/data/swetest_2024_path.tsv, with its command), first as rows,
// then as the pixels of the map rendered by rsvg-convert: the central
// colour inside the path of totality and not outside; a count map; and the
// coastlines where GSHHG is installed.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "option_program.h"

namespace {

using namespace option_program;

// The coordinates stay as text, so that they go into the sites file and into the lookup key
// exactly as the fixture writes them.
struct PathPoint {
    std::string lat, lon, type;
};

// A fixture that cannot be opened gives an empty list rather than an error; the count asserted in
// the first test below catches that.
std::vector<PathPoint> path_points() {
    std::ifstream in(std::string(UMBRANT_TEST_DATA) + "/swetest_2024_path.tsv");
    std::vector<PathPoint> points;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("lat\t", 0) == 0) continue;
        std::istringstream fields(line);
        PathPoint p;
        // Splits at white space and takes the first three columns; later columns in the line are
        // ignored. The type must therefore be a single word.
        fields >> p.lat >> p.lon >> p.type;
        points.push_back(p);
    }
    return points;
}

// A grid of 0.25 degrees that holds every point of the fixture.
const Arguments grid_2024 = {"--grid", "24:48:0.25,-108:-66:0.25", "--date", "2024-04-08"};

// Cuts at each comma without regard to quotes, so it suits only rows whose fields hold no comma.
// An empty last field is lost, and a CR stays on the last one.
std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

TEST(MapProgram, TheRowsOfThe2024PathAgreeWithTheSwissEphemeris) {
    const std::vector<PathPoint> points = path_points();
    ASSERT_GE(points.size(), 20u);
    std::string sites = "name,lat,lon\n";
    // The name joins latitude and longitude with a slash, since a comma would need quoting that
    // csv_fields does not handle. The same text is the key by which the row is found again.
    for (const PathPoint& p : points) sites += p.lat + "/" + p.lon + "," + p.lat + "," + p.lon + "\n";
    for (const char* model : {"modern", "traditional"}) {
        Scratch folder;
        write_file(folder.work() / "sites.csv", sites);
        const Result r = folder.run(
            {"--sites", "sites.csv", "--date", "2024-04-08", "--model", model, "-o", "-"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        std::string line;
        std::getline(lines, line);
        const std::vector<std::string> names = csv_fields(line);
        // The column is looked up by its name in the header, so columns added before it do not
        // break the test.
        std::size_t type_column = 0;
        while (type_column < names.size() && names[type_column] != "type") ++type_column;
        std::map<std::string, std::string> types;
        while (std::getline(lines, line)) {
            const std::vector<std::string> fields = csv_fields(line);
            // A run for one date gives one row per site, so no entry is overwritten by another
            // eclipse.
            types[fields[0]] = fields[type_column];
        }
        for (const PathPoint& p : points) {
            // A site missing from the output yields an empty string from the map, which differs
            // from the expected type and so fails here with its coordinates.
            EXPECT_EQ(types[p.lat + "/" + p.lon], p.type) << model << " at " << p.lat << " " << p.lon;
        }
    }
}

// Plain ints rather than bytes, so that the differences taken in near can go below zero.
struct Rgb {
    int r, g, b;
};

// Expects a # and six hex digits. "#08306b" becomes 0x08306b, which splits into 8, 48 and 107.
Rgb hex_colour(const std::string& hex) {
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xff),
            static_cast<int>(v & 0xff)};
}

// Allows 8 steps per channel, enough for small rounding in the rendering but not for another
// colour of the map.
bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// The value of attribute `name` in the first element of `svg` that has
// `marker` (as class="map-frame" or id="legend-central").
double attribute_of(const std::string& svg, const std::string& marker, const std::string& name) {
    // From the marker the search goes back to the < that opens the element and on to the > that
    // closes it, so the attribute may stand before or after the marker. The marker must be present
    // in the text.
    const std::size_t at = svg.find(marker);
    const std::size_t start = svg.rfind('<', at);
    const std::size_t end = svg.find('>', at);
    const std::string element = svg.substr(start, end - start);
    // The leading space keeps "width" from matching inside a longer name such as "stroke-width".
    // The 3 added below covers that space, the equals sign and the quote; stod then stops at the
    // closing quote.
    const std::size_t value = element.find(" " + name + "=\"");
    return std::stod(element.substr(value + name.size() + 3));
}

// The fill of a CSS class of the map's style sheet: ".c10{fill:#08306b}".
Rgb class_fill(const std::string& svg, const std::string& cls) {
    const std::string rule = "." + cls + "{fill:";
    // Seven characters are the # and its six digits, so the rule must use the long form of the
    // colour.
    return hex_colour(svg.substr(svg.find(rule) + rule.size(), 7));
}

// Pixels lie row by row from the top, three bytes each, without padding between rows.
struct Png {
    std::size_t width = 0, height = 0;
    std::vector<unsigned char> pixels;
    Rgb at(std::size_t x, std::size_t y) const {
        // In an image 100 wide, pixel (2, 1) starts at byte (1 * 100 + 2) * 3 = 306. There is no
        // bounds check, so callers must stay inside the image.
        const unsigned char* p = &pixels[(y * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

bool read_png(const std::string& path, Png& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // The format has to be set before PNG_IMAGE_SIZE is used, as the size follows from it: RGB
    // gives three bytes per pixel, whatever the file itself stores.
    image.format = PNG_FORMAT_RGB;
    png.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which Png::at relies on.
    if (png_image_finish_read(&image, nullptr, png.pixels.data(), 0, nullptr) == 0) return false;
    png.width = image.width;
    png.height = image.height;
    return true;
}

TEST(MapProgram, TheMapShowsThePathOfTotalityWhereTheSwissEphemerisHasIt) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; "
                        "scripts/ensure-tools.sh installs it): rendering not checked";
    }
    Scratch folder;
    const Result r = folder.run(joined(grid_2024, {"--model", "modern", "--format", "map",
                                                   "-o", "map.svg"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = read_file(folder.work() / "map.svg");
    const std::string command = "rsvg-convert -b white '" + (folder.work() / "map.svg").string() +
                                "' -o '" + (folder.work() / "map.png").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Png png;
    ASSERT_TRUE(read_png((folder.work() / "map.png").string(), png));

    const double x0 = attribute_of(svg, "class=\"map-frame\"", "x");
    const double y0 = attribute_of(svg, "class=\"map-frame\"", "y");
    const double width = attribute_of(svg, "class=\"map-frame\"", "width");
    const double height = attribute_of(svg, "class=\"map-frame\"", "height");
    const double west = attribute_of(svg, "class=\"map-frame\"", "data-west");
    const double east = attribute_of(svg, "class=\"map-frame\"", "data-east");
    const double south = attribute_of(svg, "class=\"map-frame\"", "data-south");
    const double north = attribute_of(svg, "class=\"map-frame\"", "data-north");
    ASSERT_EQ(svg.find("id=\"legend-central\"") != std::string::npos, true);
    // The central cells' class is the legend's central swatch's.
    const std::size_t swatch = svg.rfind('<', svg.find("id=\"legend-central\""));
    const std::size_t cls = svg.find("class=\"", swatch) + 7;
    const Rgb central = class_fill(svg, svg.substr(cls, svg.find('"', cls) - cls));
    const Rgb hatch = hex_colour("#00b4ff");
    // The partial bins' fills: the classes before the central one.
    const int central_class = std::stoi(svg.substr(cls + 1));
    std::vector<Rgb> partial;
    for (int i = 0; i < central_class; ++i) partial.push_back(class_fill(svg, "c" + std::to_string(i)));
    for (const PathPoint& p : path_points()) {
        const double x = x0 + (std::stod(p.lon) - west) / (east - west) * width;
        const double y = y0 + (north - std::stod(p.lat)) / (north - south) * height;
        // The 3 x 3 pixels about the point, all within its cell (some 6 px):
        // the central fill or its hatch, or a partial bin's fill. The path's
        // lines (the central line, a duration isoline) may cross a point and
        // are neither.
        int central_pixels = 0;
        int partial_pixels = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgb c = png.at(static_cast<std::size_t>(x + dx), static_cast<std::size_t>(y + dy));
                if (near(c, central) || near(c, hatch)) {
                    ++central_pixels;
                } else if (std::any_of(partial.begin(), partial.end(),
                                       [&](const Rgb& fill) { return near(c, fill); })) {
                    ++partial_pixels;
                }
            }
        }
        // A coastline, white and black, may cross a point too.
        if (p.type == "total") {
            EXPECT_EQ(partial_pixels, 0) << "inside the path at " << p.lat << " " << p.lon;
        } else {
            EXPECT_EQ(central_pixels, 0) << "outside the path at " << p.lat << " " << p.lon;
        }
    }
}

// A map rendered to PNG with rsvg-convert, and its frame read from the SVG.
struct RenderedMap {
    std::string svg;
    Png png;
    double x0, y0, width, height, west, east, south, north;
    // The pixel of a place.
    double x(double lon) const { return x0 + (lon - west) / (east - west) * width; }
    double y(double lat) const { return y0 + (north - lat) / (north - south) * height; }
    bool inside(double lon, double lat, double margin_px) const {
        return x(lon) >= x0 + margin_px && x(lon) <= x0 + width - margin_px &&
               y(lat) >= y0 + margin_px && y(lat) <= y0 + height - margin_px;
    }
    // Some pixel within radius_px of the place has this colour, within 40
    // of each channel: a line of 2 px astride two rows of pixels is drawn
    // half into each, blended with what is under it.
    bool colour_near(double lon, double lat, const Rgb& colour, int radius_px) const {
        for (int dy = -radius_px; dy <= radius_px; ++dy) {
            for (int dx = -radius_px; dx <= radius_px; ++dx) {
                const Rgb c = png.at(static_cast<std::size_t>(x(lon) + dx),
                                     static_cast<std::size_t>(y(lat) + dy));
                if (std::abs(c.r - colour.r) <= 40 && std::abs(c.g - colour.g) <= 40 &&
                    std::abs(c.b - colour.b) <= 40) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Where the map's texts lie (an upper bound: 7 px a character of 12 px
// sans, 13 px high), to leave out the points a label covers.
struct TextBox {
    double left, top, right, bottom;
};
std::vector<TextBox> text_boxes(const std::string& svg) {
    std::vector<TextBox> boxes;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const std::size_t close = svg.find('>', at);
        const std::string element = svg.substr(at, close - at);
        const std::string content = svg.substr(close + 1, svg.find("</text>", close) - close - 1);
        const double x = std::stod(element.substr(element.find(" x=\"") + 4));
        const double y = std::stod(element.substr(element.find(" y=\"") + 4));
        const double width = 7.0 * static_cast<double>(content.size());
        double left = x;
        if (element.find("text-anchor=\"middle\"") != std::string::npos) left = x - width / 2.0;
        if (element.find("text-anchor=\"end\"") != std::string::npos) left = x - width;
        boxes.push_back({left - 3.0, y - 13.0 - 3.0, left + width + 3.0, y + 4.0 + 3.0});
    }
    return boxes;
}

bool render_map(const Scratch& folder, const Arguments& run, RenderedMap& map) {
    const Result r = folder.run(joined(run, {"--format", "map", "-q", "-o", "map.svg"}));
    EXPECT_EQ(r.status, 0) << r.err;
    map.svg = read_file(folder.work() / "map.svg");
    const std::string command = "rsvg-convert -b white '" + (folder.work() / "map.svg").string() +
                                "' -o '" + (folder.work() / "map.png").string() + "'";
    if (std::system(command.c_str()) != 0 ||
        !read_png((folder.work() / "map.png").string(), map.png)) {
        return false;
    }
    const std::string frame = "class=\"map-frame\"";
    map.x0 = attribute_of(map.svg, frame, "x");
    map.y0 = attribute_of(map.svg, frame, "y");
    map.width = attribute_of(map.svg, frame, "width");
    map.height = attribute_of(map.svg, frame, "height");
    map.west = attribute_of(map.svg, frame, "data-west");
    map.east = attribute_of(map.svg, frame, "data-east");
    map.south = attribute_of(map.svg, frame, "data-south");
    map.north = attribute_of(map.svg, frame, "data-north");
    return true;
}

// The stroke of a class of the map's style sheet: ".path-central{fill:none;stroke:#d7301f;...".
Rgb class_stroke(const std::string& svg, const std::string& cls) {
    const std::size_t rule = svg.find("." + cls + "{");
    const std::size_t stroke = svg.find("stroke:", rule) + 7;
    return hex_colour(svg.substr(stroke, 7));
}

// The central line and the northern and southern limits drawn where the
// path table (--format path-csv) puts them, at every minute whose points
// lie in the frame, away from the labels (of the ticks and the duration's
// isolines), on three eclipses: total, total, and the long total one of
// 2027 over Egypt.
TEST(MapProgram, TheCentralLineAndTheLimitsLieWhereThePathTableHasThem) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin): "
                        "rendering not checked";
    }
    const struct {
        const char* date;
        const char* grid;
    } cases[] = {
        {"2024-04-08", "24:48:0.25,-108:-66:0.25"},
        {"2026-08-12", "38:44.5:0.1,-10:5:0.1"},
        {"2027-08-02", "20:38:0.25,-10:40:0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Scratch folder;
        RenderedMap map;
        ASSERT_TRUE(render_map(folder, {"--grid", c.grid, "--date", c.date}, map));
        const Rgb central = class_stroke(map.svg, "path-central");
        const Rgb limit = class_stroke(map.svg, "path-limit");
        const Result table = folder.run({"--date", c.date, "--format", "path-csv", "-o", "-"});
        ASSERT_EQ(table.status, 0) << table.err;
        std::istringstream lines(table.out);
        std::string line;
        std::getline(lines, line);
        const std::vector<std::string> names = csv_fields(line);
        const auto column = [&](const char* name) {
            return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                            names.begin());
        };
        const std::vector<TextBox> labels = text_boxes(map.svg);
        int checked = 0;
        while (std::getline(lines, line)) {
            const std::vector<std::string> f = csv_fields(line);
            const auto check = [&](const char* lat, const char* lon, const Rgb& colour,
                                   const char* what) {
                const std::string& a = f[column(lat)];
                const std::string& b = f[column(lon)];
                if (a.empty() || b.empty()) return;
                if (!map.inside(std::stod(b), std::stod(a), 4.0)) return;
                const double x = map.x(std::stod(b)), y = map.y(std::stod(a));
                if (std::any_of(labels.begin(), labels.end(), [&](const TextBox& t) {
                        return x >= t.left && x <= t.right && y >= t.top && y <= t.bottom;
                    })) {
                    return;
                }
                ++checked;
                EXPECT_TRUE(map.colour_near(std::stod(b), std::stod(a), colour, 2))
                    << what << " at " << f[column("time_ut")] << ": " << a << " " << b;
            };
            check("central_lat", "central_lon", central, "central line");
            check("north_lat", "north_lon", limit, "northern limit");
            check("south_lat", "south_lon", limit, "southern limit");
        }
        EXPECT_GE(checked, 8) << "points of the path in the frame";
    }
}

// Three named sites over Spain: each one's label and note, the note's
// duration and clock time those of the site's own one-site run.
TEST(MapProgram, SitesAreNamedWithTheirDurationAndLocalTime) {
    Scratch folder;
    write_file(folder.work() / "spain.csv",
               "name,lat,lon\nBurgos,42.34,-3.70\nValencia,39.47,-0.38\nOviedo,43.36,-5.85\n");
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "with --grid" : "on a grid around the sites");
        Arguments run = {"--sites", "spain.csv", "--date", "2026-08-12", "--tz", "Europe/Madrid",
                         "--format", "map", "-o", "-"};
        if (grid) run = joined(run, {"--grid", "35.5:44:0.1,-10:5:0.1"});
        const Result r = folder.run(run);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto& [name, lat, lon] :
             {std::tuple{"Burgos", "42.34", "-3.70"}, std::tuple{"Valencia", "39.47", "-0.38"},
              std::tuple{"Oviedo", "43.36", "-5.85"}}) {
            SCOPED_TRACE(name);
            const Result one = folder.run({"--lat", lat, "--lon", lon, "--date", "2026-08-12",
                                           "--tz", "Europe/Madrid", "--format", "table", "-o", "-"});
            ASSERT_EQ(one.status, 0) << one.err;
            // "totality 1 min 44.0 s" in the heading, "max  20:29:09 CEST" below.
            const std::size_t d = one.out.find("totality ") + 9;
            const std::string duration = one.out.substr(d, one.out.find("  ", d) - d);
            const std::size_t m = one.out.find("  max ");
            std::istringstream max_line(one.out.substr(m, one.out.find('\n', m) - m));
            std::string word, time, zone;
            max_line >> word >> time >> zone;
            EXPECT_NE(r.out.find(std::string(">") + name + "</text>"), std::string::npos);
            EXPECT_NE(r.out.find(">total " + duration + ", " + time + " " + zone + "</text>"),
                      std::string::npos)
                << "total " << duration << ", " << time << " " << zone;
        }
    }
}

// Over a range of years a site's note is its count of eclipses, that of
// its own rows.
TEST(MapProgram, SitesOfARangeOfYearsAreNamedWithTheirCount) {
    Scratch folder;
    write_file(folder.work() / "sites.csv", "name,lat,lon\nBurgos,42.34,-3.70\nMunich,48.14,11.58\n");
    const Result map = folder.run({"--sites", "sites.csv", "--from", "1990", "--to", "2030",
                                   "--type", "partial", "--format", "map", "-o", "-"});
    ASSERT_EQ(map.status, 0) << map.err;
    for (const auto& [name, lat, lon] :
         {std::tuple{"Burgos", "42.34", "-3.70"}, std::tuple{"Munich", "48.14", "11.58"}}) {
        SCOPED_TRACE(name);
        const Result rows = folder.run({"--lat", lat, "--lon", lon, "--from", "1990", "--to",
                                        "2030", "--type", "partial", "--format", "csv", "-o", "-"});
        ASSERT_EQ(rows.status, 0) << rows.err;
        const auto count = std::count(rows.out.begin(), rows.out.end(), '\n') - 1;
        ASSERT_GT(count, 1);
        EXPECT_NE(map.out.find(">" + std::to_string(count) + " partial eclipses</text>"),
                  std::string::npos)
            << count;
    }
}

TEST(MapProgram, ASitesMapRefusesABadFileAndMoreSitesThanItMarks) {
    Scratch folder;
    write_file(folder.work() / "bad.csv", "name,lat,lon\nBurgos,92,-3.7\n");
    std::string many = "name,lat,lon\n";
    for (int i = 0; i <= 2000; ++i) many += "s" + std::to_string(i) + ",40,-3\n";
    write_file(folder.work() / "many.csv", many);
    write_file(folder.work() / "map.svg", "earlier map\n");
    const struct {
        const char* file;
        const char* error;  // the start of the one line
    } cases[] = {
        {"bad.csv", "umbrant: bad.csv line 2"},
        {"many.csv", "umbrant: many.csv has 2001 sites: a map marks at most 2000; give --format "
                     "csv or json for more"},
        {"missing.csv", "umbrant: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Result r = folder.run({"--sites", c.file, "--date", "2026-08-12", "--format", "map",
                                     "-o", "map.svg"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        EXPECT_EQ(read_file(folder.work() / "map.svg"), "earlier map\n");
    }
}

// A map of one eclipse without a grid: its region where it is seen, or
// with --path-only its path, every point of the path table inside the
// frame; --path-only refused where there is no path or a grid is given.
TEST(MapProgram, AMapWithoutAGridChoosesTheRegionOfTheEclipse) {
    Scratch folder;
    const auto frame_of = [](const std::string& svg) {
        const std::string frame = "class=\"map-frame\"";
        return std::vector<double>{attribute_of(svg, frame, "data-west"),
                                   attribute_of(svg, frame, "data-east"),
                                   attribute_of(svg, frame, "data-south"),
                                   attribute_of(svg, frame, "data-north")};
    };
    const Result table = folder.run({"--date", "2026-08-12", "--format", "path-csv", "-o", "-"});
    ASSERT_EQ(table.status, 0) << table.err;
    for (const bool path_only : {false, true}) {
        SCOPED_TRACE(path_only ? "path only" : "where seen");
        Arguments run = {"--date", "2026-08-12", "--format", "map", "-o", "-"};
        if (path_only) run.push_back("--path-only");
        const Result r = folder.run(run);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<double> f = frame_of(r.out);
        std::istringstream lines(table.out);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            const std::vector<std::string> fields = csv_fields(line);
            const double lat = std::stod(fields[6]), lon = std::stod(fields[7]);  // central
            EXPECT_TRUE(lon >= f[0] && lon <= f[1] && lat >= f[2] && lat <= f[3])
                << fields[0] << ": " << lat << " " << lon;
        }
        // Where seen: Spain and Iceland, and not the south of Africa.
        EXPECT_TRUE(f[2] > -30.0) << "south edge " << f[2];
    }
    const struct {
        Arguments run;
        int status;
        const char* error;  // the start of the one line
    } refused[] = {
        {{"--date", "2025-03-29", "--format", "map", "--path-only"}, 1,
         "umbrant: the eclipse is not central"},
        {{"--date", "2026-08-12", "--grid", "30:40:1,0:10:1", "--format", "map", "--path-only"}, 2,
         "umbrant: --path-only chooses the region of a map without a grid"},
        {{"--date", "2026-08-12", "--format", "csv", "--path-only"}, 2,
         "umbrant: --path-only chooses the region of a map without a grid"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        const Result r = folder.run(joined(c.run, {"-o", "-"}));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    }
}

// With GSHHG and libnetcdf the map has its coast, without them none; the
// rows are the same either way.
TEST(MapProgram, TheCoastIsDrawnWhereGshhgIsInstalled) {
    const std::string svg = canon_text({"--grid", "24:32:1,-88:-78:1", "--date", "2024-04-08",
                                        "--format", "map"});
    // Opening the data file serves as the test for its presence.
    const bool installed = std::ifstream("/usr/share/gmt-gshhg/binned_GSHHS_l.nc").good();
    // Compares two truth values, so the test fails both when the coast is missing although the
    // data is there and when it is drawn without it.
    EXPECT_EQ(svg.find("class=\"coast\"") != std::string::npos, installed)
        << "Florida's coast, GSHHG " << (installed ? "installed" : "not installed");
}

TEST(MapProgram, ACountMapHasACellPerPointAndItsLegend) {
    const Arguments run = {"--grid", "40:50:5,0:20:10", "--from", "1900", "--to", "2100",
                           "--type", "total", "--format", "map"};
    const std::string svg = canon_text(run);
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Number of total eclipses seen, 1900 to 2100"), std::string::npos);
    EXPECT_NE(svg.find("class=\"map-frame\""), std::string::npos);
    EXPECT_EQ(svg.find("class=\"central\""), std::string::npos) << "no path on a count map";
    Scratch folder;
    const Result bad = folder.run({"--grid", "40:50:5,0:20:10", "--from", "2000", "--format",
                                   "map", "--shard", "0/2", "-o", "-"});
    EXPECT_EQ(bad.status, 2);
    const Result sites = folder.run({"--lat", "1", "--lon", "2", "--from", "2000", "--format",
                                     "map", "-o", "-"});
    EXPECT_EQ(sites.status, 2);
    EXPECT_EQ(sites.err.substr(0, sites.err.find('\n')),
              "umbrant: --format map draws a grid: give --grid SOUTH:NORTH:STEP,WEST:EAST:STEP in "
              "degrees north and EAST, as -60:60:1,-180:179:1, at most 100000000 points or --sites FILE");
}

}  // namespace
