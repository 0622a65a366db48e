// The run's report. A failed or interrupted run must never cost the user an
// earlier report, nor leave a stray file: the report is composed in memory
// while the canon runs (nothing is opened for writing meanwhile), then
// committed to its file at once, as report_plan.h and report_commit.h tell.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include "commit/report_plan.h"

// The text written so far, in the buffer of a stream in memory.
struct ComposedText {
    std::FILE* stream = nullptr;  // open until the report is finished
    char* data = nullptr;         // kept up to date by the stream
    std::size_t size = 0;
    ~ComposedText();
};

struct ReportFile {
    std::FILE* stream;  // where the report is written: text->stream
    ReportPlan plan;    // how it will reach its file
    std::unique_ptr<ComposedText> text;
};

// Plans the commit of the report at `path` and opens the stream it is
// composed in. On failure returns nothing and sets error_number (see
// report_error_text): the report cannot be committed, or there is no memory.
std::optional<ReportFile> open_report_file(const char* path, int& error_number);

// Closes the stream and commits the report. False, with error_number set,
// when the text did not reach the file; an earlier report then stays as it
// was (where it is replaced rather than written in place).
bool finish_report_file(ReportFile& report, int& error_number);

// Drops the report of a failed run; nothing was written to any file.
void discard_report_file(ReportFile& report);
