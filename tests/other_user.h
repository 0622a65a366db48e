// What a test needs to run the built program as another user (nobody).
#pragma once

#include <filesystem>
#include <string>

// A copy of the program at `root` / "umbrant", with `root` opened to others
// for reading and entering: the build folder may lie where another user
// cannot reach. Returns the copy's path.
inline std::string program_copy_for_another_user(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path binary = root / "umbrant";
    if (!fs::exists(binary)) fs::copy_file(UMBRANT_BINARY, binary);
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return binary.string();
}
