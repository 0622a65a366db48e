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

// The name of an in-place commit opened for writing when it is a character
// device (/dev/null, a terminal): a descriptor to write the text straight
// through, with nothing to commit but closing it (close_file, file_steps.h).
// -1 otherwise: a replace commit, or a regular file (committed later); or,
// with error_number set, a name that cannot be opened (the reasons of
// commit_report's in-place way).
int open_in_place_device(const ReportPlan& plan, int& error_number);

// Commits the text that fills the file open on unnamed_fd (size bytes). A
// replace commit where unnamed_fd is an unnamed file (O_TMPFILE) in the
// plan's folder, made with the mode of a new report (0600 where it replaces
// one, else 0666 less the umask): the file itself takes the name, with the
// earlier report's owner and mode, synced, linked into the folder and
// renamed over the name, nothing copied. Otherwise (in place, or where the
// file cannot be named: no /proc), as commit_report_from_file. False, with
// error_number set, as commit_report; the file is left open.
bool commit_unnamed_file(const ReportPlan& plan, int unnamed_fd, std::size_t size,
                         int& error_number);
