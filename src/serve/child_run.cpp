/*
 * Runs a program with its output and errors captured through two pipes, under a time limit and a
 * size limit. One thread polls both pipes together, since reading one to its end first could leave
 * the child stuck on the other when that is full. The loop ends when both pipes are closed, the
 * time is up, too much output came or poll failed; then the child is killed if a limit was passed,
 * and reaped. No state is shared between calls.
 */
#include "serve/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace {

// Closes the descriptor, if open, and marks it closed.
void close_fd(int& fd) {
    // The -1 makes a second call harmless and is also what poll skips and the read loop tests.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Reads what is there on `fd` into `text`, at most `limit` bytes in all.
// False when the pipe is at its end (or failed); `over` set when more than
// the limit came.
bool drain(int fd, std::string& text, std::size_t limit, bool& over) {
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    // The text never grows past the limit, so this cannot wrap. With a limit of 10, ten bytes and
    // then the end are accepted; an eleventh byte sets `over`.
    const std::size_t room = limit - text.size();
    if (static_cast<std::size_t>(n) > room) {
        text.append(buffer, room);
        over = true;
    } else {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   std::size_t byte_limit, int time_limit_ms) {
    ChildRun run;
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    // Close-on-exec keeps a child started by another thread at the same moment from inheriting
    // these ends; a write end held there would delay the end of this pipe. The dup2 actions below
    // give this child its copies without the flag.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return run;
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        close_fd(out_pipe[0]);
        close_fd(out_pipe[1]);
        return run;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's write ends must go, or the pipes would never report their end after the child
    // exits.
    close_fd(out_pipe[1]);
    close_fd(err_pipe[1]);
    if (spawned != 0) {
        close_fd(out_pipe[0]);
        close_fd(err_pipe[0]);
        return run;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(time_limit_ms);
    bool over = false;
    bool errors_over = false;
    bool timed_out = false;
    while (out_pipe[0] >= 0 || err_pipe[0] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timed_out = true;
            break;
        }
        // A pipe already closed is -1 here; poll ignores it and leaves its revents 0.
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) break;
        // A timeout or an interrupting signal goes back to the top, where the time left is worked
        // out anew.
        if (ready <= 0) continue;
        // Any event counts, not only POLLIN: a closed write end may show as POLLHUP alone, and the
        // read then finds the end.
        if (fds[0].revents != 0 && !drain(out_pipe[0], run.output, byte_limit, over)) {
            close_fd(out_pipe[0]);
        }
        if (over) break;
        if (fds[1].revents != 0 &&
            !drain(err_pipe[0], run.errors, child_error_byte_limit, errors_over)) {
            close_fd(err_pipe[0]);
        }
        if (errors_over) close_fd(err_pipe[0]);  // the rest of its errors is dropped
    }
    close_fd(out_pipe[0]);
    close_fd(err_pipe[0]);
    // The child is not reaped before the waitpid below, so its pid cannot yet belong to another
    // process, even if it has already ended.
    if (timed_out || over) ::kill(pid, SIGKILL);
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // The limits are tested before the wait status, which would otherwise show a child killed here
    // as merely signalled.
    if (timed_out) {
        run.end = ChildRunEnd::timed_out;
    } else if (over) {
        run.end = ChildRunEnd::overflowed;
    } else if (WIFEXITED(wait_status)) {
        run.end = ChildRunEnd::exited;
        run.status = WEXITSTATUS(wait_status);
    } else {
        run.end = ChildRunEnd::signalled;
        run.status = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
    }
    return run;
}
