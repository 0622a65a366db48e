// A small tmpfs over a folder, for tests where a file system must fill up.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// A tmpfs mounted over `at` with `options` (such as "size=64k,mode=0755"), in
// a mount namespace of the test process's own, so that nothing of it
// outlives the process; or why there cannot be one (no root, no namespace),
// for the test to skip with. The process must have one thread when the
// first is made.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& at, const std::string& options) : at_(at) {
        if (geteuid() != 0) {
            why_not_ = "needs root to mount a file system";
        } else if (unshare(CLONE_NEWNS) != 0) {
            why_not_ = std::string("cannot make a mount namespace: ") + std::strerror(errno);
        } else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                   mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         options.c_str()) != 0) {
            why_not_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_not_;
};
