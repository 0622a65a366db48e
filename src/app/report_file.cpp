#include "app/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Permission bits of a new report: those of the report it replaces, or
// what a plain creation would give (rw for all, less the umask).
mode_t new_report_mode(const struct stat* old_report) {
    if (old_report != nullptr) return old_report->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<ReportFile> open_report_file(const char* path, int& error_number) {
    struct stat old_report {};
    const bool exists = lstat(path, &old_report) == 0;
    if (exists && !S_ISREG(old_report.st_mode)) {
        std::FILE* stream = std::fopen(path, "w");
        if (stream == nullptr) {
            error_number = errno;
            return std::nullopt;
        }
        return ReportFile{stream, path, ""};
    }

    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error_number = errno;
        return std::nullopt;
    }
    std::FILE* stream = nullptr;
    if (fchmod(fd, new_report_mode(exists ? &old_report : nullptr)) != 0 ||
        (stream = fdopen(fd, "w")) == nullptr) {
        error_number = errno;
        close(fd);
        unlink(temporary.c_str());
        return std::nullopt;
    }
    return ReportFile{stream, path, temporary};
}

bool finish_report_file(ReportFile& report, int& error_number) {
    bool written = std::fflush(report.stream) == 0 && std::ferror(report.stream) == 0;
    if (!written) error_number = errno;
    // A file system may hold back a write error until the data go to disk.
    if (written && !report.temporary_path.empty() && fsync(fileno(report.stream)) != 0) {
        written = false;
        error_number = errno;
    }
    if (std::fclose(report.stream) != 0 && written) {
        written = false;
        error_number = errno;
    }
    report.stream = nullptr;
    if (report.temporary_path.empty()) return written;

    if (written && std::rename(report.temporary_path.c_str(), report.path.c_str()) != 0) {
        written = false;
        error_number = errno;
    }
    if (!written) unlink(report.temporary_path.c_str());
    return written;
}

void discard_report_file(ReportFile& report) {
    std::fclose(report.stream);
    report.stream = nullptr;
    if (!report.temporary_path.empty()) unlink(report.temporary_path.c_str());
}
