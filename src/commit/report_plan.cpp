// How a report will reach its file, decided and checked before the work.
#include "commit/report_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "commit/file_room.h"

namespace {

// The random part of a temporary name: six letters and digits, as
// mkstemp makes them.
constexpr std::size_t temporary_suffix_length = 6;
// Links followed to find where a link to nothing yet would create its file:
// the kernel's own limit (Linux, MAXSYMLINKS) before it gives ELOOP.
constexpr int most_links_followed = 40;

// The folder part of a path: "." for a bare name.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The last component of a path.
std::string name_in_folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder where opening `path` with O_CREAT makes the file: that of the
// last link of the chain that starts at `path`, its target taken relative
// to the folder of the link when it is relative.
std::string creation_folder(const std::string& path) {
    std::string current = path;
    char target[PATH_MAX];
    for (int hop = 0; hop < most_links_followed; ++hop) {
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) break;
        std::string next(target, static_cast<std::size_t>(length));
        if (next.front() != '/') next = folder_of(current) + "/" + next;
        current = std::move(next);
    }
    return folder_of(current);
}

// Whether the user (by effective ids, as an opening is judged) may do
// `what` to `path`; error_number gets the reason when not.
bool allowed(const std::string& path, int what, int& error_number) {
    if (faccessat(AT_FDCWD, path.c_str(), what, AT_EACCESS) == 0) return true;
    error_number = errno;
    return false;
}

// A new file needs an inode and a block; a file system that has none left
// would fail the commit after the whole canon.
bool room_for_a_new_file(const std::string& folder, int& error_number) {
    struct statvfs space {};
    if (statvfs(folder.c_str(), &space) != 0) return true;  // the commit will tell
    if ((space.f_files > 0 && space.f_favail == 0) ||
        (space.f_blocks > 0 && usable_blocks(space) == 0)) {
        error_number = ENOSPC;
        return false;
    }
    return true;
}

// What may be written through a name: a regular file or a character device.
bool writable_kind(mode_t mode, int& error_number) {
    if (S_ISREG(mode) || S_ISCHR(mode)) return true;
    error_number = S_ISDIR(mode) ? EISDIR : not_a_regular_file;
    return false;
}

}  // namespace

bool trusted_in_folder(const ReportPlan& plan, uid_t entry_owner) {
    return !plan.shared_folder || entry_owner == geteuid() || entry_owner == plan.folder_owner;
}

std::string temporary_stem_for(const std::string& name, long name_max) {
    const std::size_t longest = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
    const std::size_t added = 1 + temporary_suffix_length;  // the dot and the suffix
    if (name.size() + added <= longest) return name + ".";
    // Cut at a character's start (no UTF-8 continuation byte first), so
    // that the shortened name is as well formed as the report's.
    std::size_t kept = longest > added ? longest - added : 0;
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xc0) == 0x80) --kept;
    return name.substr(0, kept) + ".";
}

const char* report_error_text(int error_number) {
    if (error_number == not_a_regular_file) return "Not a regular file";
    return std::strerror(error_number);
}

std::optional<ReportPlan> plan_report(const char* path, int& error_number) {
    ReportPlan plan{};
    plan.path = path;
    plan.folder = folder_of(plan.path);
    plan.name = name_in_folder(plan.path);

    struct stat folder {};
    if (stat(plan.folder.c_str(), &folder) != 0) {
        error_number = errno;
        return std::nullopt;
    }
    plan.shared_folder = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    plan.folder_owner = folder.st_uid;
    plan.temporary_stem =
        temporary_stem_for(plan.name, pathconf(plan.folder.c_str(), _PC_NAME_MAX));
    int folder_refusal = 0;
    const bool folder_writable = allowed(plan.folder, W_OK | X_OK, folder_refusal);

    struct stat entry {};
    if (lstat(plan.path.c_str(), &entry) != 0) {
        if (errno != ENOENT) {
            error_number = errno;
            return std::nullopt;
        }
        // Nothing there yet: a new file in the folder.
        if (!folder_writable) {
            error_number = folder_refusal;
            return std::nullopt;
        }
        if (!room_for_a_new_file(plan.folder, error_number)) return std::nullopt;
        plan.commit = ReportCommit::replace;
        return plan;
    }

    if (S_ISLNK(entry.st_mode)) {
        if (!trusted_in_folder(plan, entry.st_uid)) {
            error_number = EACCES;
            return std::nullopt;
        }
        plan.commit = ReportCommit::in_place;
        plan.follows_link = true;
        struct stat target {};
        if (stat(plan.path.c_str(), &target) != 0) {
            // A link to nothing yet: the report is created where it points,
            // in a folder that must be there and open to the user.
            if (errno != ENOENT) {
                error_number = errno;
                return std::nullopt;
            }
            if (!allowed(creation_folder(plan.path), W_OK | X_OK, error_number)) {
                return std::nullopt;
            }
            return plan;
        }
        if (!writable_kind(target.st_mode, error_number) ||
            !allowed(plan.path, W_OK, error_number)) {
            return std::nullopt;
        }
        return plan;
    }

    if (!writable_kind(entry.st_mode, error_number)) return std::nullopt;
    if (!trusted_in_folder(plan, entry.st_uid)) {
        error_number = EACCES;
        return std::nullopt;
    }
    // A report the user may not write stays protected, as it would be
    // against a plain opening, whatever the folder allows.
    if (!allowed(plan.path, W_OK, error_number)) return std::nullopt;

    // A rename would cut a device or a file of several names from what it
    // is or shares, and needs a writable folder. In a sticky folder only the
    // owner of the file or of the folder (or root) may rename over it.
    const bool sticky_forbids_rename = (folder.st_mode & S_ISVTX) != 0 && geteuid() != 0 &&
                                       entry.st_uid != geteuid() && folder.st_uid != geteuid();
    if (S_ISCHR(entry.st_mode) || entry.st_nlink > 1 || !folder_writable ||
        sticky_forbids_rename) {
        plan.commit = ReportCommit::in_place;
        return plan;
    }
    if (!room_for_a_new_file(plan.folder, error_number)) return std::nullopt;
    plan.commit = ReportCommit::replace;
    plan.replaces_earlier = true;
    plan.owner = entry.st_uid;
    plan.group = entry.st_gid;
    plan.mode = entry.st_mode & 07777;
    return plan;
}
