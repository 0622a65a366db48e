// The canon at a glance: one mark per eclipse of the run, placed by the year
// of its greatest eclipse (across) and its magnitude (up).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"
#include "output/shown_record.h"

// The marks' shapes, for the document's <defs>: a circle for a partial
// eclipse, a diamond for an annular, a triangle for a total, filled, and
// hollow ("-cut") where the horizon or the search window cuts the eclipse.
// Ids: partial, annular, total, partial-cut, annular-cut, total-cut. The
// marks shrink for a canon of many eclipses (`record_count`), down to about
// half their size from 1,300 on, so that crowded centuries stay legible.
void append_timeline_defs(std::string& svg, std::size_t record_count);

// Appends the timeline as <g class="timeline">: the title (site, years,
// model, least phase), the axes, the least phase as a dashed line, one
// <use class="eclipse"> per record of `shown` (shown_record.h, made for
// `run`; data-lunation, data-date, data-magnitude, and a <title> naming
// date, time UT, type, magnitude and saros) and the legend. It spans x from
// 0 to `width` and y from `top` down; returns its height, px.
double append_timeline(std::string& svg, const RunDescription& run,
                       const std::vector<ShownRecord>& shown, double top, double width);
