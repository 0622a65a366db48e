// A child process's answer through a pipe, within a time and a size limit.
#include "process/child_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes taken from the pipe at a time.
constexpr std::size_t read_chunk_bytes = 65536;
// How often a child that has closed its pipe is asked whether it has ended.
constexpr int exit_poll_ms = 1;

// Forks a child to run a callback and collects what it writes through a pipe. output_of_child sets
// up SIGCHLD and the pipe, then forks: the child enters run_child and never comes back, while the
// parent enters read_from_child, which drains the pipe and then waits for the exit. Both of those
// phases share one deadline. child_end_text puts the result into words and needs the same limits
// the run was given, since ChildOutput does not keep them.
[[noreturn]] void run_child(const std::function<bool(int)>& work, int fd) {
    // Nothing the child's libraries print reaches the user's terminal, and a
    // crash leaves no core file in the user's folder.
    const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd >= 0) {
        dup2(null_fd, STDIN_FILENO);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
    }
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // A fault ends the child by its signal, whatever handler the program
    // (or a sanitizer) set for its own faults.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE}) signal(fault, SIG_DFL);
    bool done = false;
    try {
        done = work(fd);
    } catch (...) {
        done = false;
    }
    // A return here would let the child carry on in output_of_child as a second copy of the
    // caller.
    _exit(done ? 0 : 1);
}

// Never negative, because poll takes a negative timeout as "wait for ever". Fractions are cut off,
// so 0.7 ms left already counts as 0.
int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The wait may block, but SIGKILL cannot be caught or ignored. Without it the killed child would
// stay behind as a zombie.
void kill_and_reap(pid_t pid) {
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Reads the child's answer and its end (the parent's side of output_of_child).
void read_from_child(pid_t pid, int from_child, Clock::time_point deadline, std::size_t byte_limit,
                     ChildOutput& output);

}  // namespace

ChildOutput output_of_child(const std::function<bool(int fd)>& work, std::size_t byte_limit,
                            int time_limit_ms) {
    ChildOutput output;
    struct sigaction child_default {};
    child_default.sa_handler = SIG_DFL;
    sigemptyset(&child_default.sa_mask);
    struct sigaction previous {};
    // Done before the fork, so that even a child that ends at once can still be waited for. Every
    // return of the parent below puts `previous` back.
    sigaction(SIGCHLD, &child_default, &previous);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        // errno is taken before later calls can change it; output.end keeps its initial
        // not_started.
        output.status = errno;
        sigaction(SIGCHLD, &previous, nullptr);
        return output;
    }
    // Fixed before the fork, so the time the fork takes counts against the limit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
    const pid_t pid = fork();
    if (pid < 0) {
        output.status = errno;
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        sigaction(SIGCHLD, &previous, nullptr);
        return output;
    }
    if (pid == 0) {
        // With its own read end still open, the child's writes would not fail once the parent had
        // closed the other one.
        close(pipe_fds[0]);
        run_child(work, pipe_fds[1]);
    }
    // The pipe reports its end only when every write end is closed. If the parent kept this one,
    // the read loop would wait until the deadline even for a child that had finished.
    close(pipe_fds[1]);
    read_from_child(pid, pipe_fds[0], deadline, byte_limit, output);
    sigaction(SIGCHLD, &previous, nullptr);
    return output;
}

namespace {

void read_from_child(pid_t pid, int from_child, Clock::time_point deadline, std::size_t byte_limit,
                     ChildOutput& output) {
    // The answer, until the child closes the pipe.
    char chunk[read_chunk_bytes];
    bool open_pipe = true;
    while (open_pipe) {
        pollfd wait_for{from_child, POLLIN, 0};
        const int ready = poll(&wait_for, 1, remaining_ms(deadline));
        // The next round works out the time left afresh, so interruptions do not extend the limit.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            close(from_child);
            kill_and_reap(pid);
            output.end = ChildEnd::timed_out;
            return;
        }
        const ssize_t got = read(from_child, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // 0 means the write end is closed. A read error also just ends the reading, and the
        // child's exit then decides the result.
        if (got <= 0) {
            open_pipe = false;
        } else if (output.bytes.size() + static_cast<std::size_t>(got) > byte_limit) {
            close(from_child);
            kill_and_reap(pid);
            output.end = ChildEnd::overflowed;
            return;
        } else {
            output.bytes.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(from_child);

    // Its end, by the same deadline.
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which leaves this loop free to watch the
        // deadline.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFSIGNALED(status)) {
                output.end = ChildEnd::signalled;
                output.status = WTERMSIG(status);
            } else {
                output.end = ChildEnd::exited;
                output.status = WEXITSTATUS(status);
            }
            return;
        }
        if (ended < 0 && errno != EINTR) {
            output.end = ChildEnd::unseen;
            output.status = errno;
            return;
        }
        // Tested after waitpid, so a child that has already ended is reported by its own status
        // even when the time is up.
        if (remaining_ms(deadline) == 0) {
            kill_and_reap(pid);
            output.end = ChildEnd::timed_out;
            return;
        }
        // poll without descriptors is just a short sleep, which keeps the loop from spinning.
        poll(nullptr, 0, exit_poll_ms);
    }
}

}  // namespace

std::string child_end_text(const ChildOutput& output, std::size_t byte_limit, int time_limit_ms) {
    char text[160];
    switch (output.end) {
        case ChildEnd::exited:
            if (output.status == 0) return {};
            std::snprintf(text, sizeof text, "exited with status %d", output.status);
            break;
        case ChildEnd::signalled:
            std::snprintf(text, sizeof text, "stopped by signal %d (%s)", output.status,
                          strsignal(output.status));
            break;
        case ChildEnd::timed_out:
            // %g drops trailing zeros: 10000 ms reads "10 s", 2500 ms "2.5 s".
            std::snprintf(text, sizeof text, "still running after %g s", time_limit_ms / 1000.0);
            break;
        case ChildEnd::overflowed:
            std::snprintf(text, sizeof text, "wrote more than %zu bytes", byte_limit);
            break;
        case ChildEnd::not_started:
            std::snprintf(text, sizeof text, "could not be started: %s", std::strerror(output.status));
            break;
        case ChildEnd::unseen:
            std::snprintf(text, sizeof text, "ended unseen: %s", std::strerror(output.status));
            break;
    }
    return text;
}
