// Faults at the edges of the run that tests/app/program_test.cpp leaves
// out: writes that fail, signals at any moment of the run, runs at once in
// one folder, full and shared folders, endless input. Whatever happens, an
// earlier report stays as it was, byte for byte, or is replaced by a whole
// new one, and nothing else is left in the folder. Where permissions matter
// the program runs as user nobody; those tests need root and are skipped
// without it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "program_run.h"
#include "small_file_system.h"

namespace fs = std::filesystem;

namespace {

const std::string banner =
    "Local circumstances of solar eclipses.\nBased on J.Meeus formulae.\nv 1.1.\n\n";

// Eclipses of 1000 to 1999 on the equator: a report of some 38 kB, many
// buffers' worth.
const std::string thousand_years = "1000\n1999\n0\n0\n0\n";
// The whole range on one thread: a canon of about a third of a second,
// long enough for a signal sent once it has started to arrive during it
// (on all threads it takes some 40 ms).
const std::string all_years = "-1000\n4000\n0\n0\n0\n";
constexpr int one_thread = 1;
// A short canon for tests that run the program many times.
const std::string one_century = "1900\n1999\n0\n0\n0\n";

const std::string earlier_report = "an earlier canon\n";

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> names(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

// Names in the folder left by a commit: the report's name and a suffix.
std::set<std::string> stray_files(const fs::path& folder) {
    std::set<std::string> stray;
    for (const std::string& name : entries_of(folder)) {
        if (name.rfind("umbrant.txt.", 0) == 0) stray.insert(name);
    }
    return stray;
}

// A folder another user may enter and read but not write: root's, 0755.
void make_folder_closed_to_others(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
}

// A world-writable folder with the sticky bit, like /tmp.
void make_folder_shared(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
}

constexpr fs::perms everyone_read_write =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

ino_t inode_of(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(RunFault, AFileSizeLimitFailsTheRunWithFileTooLargeAndKeepsTheEarlierReport) {
    ScratchFolder folder;
    ASSERT_EQ(folder.run(thousand_years).status, 0);
    const std::string complete_report = read_whole_file(folder.report());
    const std::size_t full_size = complete_report.size();
    ASSERT_GT(full_size, 16384u);

    struct Case {
        const char* name;
        std::size_t limit_bytes;  // largest file the program may write
    };
    const Case cases[] = {
        // As `ulimit -f 4`: the header fits, the rows do not.
        {"InTheMiddle", 4096},
        // All but the last byte fits: the last write is the one that fails.
        {"AtTheLastByte", full_size - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(folder.report(), earlier_report);
        // SIGXFSZ at its default, as a shell's ulimit leaves it: the program
        // must not die of it.
        Launch launch;
        launch.file_size_limit_bytes = c.limit_bytes;
        const ProgramRun run = folder.run(thousand_years, launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.err, "umbrant: cannot write umbrant.txt: File too large\n");
        // The run had started, and it never claims to have finished.
        EXPECT_NE(run.out.find("Calculating canon..."), std::string::npos);
        EXPECT_EQ(run.out.find("Done."), std::string::npos);
        EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
        EXPECT_EQ(entries_of(folder.work()), names({"umbrant.txt"}));
    }
    // The limit is the file's: a report that fits is written.
    Launch launch;
    launch.file_size_limit_bytes = full_size;
    EXPECT_EQ(folder.run(thousand_years, launch).status, 0);
    EXPECT_EQ(read_whole_file(folder.report()), complete_report);
}

TEST(RunFault, AClosedStandardOutputNeverWritesIntoTheReport) {
    ScratchFolder folder;
    ASSERT_EQ(folder.run(thousand_years).status, 0);
    const std::string expected = read_whole_file(folder.report());

    // With descriptor 1 closed, the report could be opened on it, and the
    // console's stream would then write the progress display into it.
    Launch launch;
    launch.close_standard_output = true;
    folder.run(thousand_years, launch);
    const std::string report = read_whole_file(folder.report());
    EXPECT_EQ(report.find('\b'), std::string::npos);
    EXPECT_EQ(report.find("Calculating canon"), std::string::npos);
    EXPECT_TRUE(report == expected) << "the report differs from that of a run with an open "
                                       "standard output";
}

// The signals that end a run, SIGKILL among them.
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE,
                                  SIGQUIT, SIGUSR1, SIGALRM, SIGKILL};

// Each ending signal, sent during the canon of a run whose report is set up
// by `prepare` (which may add names to `expected_names` and change the
// launch): the run ends by the signal, and the folder is as it was.
template <typename Prepare>
void expect_interrupted_runs_to_change_nothing(Prepare prepare) {
    for (const int signal_number : ending_signals) {
        SCOPED_TRACE(strsignal(signal_number));
        ScratchFolder folder;
        write_file(folder.report(), earlier_report);
        std::set<std::string> expected_names = names({"umbrant.txt"});
        Launch launch;
        prepare(folder, expected_names, launch);
        bool during_the_canon = false;
        launch.watch = signal_once_calculating(signal_number, &during_the_canon);
        launch.jobs = one_thread;
        const ProgramRun run = folder.run(all_years, launch);
        EXPECT_TRUE(during_the_canon) << "the canon ended before the signal was sent";
        EXPECT_EQ(run.signal, signal_number);
        EXPECT_EQ(entries_of(folder.work()), expected_names);
        for (const std::string& name : expected_names) {
            EXPECT_EQ(read_whole_file(folder.work() / name), earlier_report) << name;
        }
    }
}

TEST(RunFault, AnInterruptedRunLeavesTheEarlierReportAsItWas) {
    expect_interrupted_runs_to_change_nothing(
        [](ScratchFolder&, std::set<std::string>&, Launch&) {});
}

TEST(RunFault, AnInterruptedRunLeavesBothNamesOfAHardLinkedReportAsTheyWere) {
    expect_interrupted_runs_to_change_nothing(
        [](ScratchFolder& folder, std::set<std::string>& expected_names, Launch&) {
            fs::create_hard_link(folder.report(), folder.work() / "copy.txt");
            expected_names.insert("copy.txt");
        });
}

// There the report is written in place, at the end.
TEST(RunFault, AnInterruptedRunLeavesAReportInAFolderClosedToTheUserAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    expect_interrupted_runs_to_change_nothing(
        [](ScratchFolder& folder, std::set<std::string>&, Launch& launch) {
            fs::permissions(folder.report(), everyone_read_write);
            make_folder_closed_to_others(folder.work());
            launch.as_nobody = true;
        });
}

// A signal sent at any moment, from the start of the program to after its
// end: the folder then holds either the earlier report or the whole new
// one, and nothing else. A signal during the commit waits for its end.
TEST(RunFault, ASignalAtAnyMomentLeavesOneWholeReportAndNothingElse) {
    using Clock = std::chrono::steady_clock;
    ScratchFolder folder;
    const Clock::time_point before = Clock::now();
    ASSERT_EQ(folder.run(one_century).status, 0);
    const Clock::duration one_run = Clock::now() - before;
    const std::string new_report = read_whole_file(folder.report());

    constexpr int moments = 40;
    int interrupted = 0;
    for (int moment = 0; moment < moments; ++moment) {
        SCOPED_TRACE(moment);
        write_file(folder.report(), earlier_report);
        const Clock::duration delay = one_run * 3 / 2 * moment / moments;
        const Clock::time_point start = Clock::now();
        auto sent = std::make_shared<bool>(false);
        Launch launch;
        launch.watch = [=](pid_t pid, const std::string&) {
            if (*sent || Clock::now() - start < delay) return;
            *sent = true;
            kill(pid, SIGTERM);
        };
        const ProgramRun run = folder.run(one_century, launch);
        const std::string report = read_whole_file(folder.report());
        if (run.status == 0) {
            EXPECT_EQ(report, new_report);
            EXPECT_NE(run.out.find(" Done.\n"), std::string::npos);
        } else {
            EXPECT_EQ(run.signal, SIGTERM);
            EXPECT_TRUE(report == earlier_report || report == new_report)
                << "a report of " << report.size() << " bytes";
            ++interrupted;
        }
        EXPECT_EQ(entries_of(folder.work()), names({"umbrant.txt"}));
    }
    std::cout << interrupted << " of " << moments << " runs ended by the signal\n";
}

// A signal the program was started with ignored stays ignored (nohup, a
// parent that ignores SIGPIPE, a background job's SIGINT).
TEST(RunFault, ASignalIgnoredAtTheStartStaysIgnored) {
    ScratchFolder folder;
    Launch alone;
    alone.jobs = one_thread;
    ASSERT_EQ(folder.run(all_years, alone).status, 0);
    const std::string complete_report = read_whole_file(folder.report());
    for (const int signal_number : {SIGHUP, SIGPIPE, SIGINT}) {
        SCOPED_TRACE(strsignal(signal_number));
        write_file(folder.report(), earlier_report);
        Launch launch;
        launch.ignored_signals = {signal_number};
        launch.jobs = one_thread;
        bool during_the_canon = false;
        launch.watch = signal_once_calculating(signal_number, &during_the_canon);
        const ProgramRun run = folder.run(all_years, launch);
        EXPECT_TRUE(during_the_canon) << "the canon ended before the signal was sent";
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(" Done.\n"), std::string::npos);
        EXPECT_EQ(read_whole_file(folder.report()), complete_report);
    }
}

// Three runs for three sites at once in one folder: each succeeds, and the
// folder ends with one whole report of one of them.
TEST(RunFault, ThreeRunsAtOnceEndWithOneWholeReport) {
    const std::string sites[] = {"1900\n1999\n0\n0\n0\n", "1900\n1999\n45\n-10\n0\n",
                                 "1900\n1999\n-30\n100\n0\n"};
    ScratchFolder folder;
    std::set<std::string> complete_reports;
    for (const std::string& site : sites) {
        ASSERT_EQ(folder.run(site).status, 0);
        complete_reports.insert(read_whole_file(folder.report()));
    }
    ASSERT_EQ(complete_reports.size(), 3u);

    for (const bool hard_linked : {false, true}) {
        SCOPED_TRACE(hard_linked ? "a hard-linked report" : "a report");
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            fs::remove(folder.work() / "copy.txt");
            write_file(folder.report(), earlier_report);
            std::set<std::string> expected_names = names({"umbrant.txt"});
            if (hard_linked) {
                fs::create_hard_link(folder.report(), folder.work() / "copy.txt");
                expected_names.insert("copy.txt");
            }
            std::vector<StartedProgram> programs;
            for (const std::string& site : sites) programs.push_back(folder.start(site));
            for (StartedProgram& program : programs) {
                const ProgramRun run = folder.finish(program);
                EXPECT_EQ(run.status, 0) << run.err;
            }
            const std::string report = read_whole_file(folder.report());
            EXPECT_EQ(complete_reports.count(report), 1u)
                << "a report of " << report.size() << " bytes that is none of the three";
            if (hard_linked) {
                EXPECT_EQ(read_whole_file(folder.work() / "copy.txt"), report);
                EXPECT_EQ(fs::hard_link_count(folder.report()), 2u);
            }
            EXPECT_EQ(entries_of(folder.work()), expected_names);
        }
    }
}

TEST(RunFault, AFolderWithoutFreeInodesIsRefusedBeforeTheFirstQuestion) {
    ScratchFolder folder;
    const SmallFileSystem small(folder.work(), "size=1m,nr_inodes=16,mode=0755");
    if (!small.mounted()) GTEST_SKIP() << small.why_not();
    write_file(folder.report(), earlier_report);
    for (int i = 0;; ++i) {
        const int fd = open((folder.work() / ("filler." + std::to_string(i))).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC);
            break;
        }
        close(fd);
    }
    const ProgramRun run = folder.run(one_century);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: No space left on device\n");
    EXPECT_EQ(run.out, banner);
    EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
    EXPECT_EQ(stray_files(folder.work()), std::set<std::string>{});
}

