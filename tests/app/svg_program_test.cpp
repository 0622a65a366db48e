// The built program's pictures (--format svg) read back with tinyxml2: one
// mark per eclipse of the CSV of the same canon, the panels of all of them
// or of the 24 of greatest magnitude, the size of the whole canon.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::Arguments;
using option_program::canon_text;
using option_program::joined;
using option_program::read_file;
using option_program::read_rfc4180;
using option_program::Record;
using option_program::Result;
using option_program::Scratch;

namespace {

// Panels beyond this many eclipses are given to the greatest magnitudes.
constexpr std::size_t most_panels = 24;

struct CsvEclipse {
    long lunation;
    std::string date;
    double magnitude;
};

std::vector<CsvEclipse> csv_eclipses(const Arguments& canon) {
    const auto records = read_rfc4180(canon_text(joined(canon, {"--format", "csv"})));
    EXPECT_TRUE(records);
    std::vector<CsvEclipse> eclipses;
    if (!records || records->empty()) return eclipses;
    const Record& header = records->front();
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (std::size_t i = 1; i < records->size(); ++i) {
        const Record& r = (*records)[i];
        eclipses.push_back({std::stol(r.at(column("lunation"))), r.at(column("date")),
                            std::strtod(r.at(column("magnitude")).c_str(), nullptr)});
    }
    return eclipses;
}

struct Mark {
    long lunation;
    std::string date;
    double magnitude;
    bool has_title;
};

struct Picture {
    std::vector<Mark> marks;       // class="eclipse", in document order
    std::vector<long> panels;      // <g class="panel">'s data-lunation, in document order
    std::vector<std::string> panel_headings;  // each panel's first text.strong
};

bool has_class(const tinyxml2::XMLElement* e, const char* name) {
    const char* classes = e->Attribute("class");
    return classes != nullptr && std::string(classes) == name;
}

std::string heading_of(const tinyxml2::XMLElement* panel) {
    for (const auto* e = panel->FirstChildElement("text"); e != nullptr;
         e = e->NextSiblingElement("text")) {
        if (has_class(e, "strong") && e->GetText() != nullptr) return e->GetText();
    }
    return "";
}

void collect(const tinyxml2::XMLElement* e, Picture& picture) {
    for (; e != nullptr; e = e->NextSiblingElement()) {
        if (has_class(e, "eclipse")) {
            picture.marks.push_back({e->IntAttribute("data-lunation", -999999),
                                     e->Attribute("data-date") ? e->Attribute("data-date") : "",
                                     e->DoubleAttribute("data-magnitude", -1.0),
                                     e->FirstChildElement("title") != nullptr});
        }
        if (has_class(e, "panel") && std::string(e->Name()) == "g") {
            picture.panels.push_back(e->IntAttribute("data-lunation", -999999));
            picture.panel_headings.push_back(heading_of(e));
        }
        collect(e->FirstChildElement(), picture);
    }
}

// The document parsed; the test fails where it is not well-formed XML with
// an <svg> root.
Picture read_picture(const std::string& svg) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(svg.data(), svg.size()), tinyxml2::XML_SUCCESS)
        << document.ErrorStr();
    Picture picture;
    const tinyxml2::XMLElement* root = document.RootElement();
    EXPECT_TRUE(root != nullptr && std::string(root->Name()) == "svg");
    if (root != nullptr) collect(root, picture);
    return picture;
}

struct Canon {
    const char* name;
    Arguments options;
};

const Canon canons[] = {
    {"Munich 1999", {"--from", "1999", "--lat", "48.14N", "--lon", "11.58E"}},
    {"Munich 1900-2100", {"--from", "1900", "--to", "2100", "--lat", "48.14N", "--lon", "11.58E"}},
    {"Sydney 2000-2010", {"--from", "2000", "--to", "2010", "--lat", "33.87S", "--lon", "151.21E"}},
    {"Babylon -700..-500, phase 0.5",
     {"--from", "-700", "--to", "-500", "--lat", "32:32:33N", "--lon", "44:25:14E",
      "--min-phase", "0.5"}},
    {"Munich 2000, phase 0.9, no eclipse",
     {"--from", "2000", "--lat", "48.14N", "--lon", "11.58E", "--min-phase", "0.9"}},
    {"Longyearbyen 1000-1400, modern model",
     {"--from", "1000", "--to", "1400", "--lat", "78.22N", "--lon", "15.65E", "--model",
      "modern"}},
};

