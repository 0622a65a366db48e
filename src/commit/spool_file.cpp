// A text too large for memory, spooled in an unnamed file and committed as
// one report.
#include "commit/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "commit/report_commit.h"

namespace {

// O_TMPFILE takes the directory as its path and makes a file with no name in it, so nothing is
// left behind if the process dies.
int unnamed_file(const char* folder) {
    return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

const char* temporary_folder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

}  // namespace

bool open_spool(const char* folder, Spool& spool, int& error_number) {
    // The reset drops any descriptor already held without closing it, so pass only a closed or new
    // spool.
    spool = Spool{};
    spool.fd = unnamed_file(folder);
    if (spool.fd < 0) spool.fd = unnamed_file(temporary_folder());
    if (spool.fd < 0) {
        // No O_TMPFILE there: a named file, unlinked at once.
        std::string name = std::string(temporary_folder()) + "/umbrant-spool.XXXXXX";
        // The X's are overwritten in place, so the unlink below sees the name actually created.
        spool.fd = mkostemp(name.data(), O_CLOEXEC);
        if (spool.fd >= 0) unlink(name.c_str());
    }
    if (spool.fd < 0) {
        error_number = errno;
        return false;
    }
    return true;
}

bool append_spool(Spool& spool, std::string_view text, int& error_number) {
    while (!text.empty()) {
        const ssize_t written = write(spool.fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero bytes written sets no errno, so EIO stands in and the loop cannot spin.
        if (written <= 0) {
            error_number = written < 0 ? errno : EIO;
            return false;
        }
        // Counted per partial write, so size matches the bytes written even after a later failure.
        spool.size += static_cast<std::size_t>(written);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool commit_spool(const ReportPlan& plan, Spool& spool, int& error_number) {
    const bool committed = commit_report_from_file(plan, spool.fd, spool.size, error_number);
    close_spool(spool);
    return committed;
}

void close_spool(Spool& spool) {
    if (spool.fd >= 0) close(spool.fd);
    // Makes a second close harmless, as the number may since belong to another file.
    spool.fd = -1;
}