TEST(RunFault, AFileSystemThatFillsUpDuringTheCommitKeepsTheEarlierReport) {
    ScratchFolder folder;
    const SmallFileSystem small(folder.work(), "size=64k,mode=0755");
    if (!small.mounted()) GTEST_SKIP() << small.why_not();
    write_file(folder.report(), earlier_report);
    // Fill the file system, then leave two pages free: less than the report.
    const fs::path filler = folder.work() / "filler";
    {
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }
    fs::resize_file(filler, fs::file_size(filler) - 8192);
    const ProgramRun run = folder.run(thousand_years);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "umbrant: cannot write umbrant.txt: No space left on device\n");
    EXPECT_NE(run.out.find("Calculating canon..."), std::string::npos);
    EXPECT_EQ(run.out.find("Done."), std::string::npos);
    EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
    EXPECT_EQ(entries_of(folder.work()), names({"umbrant.txt", "filler"}));
}

// In a world-writable sticky folder (such as /tmp) another user may put
// anything under the report's name; only what the user or the folder's
// owner put there is followed or opened, as the kernel's protected_symlinks
// and protected_regular would have it.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root to act as several users";
        make_folder_shared(folder_.work());
    }
    ScratchFolder folder_;
};

TEST_F(SharedFolder, AnotherUsersSymbolicLinkIsNotFollowed) {
    const fs::path victim = folder_.root() / "victim.txt";
    const fs::path nothing_yet = folder_.root() / "created.txt";
    write_file(victim, "a file of root's\n");
    for (const fs::path& target : {victim, nothing_yet}) {
        SCOPED_TRACE(target.filename().string());
        fs::remove(folder_.report());
        fs::create_symlink(target, folder_.report());
        ASSERT_EQ(lchown(folder_.report().c_str(), 65534, 65534), 0);
        const ProgramRun run = folder_.run(one_century);  // as root
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: Permission denied\n");
        EXPECT_EQ(run.out, banner);
        EXPECT_EQ(read_whole_file(victim), "a file of root's\n");
        EXPECT_FALSE(fs::exists(nothing_yet));
        EXPECT_TRUE(fs::is_symlink(folder_.report()));
        EXPECT_EQ(entries_of(folder_.work()), names({"umbrant.txt"}));
    }
}

