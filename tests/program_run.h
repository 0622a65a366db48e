// Runs the built program in a scratch folder of its own, with its answers on
// standard input, optionally under a fault of its surroundings.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

    ProgramRun run(const std::string& input, Launch launch = {}) const {
        const std::string work_path = work().string();
        const std::string input_path = (root_ / "stdin").string();
        const std::string out_path = (root_ / "stdout").string();
        const std::string err_path = (root_ / "stderr").string();
        std::ofstream(input_path, std::ios::binary) << input;
        std::filesystem::remove(out_path);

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
            execl(UMBRANT_BINARY, "umbrant", static_cast<char*>(nullptr));
            _exit(127);
        }
        int raw = 0;
        waitpid(child, &raw, 0);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_whole_file(out_path),
                read_whole_file(err_path)};
    }

private:
    std::filesystem::path root_;
};
