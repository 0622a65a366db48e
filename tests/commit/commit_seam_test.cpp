// The commit's paths and moments that a plain run never reaches, through
// the interposed library of commit_interpose.cpp: the named temporary file
// of a file system without O_TMPFILE, which must leave nothing behind
// whether the commit succeeds or fails; and a signal that arrives in the
// middle of a commit, slowed there, which must wait for its end and so
// leave the complete new report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "commit/commit_program.h"

namespace fs = std::filesystem;

namespace {

using namespace commit_program;

const std::map<std::string, std::string> no_tmpfile = {{"UMBRANT_TEST_NO_TMPFILE", "1"}};

ino_t inode_of(const fs::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(NamedTemporaryFile, ANewReportTakesItsPlaceAndLeavesNothingBehind) {
    const std::string complete = canon_text(one_century);
    struct Case {
        const char* what;
        bool earlier;  // a report there before, of mode 0640
        bool long_name;  // a name of NAME_MAX bytes: the temporary name is cut
    };
    const Case cases[] = {
        {"a new name", false, false},
        {"over an earlier report", true, false},
        {"over an earlier report of NAME_MAX bytes", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch folder;
        const std::string name = c.long_name ? std::string(NAME_MAX, 'n') : "canon.txt";
        const fs::path report = folder.work() / name;
        ino_t earlier = 0;
        if (c.earlier) {
            write_file(report, earlier_report);
            ASSERT_EQ(chmod(report.c_str(), 0640), 0);
            earlier = inode_of(report);
        }
        const Result r = folder.run(joined(one_century, {"-o", name}), interposed(no_tmpfile));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(read_file(report) == complete);
        EXPECT_EQ(folder.listing(), std::set<std::string>{name});
        // Created private, the file ends with the earlier report's mode or
        // a plain creation's.
        EXPECT_EQ(mode_of(report), c.earlier ? 0640 : 0666 & ~current_umask());
        if (c.earlier) {
            EXPECT_NE(inode_of(report), earlier) << "not replaced";
        }
    }
}

TEST(NamedTemporaryFile, AFailedCommitLeavesTheEarlierReportAndNothingElse) {
    struct Case {
        const char* what;
        Launch launch;
        const char* reason;
    };
    Case cases[2] = {{"a write beyond the file size limit", interposed(no_tmpfile),
                      "File too large"},
                     {"a sync that fails", interposed(no_tmpfile), "Input/output error"}};
    cases[0].launch.file_size_limit_bytes = 4096;
    cases[1].launch.environment["UMBRANT_TEST_FSYNC_ERROR"] = "1";
    for (const bool named : {true, false}) {
        for (Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named" : ", unnamed"));
            Scratch folder;
            write_file(folder.work() / "canon.txt", earlier_report);
            Launch launch = c.launch;
            if (!named) launch.environment.erase("UMBRANT_TEST_NO_TMPFILE");
            const Result r = folder.run(joined(thousand_years, {"-o", "canon.txt"}), launch);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, std::string("umbrant: cannot write canon.txt: ") + c.reason + "\n");
            EXPECT_EQ(read_file(folder.work() / "canon.txt"), earlier_report);
            EXPECT_EQ(folder.listing(), std::set<std::string>{"canon.txt"});
        }
    }
}

// The signals that end a run and can be held.
constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1};

// The commit held up at `call` (through the interposed library, which
// marks the moment and waits for the test), and each ending signal sent
// then: the run ends by the signal, with the complete new report in place
// and nothing else in the folder.
void expect_signals_to_wait_for_the_commit(const char* call,
                                           std::map<std::string, std::string> settings,
                                           bool hard_linked) {
    const std::string complete = canon_text(one_century);
    for (const int signal_number : ending_signals) {
        SCOPED_TRACE(strsignal(signal_number));
        Scratch folder;
        write_file(folder.work() / "canon.txt", earlier_report);
        std::set<std::string> names = {"canon.txt"};
        if (hard_linked) {
            fs::create_hard_link(folder.work() / "canon.txt", folder.work() / "copy.txt");
            names.insert("copy.txt");
        }
        // The commit waits at the mark until the signal has been sent.
        const fs::path mark = folder.work().parent_path() / "slowed";
        const fs::path sent_mark = folder.work().parent_path() / "sent";
        settings["UMBRANT_TEST_SLOW_CALL"] = call;
        settings["UMBRANT_TEST_SLOW_MARK"] = mark.string();
        settings["UMBRANT_TEST_SLOW_UNTIL"] = sent_mark.string();
        settings["UMBRANT_TEST_SLOW_MS"] = "20000";
        Launch launch = interposed(settings);
        bool sent = false;
        launch.watch = [&](pid_t pid) {
            if (sent || !fs::exists(mark)) return;
            sent = true;
            kill(pid, signal_number);
            write_file(sent_mark, "");
        };
        const Result r = folder.run(joined(one_century, {"-o", "canon.txt"}), launch);
        EXPECT_TRUE(sent) << "the commit was never slowed";
        EXPECT_EQ(r.signal, signal_number) << r.err;
        for (const std::string& name : names) {
            EXPECT_TRUE(read_file(folder.work() / name) == complete)
                << name << " holds " << read_file(folder.work() / name).size() << " bytes";
        }
        EXPECT_EQ(folder.listing(), names);
    }
}

TEST(CommitSignals, ASignalDuringTheSyncOfAnUnnamedNewFileWaitsForTheRename) {
    expect_signals_to_wait_for_the_commit("fsync", {}, false);
}

TEST(CommitSignals, ASignalDuringTheSyncOfANamedNewFileWaitsForTheRename) {
    expect_signals_to_wait_for_the_commit("fsync", no_tmpfile, false);
}

TEST(CommitSignals, ASignalBeforeAnInPlaceWriteWaitsForTheWholeReport) {
    expect_signals_to_wait_for_the_commit("write", {}, true);
}

}  // namespace