TEST(SvgProgram, MarksAndPanelsCorrespondToTheCsvRowsOfTheSameCanon) {
    for (const Canon& canon : canons) {
        SCOPED_TRACE(canon.name);
        const std::vector<CsvEclipse> rows = csv_eclipses(canon.options);
        const Picture picture = read_picture(canon_text(joined(canon.options, {"--format", "svg"})));

        ASSERT_EQ(picture.marks.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(picture.marks[i].lunation, rows[i].lunation);
            EXPECT_EQ(picture.marks[i].date, rows[i].date);
            // The mark's 3 decimals against the CSV's 4.
            EXPECT_NEAR(picture.marks[i].magnitude, rows[i].magnitude, 0.0005 + 0.00005 + 1e-9);
            EXPECT_TRUE(picture.marks[i].has_title);
        }

        // Every eclipse has a panel up to 24; beyond, the 24 of greatest
        // magnitude, in date order. Rounding keeps the order of magnitudes
        // (a tie at the 24th may go either way).
        ASSERT_EQ(picture.panels.size(), std::min(rows.size(), most_panels));
        EXPECT_TRUE(std::is_sorted(picture.panels.begin(), picture.panels.end()));
        EXPECT_EQ(std::adjacent_find(picture.panels.begin(), picture.panels.end()),
                  picture.panels.end());
        double least_shown = 10.0;
        double greatest_left_out = -1.0;
        for (const CsvEclipse& row : rows) {
            const bool shown = std::binary_search(picture.panels.begin(), picture.panels.end(),
                                                  row.lunation);
            if (shown) {
                least_shown = std::min(least_shown, row.magnitude);
            } else {
                greatest_left_out = std::max(greatest_left_out, row.magnitude);
            }
        }
        EXPECT_GE(least_shown, greatest_left_out);
        for (long lunation : picture.panels) {
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const CsvEclipse& r) {
                return r.lunation == lunation;
            })) << "a panel of lunation " << lunation << " that the CSV does not have";
        }
    }
}

TEST(SvgProgram, TheWholeCanonAtOneSiteIsUnderOneMegabyte) {
    // Reykjavik with no least phase: among the sites with the most eclipses.
    const Arguments canon{"--from", "-1000", "--to", "4000", "--lat", "64.15N", "--lon",
                          "21.94W"};
    const std::string svg = canon_text(joined(canon, {"--format", "svg"}));
    EXPECT_LT(svg.size(), 1000000u);
    const Picture picture = read_picture(svg);
    EXPECT_GT(picture.marks.size(), 2000u);
    EXPECT_EQ(picture.panels.size(), most_panels);
}

// Returns the <circle class="..."> of a panel.
const tinyxml2::XMLElement* circle_of(const tinyxml2::XMLElement* e, const char* name) {
    for (; e != nullptr; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "circle" && has_class(e, name)) return e;
        if (const auto* inside = circle_of(e->FirstChildElement(), name)) return inside;
    }
    return nullptr;
}

// The example of README and of the man page: the total eclipse of 1999
// at Munich, in a file of its own.
TEST(SvgProgram, MunichIn1999IsOnePanelOfATotalEclipse) {
    Scratch folder;
    const Result r = folder.run(
        {"--from", "1999", "--to", "1999", "--lat", "48.14N", "--lon", "11.58E", "--format",
         "svg", "-o", "munich.svg"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(folder.listing(), std::set<std::string>{"munich.svg"});
    const std::string svg = read_file(folder.work() / "munich.svg");
    const Picture picture = read_picture(svg);
    ASSERT_EQ(picture.panels.size(), 1u);
    EXPECT_EQ(picture.panels[0], 1232);
    EXPECT_EQ(picture.panel_headings[0], "1999-08-11  total");

    // The Moon's disc at greatest eclipse covers the Sun's.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(svg.data(), svg.size()), tinyxml2::XML_SUCCESS);
    const auto* sun = circle_of(document.RootElement(), "sun");
    const auto* moon = circle_of(document.RootElement(), "moon");
    ASSERT_TRUE(sun != nullptr && moon != nullptr);
    const double distance = std::hypot(moon->DoubleAttribute("cx") - sun->DoubleAttribute("cx"),
                                       moon->DoubleAttribute("cy") - sun->DoubleAttribute("cy"));
    EXPECT_LE(distance + sun->DoubleAttribute("r"), moon->DoubleAttribute("r"));
    EXPECT_GT(sun->DoubleAttribute("r"), 10.0);
}

// The fill a style sheet of plain rules ("text{...}", ".a,.b{...}") gives
// an element of this name and these classes: the last rule that matches.
std::string fill_of(const std::string& style, const std::string& element,
                    const std::string& classes) {
    std::vector<std::string> own;
    std::istringstream words(classes);
    for (std::string word; words >> word;) own.push_back("." + word);
    std::string fill;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = style.find('{', at);
        const std::size_t close = style.find('}', open);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string selectors = style.substr(at, open - at);
        const std::string declarations = style.substr(open + 1, close - open - 1);
        at = close + 1;
        bool matches = false;
        std::istringstream list(selectors);
        for (std::string selector; std::getline(list, selector, ',');) {
            selector.erase(0, selector.find_first_not_of(" \n"));
            selector.erase(selector.find_last_not_of(" \n") + 1);
            matches = matches || selector == element ||
                      std::find(own.begin(), own.end(), selector) != own.end();
        }
        const std::size_t declared = declarations.find("fill:#");
        if (matches && declared != std::string::npos) {
            fill = declarations.substr(declared + 5, 7);
        }
    }
    return fill;
}

// WCAG 2.1's relative luminance of an sRGB colour "#rrggbb".
double relative_luminance(const std::string& colour) {
    double luminance = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
        const double c =
            std::stoi(colour.substr(1 + 2 * channel, 2), nullptr, 16) / 255.0;
        const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        luminance += weights[channel] * linear;
    }
    return luminance;
}

