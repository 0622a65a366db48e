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
//   1999-08-11 We  total  magnitude 1.0281  obscuration 100.0 %  totality 2 min 6.3 s  ...
//          cut      local          UT           mag   alt     az      P      V
//     C1            11:16:25 CEST  09:16:25  0.0000  48.7  131.9  285.4  316.3
//     C2            12:37:16 CEST  10:37:16  1.0281  56.1  161.8  310.5  323.0
//     (Munich, --tz Europe/Berlin, the modern model)
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// Appends the whole table, each line ended by a newline, to `out`.
void append_table(std::string& out, const RunDescription& run,
                  const std::vector<EclipseRecord>& eclipses);
