// The program itself run as a child for one request of the server: the
// command line does the work, with its own parsing, limits and writers, in
// a process of its own, so that whatever one request asks (a long canon, a
// map, a crash) cannot stop the server or disturb the other requests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class ChildRunEnd : unsigned char {
    exited,       // status holds its exit status
    signalled,    // a signal ended it
    timed_out,    // killed at the time limit
    overflowed,   // wrote more than the byte limit to standard output: killed
    not_started,  // no pipe or posix_spawn failed
};

struct ChildRun {
    ChildRunEnd end = ChildRunEnd::not_started;
    int status = 0;       // exit status for exited, signal number for signalled
    std::string output;   // its standard output
    std::string errors;   // its standard error, at most child_error_byte_limit bytes
};

inline constexpr std::size_t child_error_byte_limit = 64 * 1024;

// Runs the program at `program` (an absolute path) with arguments `args`
// (argv[1..]), standard input on /dev/null, its standard output and error
// read through pipes. Made with posix_spawn, which is safe in a process
// with many threads (fork would copy the others' locks). The child starts
// with no signal blocked and SIGINT, SIGTERM and SIGPIPE at their default.
// A child still running time_limit_ms after the start, or writing more
// than byte_limit bytes, is killed with SIGKILL. Thread-safe.
ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   std::size_t byte_limit, int time_limit_ms);
