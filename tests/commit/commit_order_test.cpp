// The order of a commit's system calls, as strace sees them: the new file
// written and synced before it takes the report's name, the folder synced
// after the rename, an earlier report written over only once its room is
// reserved, and the signals held from the new file's creation (or the first
// byte changed) to the rename (or the sync). Skipped where strace is
// missing or may not trace.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commit/commit_program.h"

namespace fs = std::filesystem;

namespace {

using namespace commit_program;

constexpr const char* strace_program = "/usr/bin/strace";

// The path that strace -y shows for a call's first argument, a descriptor:
// "fsync(3</a/b>)" gives "/a/b"; empty when the first argument is none.
std::string first_descriptor_path(const std::string& line) {
    std::size_t at = line.find('(');
    if (at == std::string::npos) return "";
    ++at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at >= line.size() || line[at] != '<') return "";
    const std::size_t end = line.find('>', at);
    if (end == std::string::npos) return "";
    std::string path = line.substr(at + 1, end - at - 1);
    // An unnamed file shows as "/folder/#inode (deleted)".
    const std::size_t deleted = path.find(" (deleted)");
    return deleted == std::string::npos ? path : path.substr(0, deleted);
}

// The steps of a commit, one word each, in the order of the traced calls
// that make them; repeated writes count once. Only calls on the working
// folder and the files in it count (strace -y shows each descriptor's
// path), and those that hold and release the signals.
std::vector<std::string> commit_steps(const std::string& trace, const std::string& folder) {
    std::vector<std::string> steps;
    bool held = false;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::string call = line.substr(0, line.find('('));
        const std::string path = first_descriptor_path(line);
        const bool on_file = path.rfind(folder + "/", 0) == 0;
        std::string step;
        if (call == "rt_sigprocmask") {
            // The commit's own mask keeps the program's faults unblocked;
            // a thread's start blocks everything (~[]).
            if (line.find("SIG_BLOCK, ~[") != std::string::npos &&
                line.find("SEGV") != std::string::npos) {
                step = "hold signals";
                held = true;
            } else if (held && line.find("SIG_SETMASK") != std::string::npos) {
                step = "release signals";
                held = false;
            }
        } else if (call == "openat" && line.find("O_TMPFILE") != std::string::npos) {
            step = "create unnamed file";
        } else if (call == "openat" && line.find("O_EXCL") != std::string::npos) {
            step = "create named file";
        } else if ((call == "write" || call == "pwrite64") && on_file) {
            step = "write";
        } else if (call == "fallocate" && on_file) {
            step = "reserve";
        } else if (call == "ftruncate" && on_file) {
            step = line.find(", 0)") != std::string::npos ? "empty" : "cut to length";
        } else if ((call == "fsync" || call == "fdatasync") && on_file) {
            step = "sync file";
        } else if ((call == "fsync" || call == "fdatasync") && path == folder) {
            step = "sync folder";
        } else if (call == "linkat" || call == "link") {
            step = "name file";
        } else if (call == "rename" || call == "renameat" || call == "renameat2") {
            step = "rename";
        } else if (call == "unlink" || call == "unlinkat") {
            step = "remove";
        }
        if (!step.empty() && (steps.empty() || steps.back() != step || step != "write")) {
            steps.push_back(step);
        }
    }
    return steps;
}

std::string joined_steps(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps) text += (text.empty() ? "" : ", ") + step;
    return text;
}

TEST(CommitOrder, TheSystemCallsOfEachCommitComeInTheirOrder) {
    if (access(strace_program, X_OK) != 0) {
        GTEST_SKIP() << "needs strace (Debian package strace; scripts/ensure-tools.sh)";
    }
    struct Case {
        const char* what;
        bool no_tmpfile;  // through the interposed library
        bool hard_linked;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"an unnamed new file, renamed over the report", false, false,
         {"hold signals", "create unnamed file", "write", "sync file", "name file", "rename",
          "release signals", "sync folder"}},
        {"a named new file (no O_TMPFILE), renamed over the report", true, false,
         {"hold signals", "create named file", "write", "sync file", "rename",
          "release signals", "sync folder"}},
        {"in place: a hard-linked report", false, true,
         {"reserve", "hold signals", "write", "cut to length", "sync file", "release signals"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch folder;
        write_file(folder.work() / "canon.txt", earlier_report);
        if (c.hard_linked) fs::create_hard_link(folder.work() / "canon.txt", folder.work() / "copy");
        const fs::path trace = folder.work().parent_path() / "trace";
        Launch launch = c.no_tmpfile ? interposed({{"UMBRANT_TEST_NO_TMPFILE", "1"}}) : Launch{};
        // The interposed library and a sanitizer's settings go to the
        // program alone; LeakSanitizer cannot run under a tracer.
        std::vector<std::string> wrapper = {strace_program, "-y", "-qq", "-o", trace.string()};
        for (const auto& [name, value] : launch.environment) {
            if (name == "ASAN_OPTIONS") continue;
            wrapper.insert(wrapper.end(), {"-E", name + "=" + value});
        }
        launch.environment.clear();
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        launch.environment["ASAN_OPTIONS"] =
            std::string(sanitizer != nullptr ? sanitizer : "") +
            ":detect_leaks=0:verify_asan_link_order=0";
        launch.wrapper = wrapper;
        const Result r = folder.run(joined(one_century, {"-o", "canon.txt"}), launch);
        if (r.status != 0 && r.err.find("PTRACE") != std::string::npos) {
            GTEST_SKIP() << "strace may not trace here: " << r.err;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(read_file(folder.work() / "canon.txt") == canon_text(one_century));
        EXPECT_EQ(joined_steps(commit_steps(read_file(trace), folder.work().string())),
                  joined_steps(c.steps));
    }
}

}  // namespace
