// The steps of writing a file that both ways of committing a report take.
// Each returns false, with error_number set to the system's reason, when
// the step failed.
#pragma once

#include <sys/types.h>

#include <string_view>

// Writes all of `text` to `fd` from its current offset, again after EINTR
// and after a short write.
bool write_all(int fd, std::string_view text, int& error_number);

// Writes all of `text` to `fd` from `offset` on (pwrite: the offset of the
// open file is not moved).
bool write_all_at(int fd, std::string_view text, off_t offset, int& error_number);

// fsync: the file's data and size on the disk.
bool sync_file(int fd, int& error_number);

// Closes `fd`; a failure to close counts only after a good write
// (`written`), whose reason it then gives. Returns `written` otherwise.
bool close_file(int fd, bool written, int& error_number);
