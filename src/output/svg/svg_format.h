// The canon as pictures: one self-contained SVG 1.1 document (no script, no
// external reference, generic font families) with the canon timeline on top
// and a panel per eclipse under it. Shape and pattern tell what colour
// tells, so that it reads in grey print too.
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// Appends the whole document for `records` (in date order, as the canon
// gives them) to `svg`. Every record gets a mark on the timeline; every
// record gets a panel when there are at most most_panels (svg_panel.h),
// otherwise the most_panels of greatest magnitude do, in date order, and a
// line says so. About 200 bytes per record plus 3 kB per panel: a canon of
// -1000..4000 (some 2,000 eclipses) stays well under 1 MB.
void append_svg_document(std::string& svg, const RunDescription& run,
                         const std::vector<EclipseRecord>& records);

// The same as a new string.
std::string svg_document(const RunDescription& run, const std::vector<EclipseRecord>& records);
