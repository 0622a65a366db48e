#include "commit/report_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "commit/held_signals.h"

namespace {

// Writes all of `text` to `fd`. False, with error_number set, otherwise.
bool write_all(int fd, std::string_view text, int& error_number) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_number = written < 0 ? errno : EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool sync_file(int fd, int& error_number) {
    if (fsync(fd) == 0) return true;
    error_number = errno;
    return false;
}

// Closes `fd`; a failure to close counts only after a good write, whose
// reason it then gives.
bool close_file(int fd, bool written, int& error_number) {
    if (close(fd) == 0 || errno == EINTR) return written;
    if (written) error_number = errno;
    return false;
}

// A name beside the report for the new file: the report's name and six
// random letters and digits, as mkstemp makes them.
std::string temporary_name(const std::string& path) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bits[6] = {};
    if (getrandom(bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        const unsigned long mix = (static_cast<unsigned long>(getpid()) * 2654435761u) ^
                                  static_cast<unsigned long>(std::clock());
        for (std::size_t i = 0; i < sizeof bits; ++i) bits[i] ^= (mix >> (8 * i)) & 0xff;
    }
    std::string name = path + ".";
    for (const unsigned char bit : bits) name.push_back(letters[bit % (sizeof letters - 1)]);
    return name;
}

// Gives the unnamed file `fd` a name beside the report. False when the
// system offers no way to (no /proc, no privilege for AT_EMPTY_PATH).
bool name_unnamed_file(int fd, const std::string& path, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporary_name(path);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The owner, then the permission bits, of the new file: the earlier
// report's (set-id bits never), or what a plain creation gives.
bool set_owner_and_mode(int fd, const ReportPlan& plan, bool created_by_mode,
                        int& error_number) {
    if (plan.replaces_earlier) {
        // Where the system allows it; otherwise the file stays the user's.
        (void)fchown(fd, plan.owner, plan.group);
        if (fchmod(fd, plan.mode & 0777) == 0) return true;
    } else {
        if (created_by_mode) return true;
        const mode_t mask = umask(0);
        umask(mask);
        if (fchmod(fd, 0666 & ~mask) == 0) return true;
    }
    error_number = errno;
    return false;
}

// The rename is made lasting by syncing the folder, where it can be opened
// and the file system syncs folders.
bool sync_folder(const std::string& folder, int& error_number) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    if (!synced) error_number = errno;
    close(fd);
    return synced;
}

bool replace_report(const ReportPlan& plan, std::string_view text, int& error_number) {
    {
        const HeldSignals held;
        std::string name;
        // An unnamed file vanishes with the program, whatever ends it; it
        // gets a name only for the moment before the rename.
        const mode_t creation_mode = plan.replaces_earlier ? 0600 : 0666;
        int fd = open(plan.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, creation_mode);
        const bool unnamed = fd >= 0;
        if (unnamed && (!set_owner_and_mode(fd, plan, true, error_number) ||
                        !write_all(fd, text, error_number) || !sync_file(fd, error_number))) {
            close(fd);
            return false;
        }
        if (unnamed && !name_unnamed_file(fd, plan.path, name)) {
            close(fd);
            fd = -1;  // written, but no way to name it: a named file instead
        }
        if (fd < 0) {
            name = plan.path + ".XXXXXX";
            fd = mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0) {
                error_number = errno;
                return false;
            }
            if (!set_owner_and_mode(fd, plan, false, error_number) ||
                !write_all(fd, text, error_number) || !sync_file(fd, error_number)) {
                close(fd);
                unlink(name.c_str());
                return false;
            }
        }
        if (!close_file(fd, true, error_number)) {
            unlink(name.c_str());
            return false;
        }
        if (std::rename(name.c_str(), plan.path.c_str()) != 0) {
            error_number = errno;
            unlink(name.c_str());
            return false;
        }
    }
    return sync_folder(plan.folder, error_number);
}

bool write_in_place(const ReportPlan& plan, std::string_view text, int& error_number) {
    // In a shared folder the name may have changed hands since the plan.
    struct stat entry {};
    if (lstat(plan.path.c_str(), &entry) == 0 && !trusted_in_folder(plan, entry.st_uid)) {
        error_number = EACCES;
        return false;
    }
    // O_NONBLOCK: a named pipe put there since the plan must not hang the
    // program; a name that was no link at the plan is not followed now.
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (plan.follows_link ? O_CREAT : O_NOFOLLOW);
    const int fd = open(plan.path.c_str(), flags, 0666);
    if (fd < 0) {
        error_number = errno;
        return false;
    }
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        error_number = errno;
        close(fd);
        return false;
    }
    const bool regular = S_ISREG(file.st_mode);
    if (!regular && !S_ISCHR(file.st_mode)) {
        error_number = S_ISDIR(file.st_mode) ? EISDIR : not_a_regular_file;
        close(fd);
        return false;
    }
    if (!plan.follows_link && !trusted_in_folder(plan, file.st_uid)) {
        error_number = EACCES;
        close(fd);
        return false;
    }
    (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    if (!regular) {
        // A device has no earlier report to keep; a slow one (a terminal)
        // stays interruptible.
        const bool written = write_all(fd, text, error_number);
        return close_file(fd, written, error_number);
    }
    // Another umbrant writing the same file waits its turn, so that the
    // file ends with one whole report (the lock may wait; the signals are
    // held only once it is taken).
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    bool written = false;
    {
        const HeldSignals held;
        if (ftruncate(fd, 0) != 0) {
            error_number = errno;
        } else {
            written = write_all(fd, text, error_number) && sync_file(fd, error_number);
        }
    }
    return close_file(fd, written, error_number);
}

}  // namespace

bool commit_report(const ReportPlan& plan, std::string_view text, int& error_number) {
    if (plan.commit == ReportCommit::replace) return replace_report(plan, text, error_number);
    return write_in_place(plan, text, error_number);
}
