// The pieces of text the SVG pictures share: text and box elements,
// attributes, XML escaping and the title; the numbers, the site and the
// years come from text_values.h, which the other formats share.
#pragma once

#include <string>

#include "ephem/observer_site.h"
#include "output/text_values.h"

// Appends <text class x y text-anchor>content</text>: cls nullptr for no
// class, anchor nullptr for the start. content is markup already escaped.
void append_svg_text(std::string& svg, double x, double y, const char* anchor,
                     const std::string& content, const char* cls = nullptr);

// Appends ` name="value"` with the value as append_fixed writes it.
void append_attribute(std::string& out, const char* name, double value, int decimals);

// Appends the x, y, width and height attributes of a rectangle, px to a
// tenth.
void append_box(std::string& out, double x, double y, double width, double height);

// `text` as XML character data or attribute value: &, <, >, " and '
// escaped.
std::string xml_escaped(const std::string& text);

// "Solar eclipses seen from " and the site as site_label gives it,
// XML-escaped.
std::string svg_site_title(const std::string& site_name, const ObserverSite& site);
