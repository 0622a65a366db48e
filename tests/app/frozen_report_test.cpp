// The frozen reports of tests/data through the built program's dialogue,
// with the lunations walked on 1, 2, 7 and all threads: every run must give
// the frozen report byte for byte, and the same console text.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DialogueRun {
    int status;
    std::string console;
    std::string report;
};

// Runs the dialogue in a fresh folder with `answers` on standard input and
// the environment variables `environment` ("NAME=value") added.
DialogueRun run_dialogue(const std::string& answers, const std::vector<std::string>& environment) {
    char pattern[] = "/tmp/umbrant-frozen-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    { std::ofstream(folder / "answers.txt", std::ios::binary) << answers; }
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int in = open("answers.txt", O_RDONLY);
        const int out = open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        unsetenv("UMBRANT_JOBS");
        unsetenv("UMBRANT_MODEL");
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        execl(UMBRANT_BINARY, UMBRANT_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    DialogueRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                    file_text(folder / "console.txt"), file_text(folder / "umbrant.txt")};
    std::filesystem::remove_all(folder);
    return run;
}

struct FrozenCase {
    const char* name;
    const char* answers;
    const char* model;   // UMBRANT_MODEL, or nullptr
    const char* report;  // in tests/data
};

// One site north of the polar circle, one in the south, one beside the date
// line, and the two sites of the modern model's reports (a modern range and
// an ancient one).
const FrozenCase frozen_cases[] = {
    {"Munich", "1990\n2030\n48.14\n-11.58\n0\n", nullptr, "munich_1990_2030.txt"},
    {"Babylon", "-700\n-500\n32.54\n-44.42\n0.5\n", nullptr, "babylon_-700_-500.txt"},
    {"Longyearbyen", "1900\n2100\n78.22\n-15.65\n0\n", nullptr, "longyearbyen_1900_2100.txt"},
    {"Sydney", "1900\n2100\n-33.87\n-151.21\n0\n", nullptr, "sydney_1900_2100.txt"},
    {"DateLine", "1900\n2100\n65.0\n179.99\n0\n", nullptr, "dateline_1900_2100.txt"},
    {"ModernMunich", "1990\n2030\n48.14\n-11.58\n0\n", "modern", "modern_munich_1990_2030.txt"},
    {"ModernBabylon", "-700\n-500\n32.54\n-44.42\n0.5\n", "modern",
     "modern_babylon_-700_-500.txt"},
};

TEST(FrozenReports, EveryThreadCountGivesTheFrozenReportAndTheSameConsole) {
    for (const FrozenCase& c : frozen_cases) {
        SCOPED_TRACE(c.name);
        const std::string frozen =
            file_text(std::filesystem::path(UMBRANT_TEST_DATA) / c.report);
        ASSERT_FALSE(frozen.empty());
        std::string first_console;
        for (const char* jobs : {"", "1", "2", "7"}) {
            SCOPED_TRACE(std::string("UMBRANT_JOBS=") + jobs);
            std::vector<std::string> environment;
            if (*jobs != '\0') environment.push_back(std::string("UMBRANT_JOBS=") + jobs);
            if (c.model != nullptr) environment.push_back(std::string("UMBRANT_MODEL=") + c.model);
            const DialogueRun run = run_dialogue(c.answers, environment);
            ASSERT_EQ(run.status, 0);
            EXPECT_EQ(run.report, frozen);
            EXPECT_NE(run.console.find(" Done.\n"), std::string::npos);
            if (first_console.empty()) first_console = run.console;
            EXPECT_EQ(run.console, first_console);
        }
    }
}

TEST(FrozenReports, AnInvalidThreadCountOrModelStopsBeforeTheDialogue) {
    for (const char* variable : {"UMBRANT_JOBS=0", "UMBRANT_JOBS=abc", "UMBRANT_JOBS=-3",
                                 "UMBRANT_JOBS=", "UMBRANT_MODEL=new"}) {
        SCOPED_TRACE(variable);
        const DialogueRun run = run_dialogue("2000\n2000\n0\n0\n0\n", {variable});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.report, "");
    }
}

}  // namespace
