// Whether a file can take a text before any byte of it changes: size limit,
// free room, reserved room.
#include "commit/file_room.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// st_blocks counts units of 512 bytes, whatever the file system's block.
constexpr blkcnt_t stat_block_bytes = 512;

// The file system cannot reserve blocks for this file (or at all).
bool reservation_unsupported(int error_number) {
    return error_number == EOPNOTSUPP || error_number == ENOSYS || error_number == EINVAL;
}

// The fallback: the blocks the text needs beyond those the file has, against
// those the user may still fill.
bool counted_room(int fd, std::size_t size, int& error_number) {
    struct stat file {};
    struct statvfs space {};
    if (fstat(fd, &file) != 0 || fstatvfs(fd, &space) != 0 || space.f_frsize == 0) {
        return true;  // nothing to count with: the write will tell
    }
    const unsigned long long block = space.f_frsize;
    const unsigned long long needed = (size + block - 1) / block;
    const unsigned long long held =
        static_cast<unsigned long long>(file.st_blocks) * stat_block_bytes / block;
    if (needed <= held || needed - held <= usable_blocks(space)) return true;
    error_number = ENOSPC;
    return false;
}

}  // namespace

fsblkcnt_t usable_blocks(const struct statvfs& space) {
    return geteuid() == 0 ? space.f_bfree : space.f_bavail;
}

bool within_file_size_limit(std::size_t size, int& error_number) {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        size <= limit.rlim_cur) {
        return true;
    }
    error_number = EFBIG;
    return false;
}

bool reserve_room(int fd, std::size_t size, int& error_number) {
    if (size == 0) return true;
    int result;
    do {
        result = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    if (reservation_unsupported(errno)) return counted_room(fd, size, error_number);
    error_number = errno;
    return false;
}
