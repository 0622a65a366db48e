// What one site's records put into its cell of a map.
#include "output/map_cells.h"

#include <algorithm>

// Reduces one site's records to a value and flag bits held in locals, then stores both once at
// index i. An empty list stores 0 and no flags, replacing what the cell held.
void set_map_cell(MapGrid& grid, std::size_t i, const std::vector<EclipseRecord>& records,
                  unsigned char types) {
    float value = 0.0f;
    unsigned char flags = 0;
    const unsigned char central_types = static_cast<unsigned char>(
        type_bit(EclipseType::total) | type_bit(EclipseType::annular));
    for (const EclipseRecord& r : records) {
        if (grid.kind == MapKind::counts) {
            // The type filter applies to counts alone; a map of one eclipse takes each record
            // whatever `types` holds.
            if (!record_has_type(r, types)) continue;
            value += 1.0f;
            flags |= cell_seen;
            continue;
        }
        value = std::max(value, static_cast<float>(r.maximum.magnitude));
        flags |= cell_seen;
        if (r.type != EclipseType::partial) flags |= cell_central;
        if (r.has_uncertainty && (r.types_within_sigma & central_types) != 0) {
            flags |= cell_central_within_sigma;
        }
    }
    grid.values[i] = value;
    grid.flags[i] = flags;
}
