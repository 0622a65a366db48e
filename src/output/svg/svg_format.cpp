// The canon as one SVG document: the timeline and a panel per eclipse.
#include "output/svg/svg_format.h"

#include <cmath>

#include "output/svg/svg_panel.h"
#include "output/svg/svg_text.h"
#include "output/svg/svg_timeline.h"

namespace {

// Builds the whole SVG text in one pass over a string, with the timeline on top, a line of note
// under it and the panels in a grid below. The records are first turned into shown records, which
// both the timeline and the panels read. The timeline is drawn into a string of its own before
// anything is written, because the root element's height depends on the height it returns. Marks,
// clip path and hatch go into the defs once, and the later parts refer to them by id.
constexpr double document_width = 1000.0;
constexpr double page_margin = 20.0;
constexpr double panel_gap = 10.0;
// Four panels of 232 px with three gaps of 10 and two margins of 20 take 998 px, so a row just
// fits document_width; a wider panel or a fifth column would run off the page.
constexpr int panels_per_row = 4;
constexpr double note_height = 24.0;

// One style sheet for the whole document; generic font families only.
// Colours are paired with dashes and weights so that grey print keeps the
// distinctions: the Moon's disc is dark and solid, its outlines at the begin
// and the end dashed, the ground hatched grey under a solid horizon line.
constexpr const char* style_sheet =
    "text{font-family:sans-serif;font-size:11px;fill:#1a202c}\n"
    ".heading{font-size:16px;font-weight:bold}\n"
    ".strong{font-weight:bold}\n"
    ".mid{text-anchor:middle}\n"
    ".end-anchor{text-anchor:end}\n"
    ".tag{font-size:9px;fill:#4a5568}\n"
    ".on-moon{fill:#f7fafc}\n"
    ".frame{fill:none;stroke:#4a5568;stroke-width:1}\n"
    ".grid{stroke:#cbd5e0;stroke-width:0.6}\n"
    ".axis{stroke:#4a5568;stroke-width:1}\n"
    ".least{stroke:#2d3748;stroke-width:1.2;stroke-dasharray:6,4}\n"
    ".panel-frame{fill:#ffffff;stroke:#a0aec0;stroke-width:1}\n"
    ".picture-frame{fill:none;stroke:#718096;stroke-width:0.8}\n"
    ".sky{fill:#e6f0fa}\n"
    ".sun{fill:#f6c945;stroke:#b7791f;stroke-width:1}\n"
    ".moon{fill:#2d3748;stroke:#1a202c;stroke-width:0.8}\n"
    ".moon-begin,.moon-end{fill:none;stroke:#4a5568;stroke-width:0.9;"
    "stroke-dasharray:4,3}\n"
    ".track{fill:none;stroke:#4a5568;stroke-width:1}\n"
    ".ground{fill:url(#hatch);fill-opacity:0.85}\n"
    ".horizon{stroke:#276749;stroke-width:1.6}\n"
    ".arrow{fill:none;stroke:#4a5568;stroke-width:1.2}\n";

}  // namespace

void append_svg_document(std::string& svg, const RunDescription& run,
                         const std::vector<EclipseRecord>& records) {
    // Each record's clock readings and saros, once for the timeline and
    // the panels.
    std::vector<ShownRecord> records_shown;
    records_shown.reserve(records.size());
    // Keeps the order of records, so an index from panel_selection is valid in both vectors.
    for (const EclipseRecord& record : records) records_shown.push_back(shown_record(run, record));
    const std::vector<std::size_t> shown = panel_selection(records);
    // Integer division rounded up: 5 panels give (5 + 3) / 4 = 2 rows, and none give 0, which
    // leaves no space for panels.
    const auto panel_rows =
        static_cast<double>((shown.size() + panels_per_row - 1) / panels_per_row);
    std::string timeline;
    const double timeline_height =
        append_timeline(timeline, run, records_shown, 0.0, document_width);
    const double panels_top = timeline_height + note_height;
    const double height =
        panels_top + panel_rows * (panel_height + panel_gap) + page_margin;

    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
    svg += " width=\"";
    append_fixed(svg, document_width, 0);
    svg += "\" height=\"";
    append_fixed(svg, height, 0);
    svg += "\" viewBox=\"0 0 ";
    append_fixed(svg, document_width, 0);
    svg += ' ';
    append_fixed(svg, height, 0);
    svg += "\">\n<title>";
    svg += svg_site_title(run.site_name, run.settings.site);
    svg += ", years ";
    svg += year_text(run.settings.first_year);
    svg += " to ";
    svg += year_text(run.settings.last_year);
    svg += "</title>\n<style type=\"text/css\">\n";
    svg += style_sheet;
    svg += "</style>\n<defs>\n";
    // Takes the count of all records, not of the panels, since the timeline marks each one and the
    // marks shrink once there are more than 400.
    append_timeline_defs(svg, records.size());
    // One clip path serves all panels because each draws in its own translated coordinates.
    append_panel_defs(svg);
    // The ground: grey diagonal hatching, which keeps its meaning in print.
    svg += "<pattern id=\"hatch\" patternUnits=\"userSpaceOnUse\" width=\"6\" "
           "height=\"6\"><rect width=\"6\" height=\"6\" fill=\"#c6d3c0\"/>"
           "<path d=\"M0,6L6,0\" stroke=\"#68806a\" stroke-width=\"1\"/></pattern>\n";
    // The white page must precede the drawing, as SVG paints later elements over earlier ones.
    svg += "</defs>\n<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" "
           "fill=\"#ffffff\"/>\n";
    svg += timeline;

    std::string note;
    // Tested first, because with no records both sizes are 0 and the last branch would describe
    // panels that do not exist.
    if (records.empty())
        note = "No eclipse reaches the least magnitude at this site in these years.";
    else if (shown.size() < records.size())
        note = "The panels show the " + std::to_string(shown.size()) +
               " eclipses of greatest magnitude of the " + std::to_string(records.size()) +
               ", in date order.";
    else
        note = "Each eclipse as seen from the site at greatest eclipse: zenith up, "
               "discs to scale, the Moon's outline at the begin and the end dashed.";
    svg += "<text class=\"note\" x=\"";
    append_fixed(svg, page_margin, 1);
    svg += "\" y=\"";
    // The baseline sits 4 px below the middle of the note's band, which centres the 11 px text by
    // eye.
    append_fixed(svg, timeline_height + note_height / 2 + 4, 1);
    svg += "\">";
    svg += note;
    svg += "</text>\n";

    // Fills the grid row by row: i = 5 gives column 1 and row 1, so x = 20 + 242 = 262 and y =
    // panels_top + 402.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto column = static_cast<double>(i % panels_per_row);
        const auto row = static_cast<double>(i / panels_per_row);
        append_panel(svg, records_shown[shown[i]],
                     page_margin + column * (panel_width + panel_gap),
                     panels_top + row * (panel_height + panel_gap));
    }
    svg += "</svg>\n";
}

std::string svg_document(const RunDescription& run, const std::vector<EclipseRecord>& records) {
    std::string svg;
    append_svg_document(svg, run, records);
    return svg;
}
