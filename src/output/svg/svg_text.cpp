// The SVG text and number pieces shared by the timeline and the panels.
#include "output/svg/svg_text.h"

// The leading space lets calls follow one another directly after an element's name or a closing
// quote.
void append_attribute(std::string& out, const char* name, double value, int decimals) {
    out += ' ';
    out += name;
    out += "=\"";
    append_fixed(out, value, decimals);
    out += '"';
}

// A single pass over the source, so the ampersands it writes are not escaped again. Apply it once
// per text: a second call turns &amp; into &amp;amp;. Bytes of multi-byte UTF-8 characters pass
// unchanged.
std::string xml_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string svg_site_title(const std::string& site_name, const ObserverSite& site) {
    return "Solar eclipses seen from " + xml_escaped(site_label(site_name, site));
}

void append_svg_text(std::string& svg, double x, double y, const char* anchor,
                     const std::string& content, const char* cls) {
    svg += "<text";
    if (cls != nullptr) {
        svg += " class=\"";
        svg += cls;
        svg += '"';
    }
    append_attribute(svg, "x", x, 1);
    append_attribute(svg, "y", y, 1);
    // Without this attribute the anchor can still come from the class, as .mid does in the style
    // sheet.
    if (anchor != nullptr) {
        svg += " text-anchor=\"";
        svg += anchor;
        svg += '"';
    }
    svg += '>';
    svg += content;
    svg += "</text>\n";
}

// Writes attributes only; the caller opens and closes the element.
void append_box(std::string& out, double x, double y, double width, double height) {
    append_attribute(out, "x", x, 1);
    append_attribute(out, "y", y, 1);
    append_attribute(out, "width", width, 1);
    append_attribute(out, "height", height, 1);
}