TEST_F(SharedFolder, AnotherUsersNamedPipeIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(folder_.report().c_str(), 0666), 0);
    ASSERT_EQ(lchown(folder_.report().c_str(), 65534, 65534), 0);
    Launch launch;
    // A run that waits on the pipe is ended after 20 s, and fails.
    const auto start = std::chrono::steady_clock::now();
    launch.watch = [start](pid_t pid, const std::string&) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(pid, SIGKILL);
        }
    };
    const ProgramRun run = folder_.run(one_century, launch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: Not a regular file\n");
    EXPECT_EQ(run.out, banner);
    EXPECT_TRUE(fs::is_fifo(folder_.report()));
}

TEST_F(SharedFolder, AnotherUsersReportIsRefusedBeforeTheFirstQuestion) {
    struct Case {
        const char* name;
        uid_t report_owner;
        bool as_nobody;
    };
    const Case cases[] = {
        {"NobodysReportForRoot", 65534, false},
        {"AThirdUsersReportForNobody", 4242, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(folder_.report(), earlier_report);
        fs::permissions(folder_.report(), everyone_read_write);
        ASSERT_EQ(chown(folder_.report().c_str(), c.report_owner, c.report_owner), 0);
        Launch launch;
        launch.as_nobody = c.as_nobody;
        const ProgramRun run = folder_.run(one_century, launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: Permission denied\n");
        EXPECT_EQ(run.out, banner);
        EXPECT_EQ(read_whole_file(folder_.report()), earlier_report);
        EXPECT_EQ(entries_of(folder_.work()), names({"umbrant.txt"}));
    }
}

TEST_F(SharedFolder, TheUsersOwnAndTheFolderOwnersReportsAreWritten) {
    struct Case {
        const char* name;
        uid_t report_owner;
        bool replaced;  // a new file renamed over it; otherwise written in place
    };
    const Case cases[] = {
        {"NobodysOwnReportIsReplaced", 65534, true},
        // The sticky bit forbids nobody to rename over root's file.
        {"AWritableReportOfTheFolderOwnerIsWrittenInPlace", 0, false},
    };
    Launch launch;
    launch.as_nobody = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder_.report());
        write_file(folder_.report(), earlier_report);
        fs::permissions(folder_.report(), everyone_read_write);
        ASSERT_EQ(chown(folder_.report().c_str(), c.report_owner, c.report_owner), 0);
        const ino_t earlier = inode_of(folder_.report());
        const ProgramRun run = folder_.run(one_century, launch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_whole_file(folder_.report()).rfind(" LOCAL CIRCUMSTANCES", 0), 0u);
        EXPECT_EQ(inode_of(folder_.report()) != earlier, c.replaced);
        EXPECT_EQ(entries_of(folder_.work()), names({"umbrant.txt"}));
    }
}

