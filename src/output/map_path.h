// The path of one central eclipse as the lines a map draws (svg/map_svg.h),
// from its path features (eclipse/path_features.h).
#pragma once

#include <vector>

#include "eclipse/path_features.h"
#include "output/svg/map_svg.h"

// Adds to the map the central line, the umbral (antumbral) limits, the
// limits at Delta T -/+ sigma, the isolines of the central duration
// (labelled "1 min 30 s"), the curves of greatest eclipse at sunrise and
// at sunset, on each side the band between the limits at
// -/+ sigma as rings (the limit at - sigma, then the one at + sigma back), and
// a tick on the central line at every row of `rows` whose UT is a whole ten
// minutes (labelled "18:30"). The penumbra's limits and the magnitude's
// isolines are left to the cells. Features and rows of path_features and
// path_table.
void add_map_path(MapGrid& map, const std::vector<PathFeature>& features,
                  const std::vector<PathRow>& rows);
