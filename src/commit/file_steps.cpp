#include "commit/file_steps.h"

#include <unistd.h>

#include <cerrno>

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

bool write_all_at(int fd, std::string_view text, off_t offset, int& error_number) {
    while (!text.empty()) {
        const ssize_t written = pwrite(fd, text.data(), text.size(), offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_number = written < 0 ? errno : EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

bool sync_file(int fd, int& error_number) {
    if (fsync(fd) == 0) return true;
    error_number = errno;
    return false;
}

bool close_file(int fd, bool written, int& error_number) {
    if (close(fd) == 0 || errno == EINTR) return written;
    if (written) error_number = errno;
    return false;
}
