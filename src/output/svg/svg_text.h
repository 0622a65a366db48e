// The pieces of text the SVG pictures share: numbers written the same way
// on every machine, text and box elements, the site and years.
#pragma once

#include <string>

#include "ephem/observer_site.h"

// Appends `value` with `decimals` digits after the point (0 to 6), in the C
// locale's form whatever the process locale, and never as "-0" or "-0.0".
void append_fixed(std::string& out, double value, int decimals);

// The same as a string.
std::string fixed_text(double value, int decimals);

// Appends <text class x y text-anchor>content</text>: cls nullptr for no
// class, anchor nullptr for the start. content is markup already escaped.
void append_svg_text(std::string& svg, double x, double y, const char* anchor,
                     const std::string& content, const char* cls = nullptr);

// Appends ` name="value"` with the value as append_fixed writes it.
void append_attribute(std::string& out, const char* name, double value, int decimals);

// Appends the x, y, width and height attributes of a rectangle, px to a
// tenth.
void append_box(std::string& out, double x, double y, double width, double height);

// The site as a reader of maps writes it, from the dialogue's west-positive
// longitude: "48.14° N, 11.58° E". As in the report, -0.0 and 0 read as north
// and west.
std::string site_text(const ObserverSite& site);

// `text` as XML character data or attribute value: &, <, >, " and '
// escaped.
std::string xml_escaped(const std::string& text);

// "Solar eclipses seen from " and the site: its name and place, "Munich
// (48.14° N, 11.58° E)", or the place alone when the run has no name; the
// name XML-escaped.
std::string svg_site_title(const std::string& site_name, const ObserverSite& site);

// An astronomical year with a true minus sign (U+2212): "1999", "0", "−584".
std::string year_text(int year);

