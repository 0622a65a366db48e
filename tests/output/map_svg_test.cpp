// The count map's bins, read back from the SVG: a cell's class is the bin
// of its count, bins one count wide up to ten eclipses and
// ceil(largest / 10) wide beyond, and the legend labels each bin with the
// least count it holds.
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

}  // namespace
