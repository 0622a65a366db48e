// Puts the finished text of a report into its file, as planned by
// plan_report. The program ignores SIGXFSZ (main.cpp), so that a file size
// limit makes a write fail with EFBIG like any other write failure.
#pragma once

#include <cstddef>
#include <string_view>

#include "commit/report_plan.h"

// replace: a new file in the name's folder (unnamed while it is written
// where the file system allows it, else created under the plan's temporary
// name; mode 0600 while it replaces an earlier report, whose owner it takes
// before its permission bits), the text written and synced, renamed over
// the name, the folder synced. Any failure leaves no new file behind and
// the earlier report as it was.
// in place: the name opened without following a link it did not have at
// the plan (and without waiting on a named pipe), locked against another
// umbrant committing to it; then, only once the text is known to fit (the
// file size limit, the room on the file system reserved or counted: see
// file_room.h), written over from the start, cut to its length and synced.
// A text that cannot fit leaves the earlier report as it was.
// Either way the signals that would end the program are held back while
// the file is changed (see held_signals.h), a character device aside.
// False, with error_number set, when the text did not reach the file.
bool commit_report(const ReportPlan& plan, std::string_view text, int& error_number);

// The same for a text that lies in the first `size` bytes of the file open
// on source_fd (read with pread, a chunk at a time, so that memory never
// holds the whole text).
bool commit_report_from_file(const ReportPlan& plan, int source_fd, std::size_t size,
                             int& error_number);
