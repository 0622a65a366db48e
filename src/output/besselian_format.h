// The Besselian elements of eclipses (besselian_elements.h) as text laid
// out as the published tables (NASA's eclipse pages, the Astronomical
// Almanac): a block per eclipse with its greatest eclipse, t0, Delta T, the
// coefficients of each element by power of t in columns, tan f1, tan f2 and
// the Moon's two radii; and as JSON: one object with "eclipses", each with
// the global fields of whole_eclipse_fields.h and the elements as arrays of
// their four coefficients.
#pragma once

#include <string>
#include <vector>

#include "eclipse/global_circumstances.h"

struct EclipseWithElements {
    EclipseElements eclipse;
    GlobalCircumstances global;
};

void append_besselian_text(std::string& out, const std::vector<EclipseWithElements>& eclipses);
void append_besselian_json(std::string& out, const std::vector<EclipseWithElements>& eclipses);
