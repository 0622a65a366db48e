#include "output/svg/svg_text.h"

#include <charconv>
#include <cmath>

void append_fixed(std::string& out, double value, int decimals) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                decimals);
    if (result.ec != std::errc{}) {  // beyond 10^50: no picture holds it
        out += '0';
        return;
    }
    std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    // A small negative value rounds to "-0.00": a zero has no sign.
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos)
        written.remove_prefix(1);
    out.append(written);
}

std::string fixed_text(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

void append_attribute(std::string& out, const char* name, double value, int decimals) {
    out += ' ';
    out += name;
    out += "=\"";
    append_fixed(out, value, decimals);
    out += '"';
}

std::string site_text(const ObserverSite& site) {
    std::string out;
    append_fixed(out, std::fabs(site.latitude), 2);
    out += site.latitude < 0.0 ? "° S, " : "° N, ";
    append_fixed(out, std::fabs(site.longitude), 2);
    out += site.longitude < 0.0 ? "° E" : "° W";
    if (site.height_m != 0.0) {
        out += ", ";
        append_fixed(out, site.height_m, 0);
        out += " m";
    }
    return out;
}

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
    std::string title = "Solar eclipses seen from ";
    if (site_name.empty()) return title + site_text(site);
    return title + xml_escaped(site_name) + " (" + site_text(site) + ")";
}

std::string year_text(int year) {
    if (year < 0) return "\u2212" + std::to_string(-year);
    return std::to_string(year);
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
    if (anchor != nullptr) {
        svg += " text-anchor=\"";
        svg += anchor;
        svg += '"';
    }
    svg += '>';
    svg += content;
    svg += "</text>\n";
}

void append_box(std::string& out, double x, double y, double width, double height) {
    append_attribute(out, "x", x, 1);
    append_attribute(out, "y", y, 1);
    append_attribute(out, "width", width, 1);
    append_attribute(out, "height", height, 1);
}
