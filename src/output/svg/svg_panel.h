// One eclipse as the observer sees it: the Sun's and the Moon's discs at
// greatest eclipse, to scale, with the zenith up, the Moon's outline where
// the eclipse begins and ends, its track, the horizon where it cuts the
// picture, and the circumstances in text underneath.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"
#include "output/shown_record.h"

// A panel's size, px.
inline constexpr double panel_width = 232.0;
inline constexpr double panel_height = 392.0;

// The most panels a document shows.
inline constexpr std::size_t most_panels = 24;

// The records that get a panel, as indices into `records`: all of them when
// there are at most most_panels, otherwise the most_panels of greatest
// magnitude (the earlier of equal ones), in date order.
std::vector<std::size_t> panel_selection(const std::vector<EclipseRecord>& records);

// The clip path (id "picture") that keeps every panel's drawing inside its
// picture, for the document's <defs>.
void append_panel_defs(std::string& svg);

// Appends the panel of the record of `shown` (shown_record.h, made for
// `run`) with its top left corner at (x, y), as
// <g class="panel" data-lunation="k" data-scale="px per arcsecond"
// data-sun-altitude-deg="..." transform="translate(x,y)">. Inside, in the
// panel's own px: circle.sun and circle.moon (at greatest eclipse),
// circle.moon-begin and circle.moon-end (fill none), polyline.track (begin,
// C2, greatest, C3, end), and line.horizon where the horizon of greatest
// eclipse crosses the picture. The Moon's centre lies from the Sun's at the
// true position angle, counterclockwise from the zenith (up): 90 degrees is
// to the left, as the sky looks to an observer facing the Sun. The group
// also carries data-saros ("145/21"), data-p-angles-deg and
// data-v-angles-deg (at the begin, greatest eclipse and the end) and, for a
// central eclipse, data-c2-sun-azimuth-deg and data-c3-sun-azimuth-deg.
// The times are UT, or on the run's clock (--tz, --utc-offset) with its
// abbreviation.
void append_panel(std::string& svg, const ShownRecord& shown, double x, double y);
