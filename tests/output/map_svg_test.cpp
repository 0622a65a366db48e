// The maps' bins, read back from the SVG: a count map's cell's class is the
// bin of its count, bins one count wide up to ten eclipses and
// ceil(largest / 10) wide beyond, and the legend labels each bin with the
// least count it holds; one eclipse's magnitudes in tenths and then 0.90,
// 0.95, 0.98 and the central cells, the hatch named with sigma; the sites
// marked, a label that would cover another left out and said.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "output/svg/map_svg.h"

namespace {

// A grid of one row whose cells count 1, 2, ..., largest eclipses from the
// west, one degree apart.
MapGrid counts_up_to(int largest) {
    MapGrid g{};
    g.south_deg = 0.0;
    g.west_deg = 0.0;
    g.latitude_step_deg = 1.0;
    g.longitude_step_deg = 1.0;
    g.rows = 1;
    g.columns = static_cast<std::size_t>(largest);
    g.kind = MapKind::counts;
    for (int count = 1; count <= largest; ++count) {
        g.values.push_back(static_cast<float>(count));
        g.flags.push_back(cell_seen);
    }
    g.title = "Eclipses 1990 to 2030";
    g.legend_title = "Eclipses";
    return g;
}

struct ReadMap {
    std::vector<int> bin_of_column;          // from the cells' rects
    std::vector<std::string> legend_labels;  // under the swatches, in order
};

// The bins of the cells (class "cK" of the rects in g.cells, each run of
// columns of one bin a rect) and the legend's labels.
ReadMap read_map(const std::string& svg, std::size_t columns) {
    ReadMap read;
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(svg.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* frame = nullptr;
    for (const auto* e = root->FirstChildElement("rect"); e; e = e->NextSiblingElement("rect")) {
        if (e->Attribute("class", "map-frame")) frame = e;
    }
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr) return read;
    const double x0 = frame->DoubleAttribute("x");
    const double cell_width = frame->DoubleAttribute("width") / static_cast<double>(columns);
    read.bin_of_column.assign(columns, -1);
    for (const auto* g = root->FirstChildElement("g"); g; g = g->NextSiblingElement("g")) {
        if (!g->Attribute("class", "cells")) continue;
        for (const auto* r = g->FirstChildElement("rect"); r; r = r->NextSiblingElement("rect")) {
            const int bin = std::stoi(std::string(r->Attribute("class")).substr(1));
            const auto first = static_cast<std::size_t>(
                std::lround((r->DoubleAttribute("x") - x0) / cell_width));
            const auto count = static_cast<std::size_t>(
                std::lround(r->DoubleAttribute("width") / cell_width));
            for (std::size_t c = first; c < first + count && c < columns; ++c)
                read.bin_of_column[c] = bin;
        }
    }
    // The legend: a swatch rect of class "cK" straight under the root, its
    // label the text after it.
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* cls = e->Attribute("class");
        if (std::string(e->Name()) == "rect" && cls != nullptr && cls[0] == 'c' &&
            std::string(cls) != "central") {
            const auto* label = e->NextSiblingElement("text");
            if (label != nullptr && label->GetText() != nullptr)
                read.legend_labels.push_back(label->GetText());
        }
    }
    return read;
}

TEST(CountMap, BinsAreOneCountWideUpToTenThenATenthOfTheLargest) {
    const struct {
        int largest;
        int width;  // counts per bin
    } cases[] = {
        {1, 1}, {7, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}, {99, 10}, {100, 10}, {101, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        std::string svg;
        append_map_svg(svg, counts_up_to(c.largest));
        const ReadMap read = read_map(svg, static_cast<std::size_t>(c.largest));
        ASSERT_EQ(read.bin_of_column.size(), static_cast<std::size_t>(c.largest));
        for (int count = 1; count <= c.largest; ++count) {
            EXPECT_EQ(read.bin_of_column[static_cast<std::size_t>(count - 1)],
                      (count - 1) / c.width)
                << "count " << count;
        }
        const int bins = (c.largest + c.width - 1) / c.width;
        std::vector<std::string> labels;
        for (int i = 0; i < bins; ++i) labels.push_back(std::to_string(i * c.width + 1));
        EXPECT_EQ(read.legend_labels, labels);
    }
}

// One row of cells one degree apart with these magnitudes (a negative
// value: a central cell of magnitude -value).
MapGrid magnitudes(const std::vector<float>& values) {
    MapGrid g{};
    g.latitude_step_deg = 1.0;
    g.longitude_step_deg = 1.0;
    g.rows = 1;
    g.columns = values.size();
    g.kind = MapKind::one_eclipse;
    for (float v : values) {
        g.values.push_back(std::fabs(v));
        g.flags.push_back(v < 0.0f ? cell_seen | cell_central | cell_central_within_sigma
                                   : cell_seen);
    }
    g.title = "The solar eclipse of 2026-08-12";
    g.legend_title = "Magnitude";
    return g;
}

TEST(MagnitudeMap, BinsResolveTheDeepPartialPhaseAndSetTheCentralCellsApart) {
    const struct {
        float magnitude;
        int bin;
    } cases[] = {
        {0.0f, 0},    {0.0999f, 0}, {0.1f, 1},    {0.5f, 5},    {0.8999f, 8},
        {0.9f, 9},    {0.9499f, 9}, {0.95f, 10},  {0.9799f, 10}, {0.98f, 11},
        {0.9999f, 11}, {-1.02f, 12}, {-0.97f, 12},  // central: total, annular
    };
    std::vector<float> values;
    for (const auto& c : cases) values.push_back(c.magnitude);
    std::string svg;
    append_map_svg(svg, magnitudes(values));
    const ReadMap read = read_map(svg, values.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read.bin_of_column[i], cases[i].bin) << "magnitude " << cases[i].magnitude;
    }
    const std::vector<std::string> labels = {"0.0", "0.1", "0.2", "0.3",  "0.4",  "0.5",  "0.6",
                                             "0.7", "0.8", "0.90", "0.95", "0.98", "central"};
    EXPECT_EQ(read.legend_labels, labels);
}

