// A text too large to hold in memory, built in pieces in an unnamed file
// and then committed as one report (report_commit.h): the pieces are
// appended as they are made, and the commit copies the file a chunk at a
// time, so that memory holds neither the text nor a copy of it.
#pragma once

#include <cstddef>
#include <string_view>

#include "commit/report_plan.h"

struct Spool {
    int fd = -1;
    std::size_t size = 0;  // bytes appended so far
};

// An unnamed file in `folder` (the report's, so that it counts against the
// same file system), else in the temporary folder. False, with
// error_number set, when neither can be made.
bool open_spool(const char* folder, Spool& spool, int& error_number);

// Appends the text. False, with error_number set, when it could not be
// written (a full disk, a file size limit).
bool append_spool(Spool& spool, std::string_view text, int& error_number);

// Commits the whole spooled text as planned, then closes the spool. False,
// with error_number set, as commit_report.
bool commit_spool(const ReportPlan& plan, Spool& spool, int& error_number);

// Closes the spool (its file vanishes with it).
void close_spool(Spool& spool);
