// Runs the built program with a command line in a scratch folder of its own,
// as a script runs it: standard input empty, standard output and error
// captured in files beside the folder (or standard error on a terminal),
// the environment free of the program's variables unless a test sets them.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "other_user.h"

namespace option_program {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

using Arguments = std::vector<std::string>;

// The arguments of `a`, then those of `b`.
inline Arguments joined(Arguments a, const Arguments& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The names in a folder.
inline std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The SOURCE_DATE_EPOCH of the runs: 2023-11-14 22:13:20 UTC.
inline constexpr char test_source_date_epoch[] = "1700000000";
inline constexpr char test_source_date_stamp[] = "20231114T221320Z";

// How the program is started, beside its arguments.
struct Launch {
    std::string input;                            // standard input
    std::string input_path;  // standard input opened from this path instead (a directory)
    std::map<std::string, std::string> environment;  // UMBRANT_JOBS, UMBRANT_MODEL
    // SOURCE_DATE_EPOCH is test_source_date_epoch unless the environment
    // above sets it, so that two runs make the same calendar; true leaves
    // it unset, and the calendar is stamped with the clock.
    bool stamp_from_clock = false;
    bool stderr_on_terminal = false;              // standard error a pseudo-terminal
    const char* standard_output_device = nullptr;  // e.g. "/dev/full" instead of a file
    rlim_t file_size_limit_bytes = RLIM_INFINITY;  // RLIMIT_FSIZE, SIGXFSZ ignored
    bool close_standard_output = false;           // descriptor 1 closed at the start
    // Standard output a pipe made non-blocking (as a parent may leave it),
    // read only after a pause: the program finds it full.
    bool standard_output_nonblocking_pipe = false;
    rlim_t address_space_limit_bytes = RLIM_INFINITY;  // RLIMIT_AS, as `ulimit -v`
    rlim_t process_limit = RLIM_INFINITY;  // RLIMIT_NPROC, as `ulimit -u` (counts for nobody)
    rlim_t stack_limit_bytes = RLIM_INFINITY;  // RLIMIT_STACK: also each thread's stack
    bool as_nobody = false;  // user and group 65534; the caller must be root
    // With as_nobody: work() is given to nobody; false leaves it root's,
    // open to others for reading and entering only.
    bool folder_writable_by_nobody = true;
    // A command the program runs under (such as strace and its options),
    // given the program's path and arguments after its own.
    std::vector<std::string> wrapper;
    // Called about every millisecond while the program runs, with the
    // process id of what was started (the wrapper, if any).
    std::function<void(pid_t)> watch;
};

inline Launch with_input(std::string input) {
    Launch launch;
    launch.input = std::move(input);
    return launch;
}
inline Launch with_environment(const std::string& name, const std::string& value) {
    Launch launch;
    launch.environment[name] = value;
    return launch;
}
inline Launch with_stderr_on_terminal() {
    Launch launch;
    launch.stderr_on_terminal = true;
    return launch;
}
inline Launch with_standard_output_device(const char* device) {
    Launch launch;
    launch.standard_output_device = device;
    return launch;
}
inline Launch with_file_size_limit(rlim_t bytes) {
    Launch launch;
    launch.file_size_limit_bytes = bytes;
    return launch;
}

struct Result {
    int status;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
    int signal = 0;  // the signal that ended it; 0 when it exited
};

// A temporary folder: work() is the program's working folder, the captured
// streams lie beside it, so that work() holds only what the program writes.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/umbrant-options-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directory(work());
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::filesystem::path work() const { return root_ / "work"; }

    // The names in work().
    std::set<std::string> listing() const;

    Result run(const std::vector<std::string>& arguments, const Launch& launch = {}) const {
        const std::string work_path = work().string();
        const std::string input_path = (root_ / "stdin").string();
        const std::string out_path = (root_ / "stdout").string();
        const std::string err_path = (root_ / "stderr").string();
        write_file(input_path, launch.input);
        std::filesystem::remove(out_path);
        std::filesystem::remove(err_path);

        // Another user needs a copy of the program it may reach, and a
        // folder it may write.
        std::string binary = UMBRANT_BINARY;
        if (launch.as_nobody) {
            binary = program_copy_for_another_user(root_);
            const bool given = !launch.folder_writable_by_nobody ||
                               chown(work_path.c_str(), 65534, 65534) == 0;
            if (!given || chmod(work_path.c_str(), 0755) != 0) return {-1, "", "chown failed"};
        }
        std::vector<std::string> argument_text = launch.wrapper;
        if (!launch.wrapper.empty()) argument_text.push_back(binary);
        if (launch.wrapper.empty()) argument_text.push_back("umbrant");
        argument_text.insert(argument_text.end(), arguments.begin(), arguments.end());
        const std::string executable = launch.wrapper.empty() ? binary : launch.wrapper.front();
        std::vector<char*> argv;
        for (std::string& a : argument_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment_text{"PATH=/usr/bin:/bin", "LC_ALL=C"};
        // A sanitized build keeps its settings, unless the test sets them.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (launch.environment.count(name) != 0) continue;
            if (const char* value = std::getenv(name)) {
                environment_text.push_back(std::string(name) + "=" + value);
            }
        }
        if (!launch.stamp_from_clock && launch.environment.count("SOURCE_DATE_EPOCH") == 0) {
            environment_text.push_back(std::string("SOURCE_DATE_EPOCH=") +
                                       test_source_date_epoch);
        }
        for (const auto& [name, value] : launch.environment) {
            // A library put before the C library must be one the other
            // user may read, as the program must.
            if (launch.as_nobody && name == "LD_PRELOAD") {
                environment_text.push_back(
                    name + "=" + file_copy_for_another_user(root_, value, "preloaded.so"));
                continue;
            }
            environment_text.push_back(name + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& e : environment_text) envp.push_back(e.data());
        envp.push_back(nullptr);

        int out_pipe[2] = {-1, -1};
        if (launch.standard_output_nonblocking_pipe &&
            (pipe2(out_pipe, O_CLOEXEC) != 0 ||
             fcntl(out_pipe[1], F_SETFL, fcntl(out_pipe[1], F_GETFL) | O_NONBLOCK) != 0)) {
            return {-1, "", "pipe failed"};
        }
        int terminal = -1;
        int terminal_side = -1;
        if (launch.stderr_on_terminal && openpty(&terminal, &terminal_side, nullptr, nullptr,
                                                 nullptr) != 0) {
            return {-1, "", "openpty failed"};
        }
        const pid_t child = fork();
        if (child == 0) {
            // Only async-signal-safe calls between fork and exec.
            if (chdir(work_path.c_str()) != 0) _exit(126);
            const int in = open(
                launch.input_path.empty() ? input_path.c_str() : launch.input_path.c_str(),
                O_RDONLY);
            const int out = launch.standard_output_nonblocking_pipe ? out_pipe[1]
                            : launch.standard_output_device != nullptr
                                ? open(launch.standard_output_device, O_WRONLY)
                                : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = launch.stderr_on_terminal
                                ? terminal_side
                                : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0) _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            if (launch.stderr_on_terminal) close(terminal);
            if (launch.close_standard_output) close(1);
            // The limits are set as the user who runs: a process limit set
            // before the change of user would fail the exec itself.
            if (launch.as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
            const auto limit_to = [](int resource, rlim_t value) {
                const rlimit limit{value, value};
                if (value != RLIM_INFINITY) setrlimit(resource, &limit);
            };
            limit_to(RLIMIT_AS, launch.address_space_limit_bytes);
            limit_to(RLIMIT_NPROC, launch.process_limit);
            limit_to(RLIMIT_STACK, launch.stack_limit_bytes);
            if (launch.file_size_limit_bytes != RLIM_INFINITY) {
                const rlimit limit{launch.file_size_limit_bytes, launch.file_size_limit_bytes};
                setrlimit(RLIMIT_FSIZE, &limit);
                // Ignored, the signal leaves the write to fail with EFBIG.
                signal(SIGXFSZ, SIG_IGN);
            }
            execve(executable.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        std::string piped;
        if (launch.standard_output_nonblocking_pipe) {
            close(out_pipe[1]);
            usleep(300000);  // long enough for the program to fill the pipe
            char buffer[4096];
            for (ssize_t got; (got = read(out_pipe[0], buffer, sizeof buffer)) > 0;) {
                piped.append(buffer, static_cast<std::size_t>(got));
            }
            close(out_pipe[0]);
        }
        std::string terminal_text;
        if (launch.stderr_on_terminal) {
            close(terminal_side);
            // The terminal's text, read as it comes until the program's side
            // is closed (EIO), so that the program never waits on a full buffer.
            char buffer[4096];
            while (true) {
                const ssize_t got = read(terminal, buffer, sizeof buffer);
                if (got <= 0) break;
                terminal_text.append(buffer, static_cast<std::size_t>(got));
            }
            close(terminal);
        }
        int raw = 0;
        if (launch.watch) {
            while (waitpid(child, &raw, WNOHANG) == 0) {
                launch.watch(child);
                usleep(1000);
            }
        } else {
            waitpid(child, &raw, 0);
        }
        const bool out_in_file = launch.standard_output_device == nullptr &&
                                 !launch.standard_output_nonblocking_pipe &&
                                 !launch.close_standard_output;
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
                launch.standard_output_nonblocking_pipe ? piped
                : out_in_file                          ? read_file(out_path)
                                                       : std::string(),
                launch.stderr_on_terminal ? terminal_text : read_file(err_path),
                WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
    }

private:
    std::filesystem::path root_;
};

inline std::set<std::string> Scratch::listing() const { return option_program::listing(work()); }

// The synopsis every command-line error ends with.
inline const std::string usage =
    "usage: umbrant --from YEAR [--to YEAR] --lat LAT --lon LON [--min-phase P] "
    "[--format table|report|csv|json|svg|ics] [-o FILE] [--tz ZONE | --utc-offset "
    "+-HH:MM] [--type TYPES] [--name TEXT] [-j N] [-q] [--model modern|traditional] "
    "[--elevation METRES]\n";

// The canon with these options, written to standard output; the test fails
// (and the text is empty) unless the run succeeds with nothing on stderr.
inline std::string canon_text(const std::vector<std::string>& options,
                              const Launch& launch = {}) {
    Scratch folder;
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-o", "-"});
    const Result r = folder.run(arguments, launch);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? r.out : std::string();
}

}  // namespace option_program