TEST(MagnitudeMap, TheLegendNamesTheHatchWithSigma) {
    const struct {
        const char* name;
        std::vector<float> values;
        double sigma_s;
        const char* words;  // nullptr: no hatch in the legend
    } cases[] = {
        {"total", {0.5f, -1.02f}, 1.04, "total within one sigma of Delta T (\u03c3 = 1.0 s)"},
        {"annular", {0.5f, -0.97f}, 360.0, "annular within one sigma of Delta T (\u03c3 = 360.0 s)"},
        {"both", {-1.001f, -0.999f}, 12.26, "total or annular within one sigma of Delta T (\u03c3 = 12.3 s)"},
        {"traditional", {0.5f, -1.02f}, -1.0, nullptr},
        {"partial", {0.5f, 0.9f}, 1.0, nullptr},  // nothing hatched to name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapGrid g = magnitudes(c.values);
        g.delta_t_sigma_s = c.sigma_s;
        std::string svg;
        append_map_svg(svg, g);
        EXPECT_EQ(svg.find("id=\"legend-sigma\"") != std::string::npos, c.words != nullptr);
        if (c.words != nullptr) {
            EXPECT_NE(svg.find(std::string(">") + c.words + "<"), std::string::npos);
        }
    }
}

// The sites' dots and labels read back: the texts of class site-name.
std::vector<std::string> texts_of(const std::string& svg, const char* cls) {
    std::vector<std::string> texts;
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(svg.c_str()), tinyxml2::XML_SUCCESS);
    for (const auto* g = doc.RootElement()->FirstChildElement("g"); g;
         g = g->NextSiblingElement("g")) {
        for (const auto* t = g->FirstChildElement("text"); t; t = t->NextSiblingElement("text")) {
            if (t->Attribute("class", cls) && t->GetText() != nullptr) texts.push_back(t->GetText());
        }
    }
    return texts;
}

TEST(MagnitudeMap, SitesAreNamedUnlessTheLabelWouldCoverAnEarlierOne) {
    // A frame of 20 x 10 degrees at 50 px a degree.
    MapGrid g = magnitudes(std::vector<float>(20, 0.5f));
    g.rows = 10;
    g.values.assign(200, 0.5f);
    g.flags.assign(200, cell_seen);
    g.sites = {
        {"Burgos", 5.0, 5.0, "total 1 min 44.0 s, 20:29:09 CEST"},
        {"Burgos again", 5.0, 5.0, "the same place"},     // named on its left
        {"Burgos thrice", 5.0, 5.0, ""},                  // covered on both sides
        {"Far east & away", 5.0, 19.0, ""},                // named on its left
        {"Off the map", 30.0, 5.0, "outside the frame"},   // not marked
        {"Valencia", 2.0, 5.0, "partial 0.990, 18:32:00 UT"},
    };
    std::string svg;
    append_map_svg(svg, g);
    EXPECT_EQ(texts_of(svg, "site-name"),
              (std::vector<std::string>{"Burgos", "Burgos again", "Far east & away", "Valencia"}));
    EXPECT_EQ(texts_of(svg, "site-note"),
              (std::vector<std::string>{"total 1 min 44.0 s, 20:29:09 CEST", "the same place",
                                        "partial 0.990, 18:32:00 UT"}));
    EXPECT_NE(svg.find(">1 site not named: the label would cover another<"), std::string::npos);
    // Five dots: every site in the frame keeps its own.
    std::size_t dots = 0;
    for (std::size_t at = svg.find("class=\"site\""); at != std::string::npos;
         at = svg.find("class=\"site\"", at + 1)) {
        ++dots;
    }
    EXPECT_EQ(dots, 5u);
    // The eastern site's label ends left of its dot, within the frame.
    EXPECT_NE(svg.find("text-anchor=\"end\">Far east &amp; away<"), std::string::npos);
}

}  // namespace
