// What one site's records put into its cell of a map.
#include "output/map_cells.h"

#include <algorithm>

void set_map_cell(MapGrid& grid, std::size_t i, const std::vector<EclipseRecord>& records,
                  unsigned char types) {
    float value = 0.0f;
    unsigned char flags = 0;
    const unsigned char central_types = static_cast<unsigned char>(
        type_bit(EclipseType::total) | type_bit(EclipseType::annular));
    for (const EclipseRecord& r : records) {
        if (grid.kind == MapKind::counts) {
            if (!record_has_type(r, types)) continue;
            value += 1.0f;
            flags |= cell_seen;
            continue;
        }
        if ((flags & cell_seen) == 0 || static_cast<float>(r.maximum.magnitude) > value) {
            // The horizon's cut of the greatest record's own maximum: the
            // eclipse would be greatest below the horizon, and the one seen
            // is greatest at the sunrise or sunset that cuts it.
            flags &= static_cast<unsigned char>(~(cell_greatest_at_sunrise | cell_greatest_at_sunset));
            if (r.begin_kind == LimitKind::sunrise && r.maximum.jd_ut == r.begin.jd_ut) {
                flags |= cell_greatest_at_sunrise;
            }
            if (r.end_kind == LimitKind::sunset && r.maximum.jd_ut == r.end.jd_ut) {
                flags |= cell_greatest_at_sunset;
            }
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
