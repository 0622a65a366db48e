// What one site's records put into its cell of a map (svg/map_svg.h).
#pragma once

#include <cstddef>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/svg/map_svg.h"

// Sets cell i of the grid from the site's records: for one eclipse the
// greatest magnitude of its records, seen, central when one is total or
// annular at greatest eclipse, central within sigma when the modern band
// holds a total or annular eclipse, greatest at sunrise or sunset when the
// horizon cuts the greatest record there before its maximum; for a range the number of records of
// `types` (bits of type_bit; 0 for every type). Cells of different sites
// may be set from several threads at once.
void set_map_cell(MapGrid& grid, std::size_t i, const std::vector<EclipseRecord>& records,
                  unsigned char types);
