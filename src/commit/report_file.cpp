/*
 * Plans the commit first, so that a hopeless path fails before any text is composed, then collects
 * the report in a memory stream and hands the finished buffer to the commit.
 */
#include "commit/report_file.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "commit/report_commit.h"

ComposedText::~ComposedText() {
    // Closing flushes into the buffer and may move it, so the free must follow.
    if (stream != nullptr) std::fclose(stream);
    std::free(data);
}

std::optional<ReportFile> open_report_file(const char* path, int& error_number) {
    std::optional<ReportPlan> plan = plan_report(path, error_number);
    if (!plan) return std::nullopt;
    // The stream keeps the addresses of data and size; on the heap they stay put when the
    // ReportFile is moved.
    ReportFile report{nullptr, std::move(*plan), std::make_unique<ComposedText>()};
    report.text->stream = open_memstream(&report.text->data, &report.text->size);
    if (report.text->stream == nullptr) {
        error_number = errno;
        return std::nullopt;
    }
    report.stream = report.text->stream;
    return report;
}

bool finish_report_file(ReportFile& report, int& error_number) {
    // Only a lack of memory can fail a stream in memory.
    bool composed = std::ferror(report.stream) == 0;
    if (std::fclose(report.stream) != 0) composed = false;
    report.stream = nullptr;
    // Cleared so that the destructor does not close the stream again.
    report.text->stream = nullptr;
    if (!composed) {
        error_number = ENOMEM;
        return false;
    }
    const bool committed = commit_report(
        report.plan, std::string_view(report.text->data, report.text->size), error_number);
    report.text.reset();
    return committed;
}

void discard_report_file(ReportFile& report) {
    report.text.reset();
    report.stream = nullptr;
}
