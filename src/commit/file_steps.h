// The steps of writing a file that both ways of committing a report take.
// Each returns false, with error_number set to the system's reason, when
// the step failed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

// Writes all of `text` to `fd` from its current offset, again after EINTR
// and after a short write.
bool write_all(int fd, std::string_view text, int& error_number);

// A report's text: in memory, or the first `size` bytes of the file open
// on source_fd.
struct ReportText {
    std::string_view memory;
    int source_fd = -1;  // -1: the text is `memory`
    std::size_t size = 0;
};

// The text's length in bytes.
inline std::size_t text_bytes(const ReportText& text) {
    return text.source_fd < 0 ? text.memory.size() : text.size;
}

// Writes the whole text to `fd` from its current offset: the memory's with
// write_all, a file's read with pread one chunk (1 MiB) at a time, so that
// memory never holds more of it.
bool write_text(int fd, const ReportText& text, int& error_number);

// fsync: the file's data and size on the disk.
bool sync_file(int fd, int& error_number);

// Closes `fd`; a failure to close counts only after a good write
// (`written`), whose reason it then gives. Returns `written` otherwise.
bool close_file(int fd, bool written, int& error_number);
