// What the program does when memory runs out: one line on standard error,
// "umbrant: out of memory", and status 1. Memory can run out on any thread
// of the walk as well as on the main one, and there is nothing to undo: no
// file is open for writing until the finished text is committed, and the
// commit allocates nothing once it has created a file.
#pragma once

inline constexpr char out_of_memory_line[] = "umbrant: out of memory\n";

// Writes the line to descriptor 2 and ends the program at once with status
// 1 (_exit: no stream is flushed, no file is touched). Safe on any thread.
[[noreturn]] void memory_exhausted();

// Makes every failed allocation of operator new end the program through
// memory_exhausted, instead of an exception that no thread of the walk
// could carry to the front end (std::terminate and a core dump). The
// guards of composed_in_memory (run_failure.h) serve a caller of the
// library that installs no such handler.
void end_program_when_memory_runs_out();
