// The file that receives the report. A failed run must never cost the user
// an earlier report: where the name holds a regular file, or nothing, the new
// report is written to a temporary file beside it and renamed over the old
// one only once it is complete. Any other kind of name (a symbolic link, a
// device, a named pipe) is written directly, where the user pointed it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

struct ReportFile {
    std::FILE* stream;           // where the report is written
    std::string path;            // the report's name
    std::string temporary_path;  // the file being written; empty when direct
};

// Opens the report for writing in text mode. On failure returns nothing and
// sets error_number to the system's reason.
std::optional<ReportFile> open_report_file(const char* path, int& error_number);

// Flushes and closes the report and puts it in place of any earlier one.
// False, with error_number set, when anything written did not reach the
// file; the temporary file is then removed and an earlier report stays.
bool finish_report_file(ReportFile& report, int& error_number);

// Closes the report after a failed write; an earlier report stays.
void discard_report_file(ReportFile& report);
