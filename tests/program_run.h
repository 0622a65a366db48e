// Runs the built program in a scratch folder of its own, with its answers on
// standard input, optionally under a fault of its surroundings.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>

inline std::string read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How the program is started.
struct Launch {
    bool close_standard_output = false;  // started with file descriptor 1 closed
    rlim_t file_size_limit_bytes = RLIM_INFINITY;  // RLIMIT_FSIZE, SIGXFSZ ignored
    bool as_nobody = false;  // as user and group 65534 (the caller must be root)
    bool terminate_while_writing = false;  // SIGTERM once a report file is being written
};

struct ProgramRun {
    int status;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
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

    ProgramRun run(const std::string& input, Launch launch = {}) const {
        const std::string work_path = work().string();
        const std::string input_path = (root_ / "stdin").string();
        const std::string out_path = (root_ / "stdout").string();
        const std::string err_path = (root_ / "stderr").string();
        std::ofstream(input_path, std::ios::binary) << input;
        std::filesystem::remove(out_path);
        // Another user needs a copy of the program it may reach, in a folder
        // it may enter.
        std::string binary = UMBRANT_BINARY;
        if (launch.as_nobody) {
            binary = (root_ / "umbrant").string();
            std::filesystem::copy_file(UMBRANT_BINARY, binary,
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::permissions(root_, std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
        }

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
                const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (out < 0) _exit(126);
                dup2(out, 1);
                close(out);
            }
            if (launch.file_size_limit_bytes != RLIM_INFINITY) {
                const rlimit limit{launch.file_size_limit_bytes, launch.file_size_limit_bytes};
                setrlimit(RLIMIT_FSIZE, &limit);
                // Ignored, the signal leaves the write to fail with EFBIG.
                signal(SIGXFSZ, SIG_IGN);
            }
            if (launch.as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
            execl(binary.c_str(), "umbrant", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (launch.terminate_while_writing) terminate_once_writing(child);
        int raw = 0;
        waitpid(child, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_whole_file(out_path),
                read_whole_file(err_path)};
    }

private:
    // Sends SIGTERM to the program as soon as a file other than the report
    // appears in its folder (the report being written), or after 10 s.
    void terminate_once_writing(pid_t child) const {
        using namespace std::chrono_literals;
        for (int waited_ms = 0; waited_ms < 10000; ++waited_ms) {
            for (const auto& entry : std::filesystem::directory_iterator(work())) {
                if (entry.path().filename() != "umbrant.txt") {
                    kill(child, SIGTERM);
                    return;
                }
            }
            std::this_thread::sleep_for(1ms);
        }
        kill(child, SIGTERM);
    }

    std::filesystem::path root_;
};
