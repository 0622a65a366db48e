// A text too large for memory, spooled as it is made and committed as one
// report.
#include "commit/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "commit/file_steps.h"
#include "commit/report_commit.h"

namespace {

int unnamed_file(const char* folder, mode_t mode) {
    return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
}

// An unnamed file in the temporary folder, or a named one removed at once
// where the file system has no unnamed files; -1 with error_number set.
int temporary_file(int& error_number) {
    int fd = unnamed_file(temporary_folder(), 0600);
    if (fd < 0) {
        std::string name = std::string(temporary_folder()) + "/umbrant-spool.XXXXXX";
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) unlink(name.c_str());
    }
    if (fd < 0) error_number = errno;
    return fd;
}

}  // namespace

const char* temporary_folder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
}

bool open_spool(const ReportPlan& plan, Spool& spool, int& error_number) {
    spool = Spool{};
    if (plan.commit == ReportCommit::in_place) {
        error_number = 0;
        spool.fd = open_in_place_device(plan, error_number);
        if (spool.fd >= 0) {
            spool.kind = SpoolKind::straight;
            return true;
        }
        if (error_number != 0) return false;  // the name itself: spool.folder empty
    } else {
        // Made as commit_report makes a new file: private while it is to
        // replace an earlier report, whose owner and mode it takes then.
        spool.fd = unnamed_file(plan.folder.c_str(), plan.replaces_earlier ? 0600 : 0666);
        if (spool.fd >= 0) {
            spool.kind = SpoolKind::linked;
            spool.folder = plan.folder;
            return true;
        }
    }
    spool.folder = temporary_folder();
    spool.fd = temporary_file(error_number);
    return spool.fd >= 0;
}

bool append_spool(Spool& spool, std::string_view text, int& error_number) {
    if (!write_all(spool.fd, text, error_number)) return false;
    spool.size += text.size();
    return true;
}

bool commit_spool(const ReportPlan& plan, Spool& spool, int& error_number) {
    bool committed = false;
    switch (spool.kind) {
        case SpoolKind::straight:
            committed = close_file(spool.fd, true, error_number);
            spool.fd = -1;
            return committed;
        case SpoolKind::linked:
            committed = commit_unnamed_file(plan, spool.fd, spool.size, error_number);
            break;
        case SpoolKind::copied:
            committed = commit_report_from_file(plan, spool.fd, spool.size, error_number);
            break;
    }
    close_spool(spool);
    return committed;
}

void close_spool(Spool& spool) {
    if (spool.fd >= 0) close(spool.fd);
    // Makes a second close harmless, as the number may since belong to another file.
    spool.fd = -1;
}
