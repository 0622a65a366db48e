// The canon as a table to read in a terminal or on a page: a header that
// names the site, the years, the model, the clock and the units, then one
// block per eclipse: a line with the date, the type, the magnitude, the
// obscuration, the duration of the central phase and the saros, and a
// line each for C1, C2, greatest eclipse, C3 and C4 with the cut (sunrise,
// sunset or the search window, where one bounds the eclipse instead of a
// contact), the local time and UT, the magnitude, the Sun's altitude and
// azimuth and the P and V angles. Columns are aligned across the whole
// table; every cell is ASCII, so a column is as wide as its bytes.
//
//   1999-08-11 We  total  magnitude 1.0090  obscuration 100.0 %  ...
//         cut  local          UT         mag     alt     az       P       V
//     C1       11:17:59 CEST  09:17:59   0.0000  49.4   123.4   283.2   301.2
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// Appends the whole table, each line ended by a newline, to `out`.
void append_table(std::string& out, const RunDescription& run,
                  const std::vector<EclipseRecord>& eclipses);
