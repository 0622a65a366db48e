// The canon as CSV (RFC 4180): one header line of field names, then one
// line per eclipse in time order, lines ended by CRLF, '.' as the decimal
// point and no thousands separators. The fields are eclipse_fields'.
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// Appends the whole CSV text to `out`: the header line, then a line per
// eclipse. append_csv_header followed by append_csv_line for each eclipse
// in order gives the same text, for a writer that gets them one by one.
void append_csv(std::string& out, const RunDescription& run,
                const std::vector<EclipseRecord>& eclipses);
void append_csv_header(std::string& out, const RunDescription& run);
void append_csv_line(std::string& out, const RunDescription& run, const EclipseRecord& eclipse);

// A text cell that holds the user's words (a site's name): quoted as the
// lines' fields are, with its quotes doubled, when it holds a comma, a
// quote or a line break; and, when it begins with '=', '+', '-', '@', a TAB
// or a CR, preceded by an apostrophe ("'=1+2", "'-Ost"), so that a
// spreadsheet shows it as text instead of running it as a formula.
// Numbers are never written through it.
void append_csv_field(std::string& out, const std::string& value);