double contrast_ratio(const std::string& a, const std::string& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SvgProgram, ContrastRatioFollowsWcag) {
    EXPECT_NEAR(contrast_ratio("#000000", "#ffffff"), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio("#777777", "#ffffff"), 4.48, 0.01);
}

// The labels "begin" and "end" on their outlines read on what lies under
// them: at least the 4.5:1 contrast WCAG 2.1 (success criterion 1.4.3)
// asks of small text, on the Moon's dark disc (the begin at sunrise, the end
// at sunset) as on the sky. A label counts as on the disc or on the sky
// when its centre lies 15 px inside or outside the rim, clear of any
// label's size.
TEST(SvgProgram, TheBeginAndEndLabelsReadOnTheMoonAndOnTheSky) {
    constexpr double clear_px = 15.0;
    int on_moon = 0;
    int on_sky = 0;
    for (const Arguments& canon :
         {Arguments{"--from", "1999", "--to", "2100", "--lat", "48.14N", "--lon", "11.58E"},
          Arguments{"--from", "1900", "--to", "2100", "--lat", "69.65N", "--lon", "18.96E"}}) {
        const std::string svg = canon_text(joined(canon, {"--format", "svg"}));
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(svg.data(), svg.size()), tinyxml2::XML_SUCCESS);
        const auto* style_element = document.RootElement()->FirstChildElement("style");
        ASSERT_TRUE(style_element != nullptr && style_element->GetText() != nullptr);
        const std::string style = style_element->GetText();
        const std::string moon_fill = fill_of(style, "circle", "moon");
        const std::string sky_fill = fill_of(style, "rect", "sky");
        ASSERT_FALSE(moon_fill.empty());
        ASSERT_FALSE(sky_fill.empty());

        for (const auto* panel = document.RootElement()->FirstChildElement("g");
             panel != nullptr; panel = panel->NextSiblingElement("g")) {
            if (!has_class(panel, "panel")) continue;
            const auto* moon = circle_of(panel->FirstChildElement(), "moon");
            const auto* sun = circle_of(panel->FirstChildElement(), "sun");
            ASSERT_TRUE(moon != nullptr && sun != nullptr);
            double horizon_y = 1e9;
            for (const auto* e = panel->FirstChildElement("g"); e != nullptr;
                 e = e->NextSiblingElement("g")) {
                for (const auto* line = e->FirstChildElement("line"); line != nullptr;
                     line = line->NextSiblingElement("line")) {
                    if (has_class(line, "horizon")) horizon_y = line->DoubleAttribute("y1");
                }
            }
            for (const auto* text = panel->FirstChildElement("text"); text != nullptr;
                 text = text->NextSiblingElement("text")) {
                const std::string label = text->GetText() != nullptr ? text->GetText() : "";
                if (label != "begin" && label != "end") continue;
                const char* classes = text->Attribute("class");
                const std::string fill = fill_of(style, "text", classes ? classes : "");
                // The baseline lies some 3 px under the middle of the letters.
                const double x = text->DoubleAttribute("x");
                const double y = text->DoubleAttribute("y") - 3.0;
                if (y + clear_px > horizon_y) continue;
                const auto off = [&](const tinyxml2::XMLElement* disc) {
                    return std::hypot(x - disc->DoubleAttribute("cx"),
                                      y - disc->DoubleAttribute("cy")) -
                           disc->DoubleAttribute("r");
                };
                if (off(moon) < -clear_px) {
                    ++on_moon;
                    EXPECT_GE(contrast_ratio(fill, moon_fill), 4.5)
                        << label << " of lunation " << panel->Attribute("data-lunation");
                } else if (off(moon) > clear_px && off(sun) > clear_px) {
                    ++on_sky;
                    EXPECT_GE(contrast_ratio(fill, sky_fill), 4.5)
                        << label << " of lunation " << panel->Attribute("data-lunation");
                }
            }
        }
    }
    EXPECT_GE(on_moon, 3);
    EXPECT_GE(on_sky, 40);
}

}  // namespace
