// The steps of writing a file that both ways of committing a report take.
#include "commit/file_steps.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// Carries a report's text to an open descriptor, each step passing its failure on through
// error_number. A text held in a file goes through a buffer, each piece written out fully before
// the next is read. Closing comes last, since syncing needs the descriptor open.
bool write_all(int fd, std::string_view text, int& error_number) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so EIO serves as the reason.
            error_number = written < 0 ? errno : EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool write_text(int fd, const ReportText& text, int& error_number) {
    if (text.source_fd < 0) return write_all(fd, text.memory, error_number);
    constexpr std::size_t chunk_bytes = std::size_t{1} << 20;
    std::vector<char> buffer(std::min(chunk_bytes, std::max<std::size_t>(text.size, 1)));
    for (std::size_t done = 0; done < text.size;) {
        // With full reads, 2.5 MiB is read at offsets 0, 1 and 2 MiB; the source's own file
        // position does not move.
        const ssize_t got = pread(text.source_fd, buffer.data(),
                                  std::min(buffer.size(), text.size - done),
                                  static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error_number = got < 0 ? errno : EIO;
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(got);
        if (!write_all(fd, std::string_view(buffer.data(), count), error_number)) return false;
        done += count;
    }
    return true;
}

bool sync_file(int fd, int& error_number) {
    if (fsync(fd) == 0) return true;
    error_number = errno;
    return false;
}

bool close_file(int fd, bool written, int& error_number) {
    // Linux has released the descriptor even on EINTR, so a second close could hit another file.
    if (close(fd) == 0 || errno == EINTR) return written;
    if (written) error_number = errno;
    return false;
}