// Whether the report may be replaced is decided as for a plain opening of
// the file for writing, whatever the folder allows; and before the first
// question.
TEST(RunFault, TheReportsOwnPermissionsDecideWhetherItIsReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    const std::string answers = "2000\n2000\n0\n0\n0\n";
    Launch launch;
    launch.as_nobody = true;
    {
        SCOPED_TRACE("a writable report in a folder the user may not write to");
        ScratchFolder folder;
        write_file(folder.report(), earlier_report);
        fs::permissions(folder.report(), everyone_read_write);
        make_folder_closed_to_others(folder.work());
        const ProgramRun run = folder.run(answers, launch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_whole_file(folder.report()).rfind(" LOCAL CIRCUMSTANCES", 0), 0u);
    }
    {
        SCOPED_TRACE("a read-only report in a folder the user may write to");
        ScratchFolder folder;
        write_file(folder.report(), earlier_report);
        fs::permissions(folder.report(), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder.work(), fs::perms::all);
        const ProgramRun run = folder.run(answers, launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: Permission denied\n");
        EXPECT_EQ(run.out, banner);
        EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
    }
}

// /dev/zero on standard input: one endless line of NUL bytes. The program
// reads on, but keeps at most a few kilobytes of the line: its peak memory
// after 256 MB of input stays under 64 MB.
TEST(RunFault, EndlessInputKeepsTheMemoryBounded) {
    constexpr long long enough_input = 256ll << 20;
    constexpr long long memory_limit_kb = 64 << 10;
    ScratchFolder folder;
    Launch launch;
    launch.input_path = "/dev/zero";
    long long input_read = 0;
    long long peak_kb = 0;
    const auto start = std::chrono::steady_clock::now();
    launch.watch = [&](pid_t pid, const std::string&) {
        const std::string proc = "/proc/" + std::to_string(pid);
        std::ifstream io(proc + "/io");
        for (std::string key; io >> key;) {
            if (key == "rchar:") io >> input_read;
        }
        std::ifstream status(proc + "/status");
        for (std::string key; status >> key;) {
            if (key == "VmHWM:") status >> peak_kb;
        }
        if (input_read >= enough_input || peak_kb > memory_limit_kb ||
            std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
        }
    };
    const ProgramRun run = folder.run("", launch);
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_GE(input_read, enough_input) << "the program read too slowly to tell";
    EXPECT_LT(peak_kb, memory_limit_kb) << "peak memory after " << input_read << " bytes";
    EXPECT_EQ(run.out, banner + "First year [-1000 - +4000]? ");
    EXPECT_EQ(entries_of(folder.work()), std::set<std::string>{});
}

}  // namespace
