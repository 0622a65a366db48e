// Standard output as every mode writes it (the dialogue's console text, the
// canon with -o -, --help and --version): a failure is never lost, and a
// descriptor that another process made non-blocking is waited on, not
// failed.
#pragma once

#include <cstdio>

// The stream on descriptor 1 and the first failure of a write to it.
// Opened in place by open_standard_output; it must not move afterwards
// (the stream refers to it).
struct StandardOutput {
    std::FILE* stream = nullptr;  // buffered as stdout: by lines on a terminal, else fully
    int fd = 1;
    int error = 0;                // errno of the first write that failed; 0 while none
};

// Whether descriptor `fd` was open when the program started (a closed
// standard output is parked on /dev/null by main, which must ask first).
bool descriptor_open(int fd);

// Opens `output.stream` on output.fd. A write waits (poll) while the
// descriptor takes nothing more (EAGAIN) and goes on after EINTR; any other
// failure is kept in output.error and fails every later write too. Ends the
// program (memory_exhausted) when there is no memory for the stream.
void open_standard_output(StandardOutput& output);

// Flushes the stream. True when everything written so far has reached the
// descriptor; otherwise false, with output.error set.
bool standard_output_intact(StandardOutput& output);

// The one line of a failed standard output, "umbrant: cannot write standard
// output: REASON", on `err`; returns the exit status 1.
int standard_output_failure(std::FILE* err, int error_number);
