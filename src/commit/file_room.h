// Whether a file can take a text before any byte of it changes: the file
// size limit of the process and the room on the file system, reserved where
// the file system can reserve it. An in-place commit asks this before it
// writes over the earlier report, so that a text that cannot fit leaves that
// report as it was.
#pragma once

#include <sys/statvfs.h>
#include <sys/types.h>

#include <cstddef>

// The blocks of the file system that the user may still fill: the free
// blocks for root, those not reserved for root for anyone else.
fsblkcnt_t usable_blocks(const struct statvfs& space);

// Whether a file of `size` bytes is within the process's file size limit
// (RLIMIT_FSIZE, as `ulimit -f` sets it). False, with error_number EFBIG,
// when a write would pass it.
bool within_file_size_limit(std::size_t size, int& error_number);

// Makes sure that the regular file `fd` can hold `size` bytes from its
// start, without changing its size or content: the blocks it lacks for them
// are reserved (fallocate with FALLOC_FL_KEEP_SIZE), or, where the file
// system cannot reserve, counted against its free blocks (fstatvfs). False,
// with error_number set (ENOSPC, EDQUOT, EFBIG or the system's reason), when
// they do not fit; the file's content is then as it was, and any blocks
// reserved beyond its end stay with it for a later write.
//
// The count of free blocks is an estimate where nothing is reserved: a file
// system that needs blocks for its own records, or a copy-on-write one that
// writes every block anew, may still run out during the write.
bool reserve_room(int fd, std::size_t size, int& error_number);
