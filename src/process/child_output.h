// Work whose code cannot be trusted to return (a parser of a file that may
// be damaged, in a library the program does not own) run in a child
// process, its answer passed back through a pipe: a crash, an abort, a
// hang or a runaway allocation there ends the child, never the run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// How the child ended.
enum class ChildEnd : unsigned char {
    exited,       // it returned; status holds its exit status
    signalled,    // a signal ended it (status holds the signal's number)
    timed_out,    // still running at the time limit: killed
    overflowed,   // it wrote more than byte_limit: killed
    not_started,  // no pipe or no fork (status holds errno)
    unseen,       // its end could not be had from waitpid (status holds errno)
};

struct ChildOutput {
    ChildEnd end = ChildEnd::not_started;
    int status = 0;
    std::string bytes;  // what it wrote, at most byte_limit bytes
};

// Forks; the child, with standard input, output and error on /dev/null, no
// core dump, and SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGPIPE at their
// default (so a fault ends it by its signal, under a sanitizer too), calls
// work(fd) on the write end of a pipe and exits with
// status 0 when work returns true, 1 when it returns false or throws
// (without running the parent's exit handlers or flushing its buffers).
// The parent reads the pipe until the child closes it, at most byte_limit
// bytes, and waits for it; a child alive time_limit_ms after the fork, or
// writing more, is killed with SIGKILL. The calling thread should be the
// program's only thread (the child runs with the others' locks as they
// were at the fork). SIGCHLD is set to its default while the child lives
// (a SIGCHLD ignored would let the system reap it unseen), then restored.
ChildOutput output_of_child(const std::function<bool(int fd)>& work, std::size_t byte_limit,
                            int time_limit_ms);

// One line saying how a child that did not exit with status 0 ended:
// "stopped by signal 11 (Segmentation fault)", "still running after 10 s",
// "wrote more than 67108864 bytes", "exited with status 1",
// "could not be started: <errno text>", "ended unseen: <errno text>". Empty for an exit with status 0.
std::string child_end_text(const ChildOutput& output, std::size_t byte_limit, int time_limit_ms);
