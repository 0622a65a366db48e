// The grid of a map of one eclipse drawn without --grid or --sites: the
// region where the eclipse is seen, or its central path, in cells of a
// size that the map shows.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "canon/lunation_pass.h"
#include "canon/site_walk.h"
#include "input/site_list.h"

// The region's grid. Seen: the box of the points of a 2-degree grid of the
// whole Earth (latitudes -88 to 88) where the eclipse is seen, widened by
// one such step on every side; its longitudes -180 to 180 where the points
// seen cross the antimeridian. The path (`path_only`): the box of the path
// table's limits at -/+ sigma and central line (eclipse/path_lines.h, from
// the eclipse's elements) widened by a tenth of its size, at least 1
// degree. Both within -90..90 and -180..180, their edges whole cells of the
// finest of 0.05, 0.1, 0.2, 0.25, 0.5, 1 and 2 degrees that leaves at
// most 250 cells along the longer side (4 px a cell or more on the map's
// 1000 px; at most 62,500 points, far within the map's limit). Nothing,
// with `error` set, when the eclipse is seen nowhere or (path_only) is
// not central. candidates: the one eclipse's, started in query.model.
std::optional<GridSpec> map_region(std::span<const CandidateStart> candidates,
                                   const SiteWalkQuery& query, unsigned threads, bool path_only,
                                   std::string& error);

// The grid of the box south..north, west..east (degrees, north and east
// positive) in the cells above, rounded outward to whole cells and kept
// within -90..90 and -180..180.
GridSpec grid_of_box(double south, double north, double west, double east);
