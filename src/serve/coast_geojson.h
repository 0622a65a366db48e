// The coastlines of a box as GeoJSON (RFC 7946) for the page's map, from
// the lines read once when the server starts (input/coast_lines.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/gshhg_binned.h"
#include "output/svg/map_svg.h"

// The box of /api/coast?west&south&east&north: decimal degrees, longitudes
// east positive from -180 to 180 with west below east, latitudes from -90
// to 90 with south below north. Nothing, and `error` set to one line
// naming the parameter, when a value is missing, not a number or out of
// range.
std::optional<CoastBox> coast_box(std::string_view west, std::string_view south,
                                  std::string_view east, std::string_view north,
                                  std::string& error);

// A FeatureCollection with one Feature whose MultiLineString holds every
// line of `lines` with a point inside `box`, whole, its points as
// [longitude, latitude] to 1e-5 degree (about a metre, finer than GSHHG's
// low resolution).
std::string coast_geojson(const std::vector<MapLine>& lines, const CoastBox& box);
