#include "app/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// The temporary file being written, for the signal handler: a run that is
// interrupted removes it and leaves any earlier report as it was.
char pending_temporary[4096];

extern "C" void remove_pending_report(int signal_number) {
    if (pending_temporary[0] != '\0') unlink(pending_temporary);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

constexpr int interrupting_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void watch_for_interruption(const std::string& temporary) {
    if (temporary.size() >= sizeof pending_temporary) return;
    std::memcpy(pending_temporary, temporary.c_str(), temporary.size() + 1);
    for (int signal_number : interrupting_signals) {
        std::signal(signal_number, remove_pending_report);
    }
}

void stop_watching() {
    for (int signal_number : interrupting_signals) std::signal(signal_number, SIG_DFL);
    pending_temporary[0] = '\0';
}

std::optional<ReportFile> open_directly(const char* path, int& error_number) {
    std::FILE* stream = std::fopen(path, "w");
    if (stream == nullptr) {
        error_number = errno;
        return std::nullopt;
    }
    return ReportFile{stream, path, ""};
}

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
    // A link, a device or a file with several names is written in place: a
    // rename would cut it from what it points to or shares.
    if (exists && (!S_ISREG(old_report.st_mode) || old_report.st_nlink > 1)) {
        return open_directly(path, error_number);
    }
    // A report the user may not write stays protected, as it would be
    // against a plain opening.
    if (exists && access(path, W_OK) != 0) {
        error_number = errno;
        return std::nullopt;
    }

    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    // A folder the user may not write to can still hold a writable report.
    if (fd < 0) return open_directly(path, error_number);

    std::FILE* stream = nullptr;
    if (fchmod(fd, new_report_mode(exists ? &old_report : nullptr)) != 0 ||
        (stream = fdopen(fd, "w")) == nullptr) {
        error_number = errno;
        close(fd);
        unlink(temporary.c_str());
        return std::nullopt;
    }
    // The replacement keeps the owner of the report it replaces where the
    // system allows it.
    if (exists) (void)fchown(fd, old_report.st_uid, old_report.st_gid);
    watch_for_interruption(temporary);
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
    stop_watching();
    return written;
}

void discard_report_file(ReportFile& report) {
    std::fclose(report.stream);
    report.stream = nullptr;
    if (report.temporary_path.empty()) return;
    unlink(report.temporary_path.c_str());
    stop_watching();
}
