// How a finished report will reach its file, decided before the work: a
// report that cannot be committed is refused before the canon rather than
// after it, and the earlier report at the name is never put at risk.
//
// A report is committed in one of two ways:
// - replace: the text goes to a new file beside the name, which is renamed
//   over it once complete; an earlier report stays as it was until then;
// - in place: where a rename cannot take the earlier report's place (the
//   folder is not writable, the report has several hard links, the name is a
//   symbolic link that may be followed, or it is a character device such as
//   /dev/null), the complete text is written through the name in one pass.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The reason given, in place of the system's, when the name holds a named
// pipe, a socket or a block device (or a link to one).
inline constexpr int not_a_regular_file = -1;

// The text for an error number of plan_report or commit_report: the
// system's reason, or "Not a regular file" for not_a_regular_file.
const char* report_error_text(int error_number);

enum class ReportCommit { replace, in_place };

struct ReportPlan {
    std::string path;     // the report's name
    std::string folder;   // the folder that holds the name
    std::string name;     // the last component of the path, within the folder
    // The start of a temporary name in the folder, to which six random
    // letters and digits are added: name + ".", or, where that would pass
    // the folder's longest name (NAME_MAX), the name cut short at a
    // character's boundary so that the whole fits.
    std::string temporary_stem;
    ReportCommit commit;
    bool follows_link;    // in place through a symbolic link
    bool replaces_earlier;  // replace: a report is there; the new one takes
                            // its owner and permission bits, set-id bits aside
    uid_t owner;
    gid_t group;
    mode_t mode;
    // A world-writable folder with the sticky bit (such as /tmp), where only
    // an entry of the user or of the folder's owner is followed or opened.
    bool shared_folder;
    uid_t folder_owner;
};

// Decides how the report at `path` will be committed, without opening
// anything for writing. Refuses, with error_number set: a directory
// (EISDIR); a named pipe, socket or block device (not_a_regular_file); a
// report the user may not write; a folder where nothing can be created and
// no writable report exists (or, for a new file, no inode or block is free:
// ENOSPC); a symbolic link to nothing yet whose target's folder is missing
// or closed to the user (ENOENT, EACCES); in a shared folder, a symbolic
// link or report owned by neither the user nor the folder's owner (EACCES,
// the rule of the kernel's protected_symlinks and protected_regular). A
// name the file system refuses (longer than NAME_MAX or PATH_MAX) is
// refused with the system's reason (ENAMETOOLONG).
std::optional<ReportPlan> plan_report(const char* path, int& error_number);

// The temporary name's stem for `name` in a folder whose names may have up
// to `name_max` bytes (see ReportPlan::temporary_stem).
std::string temporary_stem_for(const std::string& name, long name_max);

// Whether an entry of `entry_owner` at the name may be followed or opened:
// anywhere but in a shared folder, and there when it is the user's or the
// folder owner's.
bool trusted_in_folder(const ReportPlan& plan, uid_t entry_owner);
