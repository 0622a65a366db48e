// What a test needs to run the built program as another user (nobody).
#pragma once

#include <filesystem>
#include <string>

// A copy of the file at `source` as `root` / `name`, with `root` opened to
// others for reading and entering: the build folder may lie where another
// user cannot reach (a private temporary folder). Returns the copy's path.
inline std::string file_copy_for_another_user(const std::filesystem::path& root,
                                              const std::filesystem::path& source,
                                              const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path copy = root / name;
    if (!fs::exists(copy)) fs::copy_file(source, copy);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return copy.string();
}

// A copy of the program at `root` / "umbrant" that another user may run.
inline std::string program_copy_for_another_user(const std::filesystem::path& root) {
    return file_copy_for_another_user(root, UMBRANT_BINARY, "umbrant");
}
