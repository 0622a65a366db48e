// Runs the built program in a scratch folder of its own, with its answers on
// standard input, optionally under a fault of its surroundings.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "other_user.h"

inline std::string read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a folder.
inline std::set<std::string> entries_of(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// True once the process has ended (it is left to be waited for).
inline bool has_ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// How the program is started.
struct Launch {
    bool close_standard_output = false;  // started with file descriptor 1 closed
    // RLIMIT_FSIZE, as `ulimit -f` sets it; SIGXFSZ is left at its default.
    rlim_t file_size_limit_bytes = RLIM_INFINITY;
    bool as_nobody = false;  // as user and group 65534 (the caller must be root)
    std::vector<int> ignored_signals;  // set to SIG_IGN before exec, as nohup does
    std::string input_path;  // standard input from this file instead of the answers
    int jobs = 0;  // UMBRANT_JOBS for the run; 0 leaves the test's environment as it is
    // Called about every millisecond while the program runs, with its
    // process id and the console text so far.
    std::function<void(pid_t, const std::string& out)> watch;
};

// A watch that sends `signal_number` once "Calculating canon..." is on the
// console: during the canon, after the dialogue. `sent_while_running` (if
// given) tells whether the program was still running then.
inline std::function<void(pid_t, const std::string&)> signal_once_calculating(
    int signal_number, bool* sent_while_running = nullptr) {
    auto sent = std::make_shared<bool>(false);
    return [=](pid_t pid, const std::string& out) {
        if (*sent || out.find("Calculating canon...") == std::string::npos) return;
        *sent = true;
        if (sent_while_running != nullptr) *sent_while_running = !has_ended(pid);
        kill(pid, signal_number);
    };
}

struct ProgramRun {
    int status;  // exit status; -1 when the program did not exit normally
    int signal;  // the signal that ended it; 0 when it exited
    std::string out;
    std::string err;
};

// A program started by ScratchFolder::start, to be finished by
// ScratchFolder::finish.
struct StartedProgram {
    pid_t pid;
    int out_fd;  // read end of its standard output; -1 when that is closed
    std::string err_path;
    Launch launch;
};

// A temporary folder: the program's working folder work(), and beside it
// the files of its standard streams. Removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/umbrant-hardening-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directory(work());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path work() const { return root_ / "work"; }
    std::filesystem::path report() const { return work() / "umbrant.txt"; }

    std::filesystem::path root() const { return root_; }

    ProgramRun run(const std::string& input, Launch launch = {}) {
        StartedProgram program = start(input, std::move(launch));
        return finish(program);
    }

    // Starts the program; several may run at once.
    StartedProgram start(const std::string& input, Launch launch = {}) {
        const int number = runs_++;
        const std::string work_path = work().string();
        std::string input_path = launch.input_path;
        if (input_path.empty()) {
            input_path = (root_ / ("stdin." + std::to_string(number))).string();
            std::ofstream(input_path, std::ios::binary) << input;
        }
        const std::string err_path = (root_ / ("stderr." + std::to_string(number))).string();
        // Another user needs a copy of the program it may reach, in a folder
        // it may enter.
        const std::string binary =
            launch.as_nobody ? program_copy_for_another_user(root_) : UMBRANT_BINARY;
        // The environment, made before the fork: the test's own, with the
        // thread count if one is set.
        std::vector<std::string> environment_text;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (launch.jobs == 0 || std::string(*entry).rfind("UMBRANT_JOBS=", 0) != 0) {
                environment_text.push_back(*entry);
            }
        }
        if (launch.jobs != 0) {
            environment_text.push_back("UMBRANT_JOBS=" + std::to_string(launch.jobs));
        }
        std::vector<char*> envp;
        for (std::string& entry : environment_text) envp.push_back(entry.data());
        envp.push_back(nullptr);
        char program_name[] = "umbrant";
        char* argv[] = {program_name, nullptr};
        int out_pipe[2] = {-1, -1};
        if (!launch.close_standard_output && pipe2(out_pipe, O_CLOEXEC) != 0) out_pipe[0] = -1;

        const pid_t child = fork();
        if (child == 0) {
            // Only async-signal-safe calls between fork and exec.
            if (chdir(work_path.c_str()) != 0) _exit(126);
            const int in = open(input_path.c_str(), O_RDONLY);
            const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || err < 0) _exit(126);
            dup2(in, 0);
            dup2(err, 2);
            close(in);
            close(err);
            if (launch.close_standard_output) {
                close(1);
            } else {
                if (out_pipe[1] < 0) _exit(126);
                dup2(out_pipe[1], 1);  // dup2 clears close-on-exec
            }
            // A signal that dumps core must not leave a core file in the folder.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            if (launch.file_size_limit_bytes != RLIM_INFINITY) {
                const rlimit limit{launch.file_size_limit_bytes, launch.file_size_limit_bytes};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            for (const int ignored : launch.ignored_signals) signal(ignored, SIG_IGN);
            if (launch.as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
            execve(binary.c_str(), argv, envp.data());
            _exit(127);
        }
        if (out_pipe[1] >= 0) close(out_pipe[1]);
        return {child, out_pipe[0], err_path, std::move(launch)};
    }

    // Reads the program's console text until it ends, and waits for it.
    ProgramRun finish(StartedProgram& program) {
        using namespace std::chrono_literals;
        std::string out;
        char buffer[65536];
        bool out_open = program.out_fd >= 0;
        while (!has_ended(program.pid)) {
            if (out_open) {
                pollfd ready{program.out_fd, POLLIN, 0};
                if (poll(&ready, 1, 1) > 0) {
                    const ssize_t got = read(program.out_fd, buffer, sizeof buffer);
                    if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
                    if (got == 0) out_open = false;
                }
            } else {
                std::this_thread::sleep_for(1ms);
            }
            if (program.launch.watch) program.launch.watch(program.pid, out);
        }
        if (out_open) {
            for (ssize_t got; (got = read(program.out_fd, buffer, sizeof buffer)) > 0;) {
                out.append(buffer, static_cast<std::size_t>(got));
            }
        }
        if (program.out_fd >= 0) close(program.out_fd);
        int raw = 0;
        waitpid(program.pid, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, WIFSIGNALED(raw) ? WTERMSIG(raw) : 0,
                out, read_whole_file(program.err_path)};
    }

private:
    std::filesystem::path root_;
    int runs_ = 0;
};
