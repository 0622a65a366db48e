// The finished text put into its file whole, or the earlier file left as it
// was.
#include "commit/report_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "commit/file_room.h"
#include "commit/file_steps.h"
#include "commit/held_signals.h"

namespace {

// Names tried for the new file before the commit gives up (EEXIST).
constexpr int temporary_name_attempts = 100;

// A name in the folder for the new file: the plan's stem and six random
// letters and digits, as mkstemp makes them.
std::string temporary_name(const std::string& stem) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bits[6] = {};
    if (getrandom(bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        const unsigned long mix = (static_cast<unsigned long>(getpid()) * 2654435761u) ^
                                  static_cast<unsigned long>(std::clock());
        for (std::size_t i = 0; i < sizeof bits; ++i) bits[i] ^= (mix >> (8 * i)) & 0xff;
    }
    std::string name = stem;
    for (const unsigned char bit : bits) name.push_back(letters[bit % (sizeof letters - 1)]);
    return name;
}

// Gives the unnamed file `fd` a name in the folder `folder_fd`. False when
// the system offers no way to (no /proc, no privilege for AT_EMPTY_PATH).
bool name_unnamed_file(int fd, int folder_fd, const std::string& stem, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        name = temporary_name(stem);
        if (linkat(AT_FDCWD, self.c_str(), folder_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            linkat(fd, "", folder_fd, name.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Creates a new file of `mode` (less the umask) under a name of its own in
// the folder; -1, with error_number set, when none can be made.
int create_named_file(int folder_fd, const std::string& stem, mode_t mode, std::string& name,
                      int& error_number) {
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        name = temporary_name(stem);
        const int fd = openat(folder_fd, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error_number = errno;
    return -1;
}

// The owner, then the permission bits, of a new file that replaces an
// earlier report: the earlier report's (set-id bits never). A file for a
// new name has a plain creation's mode from its creation.
bool set_owner_and_mode(int fd, const ReportPlan& plan, int& error_number) {
    if (!plan.replaces_earlier) return true;
    // Where the system allows it; otherwise the file stays the user's.
    (void)fchown(fd, plan.owner, plan.group);
    if (fchmod(fd, plan.mode & 0777) == 0) return true;
    error_number = errno;
    return false;
}

// The rename is made lasting by syncing the folder, where it can be opened
// for reading and the file system syncs folders.
bool sync_folder(int folder_fd, int& error_number) {
    const int fd = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    if (!synced) error_number = errno;
    close(fd);
    return synced;
}

// The new file's text, owner and mode, written and synced.
bool fill_new_file(int fd, const ReportPlan& plan, const ReportText& text, int& error_number) {
    return set_owner_and_mode(fd, plan, error_number) &&
           write_text(fd, text, error_number) && sync_file(fd, error_number);
}

// The new file, complete and synced, under a name of its own in the folder.
// Unnamed while it is written where the file system allows it (O_TMPFILE),
// so that nothing of it outlives the program, whatever ends it; it is then
// named only for the rename that follows. Elsewhere it has its name from its
// creation on. False, with nothing left behind, on a failure.
bool write_new_file(int folder_fd, const ReportPlan& plan, const ReportText& text,
                    std::string& name, int& error_number) {
    // Private to the user until it takes the earlier report's owner and mode.
    const mode_t creation_mode = plan.replaces_earlier ? 0600 : 0666;
    int fd = openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creation_mode);
    if (fd >= 0) {
        if (!fill_new_file(fd, plan, text, error_number)) {
            close(fd);
            return false;
        }
        if (name_unnamed_file(fd, folder_fd, plan.temporary_stem, name)) {
            if (close_file(fd, true, error_number)) return true;
            unlinkat(folder_fd, name.c_str(), 0);
            return false;
        }
        close(fd);  // written, but no way to name it: a named file instead
    }
    fd = create_named_file(folder_fd, plan.temporary_stem, creation_mode, name, error_number);
    if (fd < 0) return false;
    const bool filled = fill_new_file(fd, plan, text, error_number);
    if (close_file(fd, filled, error_number)) return true;
    unlinkat(folder_fd, name.c_str(), 0);
    return false;
}

bool replace_report(const ReportPlan& plan, const ReportText& text, int& error_number) {
    // Every step names its file within the folder, so that a name that
    // fills NAME_MAX, or a path that nearly fills PATH_MAX, needs no longer
    // path for the new file.
    const int folder_fd = open(plan.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        error_number = errno;
        return false;
    }
    bool renamed = false;
    {
        const HeldSignals held;
        std::string name;
        if (write_new_file(folder_fd, plan, text, name, error_number)) {
            renamed = renameat(folder_fd, name.c_str(), folder_fd, plan.name.c_str()) == 0;
            if (!renamed) {
                error_number = errno;
                unlinkat(folder_fd, name.c_str(), 0);
            }
        }
    }
    const bool lasting = renamed && sync_folder(folder_fd, error_number);
    close(folder_fd);
    return lasting;
}

// The earlier report is written over from its start (the descriptor is
// new, at offset 0) and cut to the new length, only once the file is known
// to hold the whole text: within the file size limit, and with its blocks
// reserved (file_room.h). The signals are held from the first byte changed
// to the sync.
bool overwrite_regular_file(int fd, const ReportText& text, int& error_number) {
    const std::size_t size = text_bytes(text);
    if (!within_file_size_limit(size, error_number) || !reserve_room(fd, size, error_number)) {
        return false;
    }
    const HeldSignals held;
    if (!write_text(fd, text, error_number)) return false;
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        error_number = errno;
        return false;
    }
    return sync_file(fd, error_number);
}

// The name opened for an in-place commit, as write_in_place describes it:
// the descriptor (blocking), or -1 with error_number set.
int open_in_place(const ReportPlan& plan, bool& regular, int& error_number) {
    // In a shared folder the name may have changed hands since the plan.
    struct stat entry {};
    if (lstat(plan.path.c_str(), &entry) == 0 && !trusted_in_folder(plan, entry.st_uid)) {
        error_number = EACCES;
        return -1;
    }
    // O_NONBLOCK: a named pipe put there since the plan must not hang the
    // program; a name that was no link at the plan is not followed now.
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (plan.follows_link ? O_CREAT : O_NOFOLLOW);
    const int fd = open(plan.path.c_str(), flags, 0666);
    if (fd < 0) {
        error_number = errno;
        return -1;
    }
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        error_number = errno;
        close(fd);
        return -1;
    }
    regular = S_ISREG(file.st_mode);
    if (!regular && !S_ISCHR(file.st_mode)) {
        error_number = S_ISDIR(file.st_mode) ? EISDIR : not_a_regular_file;
        close(fd);
        return -1;
    }
    if (!plan.follows_link && !trusted_in_folder(plan, file.st_uid)) {
        error_number = EACCES;
        close(fd);
        return -1;
    }
    (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool write_in_place(const ReportPlan& plan, const ReportText& text, int& error_number) {
    bool regular = false;
    const int fd = open_in_place(plan, regular, error_number);
    if (fd < 0) return false;
    if (!regular) {
        // A device has no earlier report to keep; a slow one (a terminal)
        // stays interruptible.
        const bool written = write_text(fd, text, error_number);
        return close_file(fd, written, error_number);
    }
    // Another umbrant writing the same file waits its turn, so that the
    // file ends with one whole report (the lock may wait; the signals are
    // held only once it is taken).
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const bool written = overwrite_regular_file(fd, text, error_number);
    return close_file(fd, written, error_number);
}

// The unnamed file `fd`, complete, given the earlier report's owner and
// mode where it replaces one, synced, named in the folder and renamed over
// the name. False, with nothing left behind, on a failure; `settled` is
// false when only the naming failed (no /proc, no privilege for
// AT_EMPTY_PATH), where a copy may still do.
bool link_new_file(int folder_fd, const ReportPlan& plan, int fd, bool& settled,
                   int& error_number) {
    settled = false;
    if (!set_owner_and_mode(fd, plan, error_number) || !sync_file(fd, error_number)) {
        settled = true;  // a failure of the file itself: no copy would do better
        return false;
    }
    std::string name;
    if (!name_unnamed_file(fd, folder_fd, plan.temporary_stem, name)) return false;
    settled = true;
    if (renameat(folder_fd, name.c_str(), folder_fd, plan.name.c_str()) == 0) return true;
    error_number = errno;
    unlinkat(folder_fd, name.c_str(), 0);
    return false;
}

}  // namespace

bool commit_report(const ReportPlan& plan, std::string_view text, int& error_number) {
    const ReportText in_memory{text, -1, 0};
    if (plan.commit == ReportCommit::replace) return replace_report(plan, in_memory, error_number);
    return write_in_place(plan, in_memory, error_number);
}

bool commit_report_from_file(const ReportPlan& plan, int source_fd, std::size_t size,
                             int& error_number) {
    const ReportText in_file{std::string_view(), source_fd, size};
    if (plan.commit == ReportCommit::replace) return replace_report(plan, in_file, error_number);
    return write_in_place(plan, in_file, error_number);
}

int open_in_place_device(const ReportPlan& plan, int& error_number) {
    // Only a device is opened now: the opening of a link to nothing yet
    // would create its target before the text is complete.
    struct stat target {};
    if (plan.commit != ReportCommit::in_place || stat(plan.path.c_str(), &target) != 0 ||
        !S_ISCHR(target.st_mode)) {
        return -1;
    }
    bool regular = false;
    int probe_error = 0;
    const int fd = open_in_place(plan, regular, probe_error);
    if (fd < 0 || !regular) {
        if (fd < 0 && probe_error != 0) error_number = probe_error;
        return fd;
    }
    close(fd);  // a regular file: opened again, and locked, at the commit
    return -1;
}

bool commit_unnamed_file(const ReportPlan& plan, int unnamed_fd, std::size_t size,
                         int& error_number) {
    if (plan.commit == ReportCommit::replace) {
        const int folder_fd = open(plan.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd < 0) {
            error_number = errno;
            return false;
        }
        bool renamed = false;
        bool settled = false;
        {
            const HeldSignals held;
            renamed = link_new_file(folder_fd, plan, unnamed_fd, settled, error_number);
        }
        const bool lasting = renamed && sync_folder(folder_fd, error_number);
        close(folder_fd);
        if (settled) return lasting;
    }
    // In place, or no way to name the file here: its text is copied.
    return commit_report_from_file(plan, unnamed_fd, size, error_number);
}
