// A text too large to hold in memory, built in pieces as they are made and
// committed as one report (report_commit.h) once complete, so that memory
// never holds the whole text:
// - where the report replaces its name, the pieces go to an unnamed file in
//   the report's folder, made as the new report would be, which becomes the
//   report at the commit: linked into the folder and renamed over the name,
//   nothing copied, so the output needs its own size free and no more;
// - to a character device (/dev/null, a terminal) they go straight through;
// - otherwise (an in-place commit, or a folder whose file system has no
//   unnamed files) to an unnamed file of the temporary folder, copied to
//   the report a chunk at a time at the commit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "commit/report_plan.h"

enum class SpoolKind {
    linked,   // an unnamed file in the report's folder: the report itself
    copied,   // an unnamed file elsewhere, or for an in-place commit
    straight  // the report's own character device
};

struct Spool {
    int fd = -1;
    std::size_t size = 0;  // bytes appended so far
    SpoolKind kind = SpoolKind::copied;
    // The folder of the file (empty for a device); after open_spool failed,
    // the folder where no file could be made, or empty when the report's
    // name itself could not be opened.
    std::string folder;
};

// The temporary folder: TMPDIR where set and not empty, else /tmp.
const char* temporary_folder();

// Opens the spool for the report as planned: its device, or an unnamed
// file in its folder (replace commits; O_TMPFILE), else in the temporary
// folder (O_TMPFILE, or a named file removed at once). False, with
// error_number and spool.folder set, when none can be opened.
bool open_spool(const ReportPlan& plan, Spool& spool, int& error_number);

// Appends the text. False, with error_number set, when it could not be
// written (a full disk, a file size limit, a failing device).
bool append_spool(Spool& spool, std::string_view text, int& error_number);

// Commits the whole spooled text as planned (for a device: closes it),
// then closes the spool. False, with error_number set, as commit_report.
bool commit_spool(const ReportPlan& plan, Spool& spool, int& error_number);

// Closes the spool: an unnamed file vanishes with it, a device is left as
// it is, the earlier report at the name is untouched.
void close_spool(Spool& spool);
