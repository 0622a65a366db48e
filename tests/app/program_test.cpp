// The built program, run in a temporary folder with its answers on standard
// input, as a user runs it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "program_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and checks what a user would see: exit status, console
// text, error text and the report left in the working folder. Each test arranges the report's
// path, as an old file, directory, pipe or link, then feeds the answers and compares. The
// program's order of work shows in the expected output: banner, check that the report can be
// created, five questions, calculation, report. A refusal at the check therefore leaves the banner
// alone on the console. The fixture holds one scratch folder, so what one run leaves is there for
// the next run of the same test.
std::string read_file(const fs::path& path) { return read_whole_file(path); }

// The temporary stream closes at the end of the statement, so the text is in the file before a
// later run starts. Opening it this way empties an existing file first.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh working folder for each test; the captured streams lie beside it,
// so that the program's folder holds only what it writes.
class ProgramTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the folder is writable again by the time
    // folder_ goes. The error code overload keeps a failure here from throwing.
    void TearDown() override {
        // A test may have made the folder read-only.
        std::error_code ignored;
        fs::permissions(folder_.work(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    ProgramRun run(const std::string& input, Launch launch = {}) {
        return folder_.run(input, std::move(launch));
    }
    fs::path report() const { return folder_.report(); }
    fs::path work() const { return folder_.work(); }

    ScratchFolder folder_;
};

const std::string banner =
    "Local circumstances of solar eclipses.\nBased on J.Meeus formulae.\nv 1.1.\n\n";
// The questions follow one another without line breaks because the answers come from standard
// input and are not echoed.
const std::string prompts =
    "First year [-1000 - +4000]? "
    "Last year [-1000 - +4000]? "
    "Latitude of observer [-90.0 - +90.0, positive is NORTH]? "
    "Longitude of observer [-180.0 - +180.0, positive is WEST]? "
    "Phase no less than [0.0 - 1.0]? ";
// The text ends with the column titles, so equality with a whole report also proves that it has no
// eclipse rows. The longitude answer -12.25 appears as 12.25 E, since positive answers mean west.
const std::string header_2000 =
    " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n"
    "  for latitude  45.50 N, longitude  12.25 E.\n"
    "  All eclipses with phase >= 0.500.\n"
    "\n"
    "===Date==== Dw TM,UT MeeusN ET-UT Phase Sun_% Sra Lrad Dist HM AnM TB,UT PhaB HB "
    "AnB TE,UT PhaE HE AnE\n";

TEST_F(ProgramTest, PrintsTheExactTranscriptAndAReportWithoutRows) {
    const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n");
    EXPECT_EQ(r.status, 0);
    std::string progress;
    // Thirteen new moons are examined for 2000, and one step before them makes fourteen displays.
    // Each is a multiple of 1/14 cut, not rounded, to tenths: 1/14 is 7.14, shown as 7.1, and
    // 13/14 is 92.86, shown as 92.8.
    for (const char* shown : {"  0.0", "  7.1", " 14.2", " 21.4", " 28.5", " 35.7", " 42.8",
                              " 50.0", " 57.1", " 64.2", " 71.4", " 78.5", " 85.7", " 92.8"}) {
        progress += std::string("\b\b\b\b\b\b") + shown + "%";
    }
    // Every display first backs over the six characters before it. The closing " Done." is also
    // six characters, so it covers the last percentage exactly.
    EXPECT_EQ(r.out, banner + prompts + "Calculating canon...       " + progress +
                         "\b\b\b\b\b\b Done.\n");
    EXPECT_EQ(r.err, "");
    // No eclipse of 2000 reached half phase in northern Italy.
    EXPECT_EQ(read_file(report()), header_2000);
}

TEST_F(ProgramTest, ReplacesAnEarlierReportKeepingItsPermissions) {
    // The old text is longer than the new report, so a rewrite that failed to cut the file would
    // leave a tail of x's and break the comparison.
    write_file(report(), "an old report that is longer than the new one\n"
                         + std::string(4096, 'x'));
    fs::permissions(report(), fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read);
    ASSERT_EQ(run("2000\n2000\n45.5\n-12.25\n0.5\n").status, 0);
    EXPECT_EQ(read_file(report()), header_2000);
    EXPECT_EQ(fs::status(report()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing but the report is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(work()), fs::directory_iterator()), 1);
}

TEST_F(ProgramTest, ANewReportGetsThePermissionsOfAPlainCreation) {
    // The mask is inherited by the child process, so fixing it makes the expected mode independent
    // of the caller's shell: 0666 less 022 is 0644.
    const mode_t mask = umask(022);
    ASSERT_EQ(run("2000\n2000\n45.5\n-12.25\n0.5\n").status, 0);
    umask(mask);
    EXPECT_EQ(fs::status(report()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(ProgramTest, InputEndingAtAnyQuestionLeavesTheOldReportAlone) {
    // The inputs give none to four answers. The last has five lines, but 7 lies outside the phase
    // range 0.0 to 1.0, so the question is still open when the input ends.
    const char* truncated[] = {"", "2000\n", "2000\n2000\n", "2000\n2000\n45\n",
                               "2000\n2000\n45\n10\n", "2000\n2000\n45\n10\n7\n"};
    const std::string old_report = "an earlier canon\n";
    for (const char* input : truncated) {
        SCOPED_TRACE(input);
        write_file(report(), old_report);
        const ProgramRun r = run(input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "umbrant: standard input ended before all five answers were given\n");
        EXPECT_EQ(read_file(report()), old_report);
        EXPECT_EQ(r.out.find("Calculating"), std::string::npos);
    }
    // Without an earlier report the same failure must leave no file at all, not even an empty one
    // from the check made before the questions.
    fs::remove(report());
    EXPECT_EQ(run("2000\n").status, 1);
    EXPECT_FALSE(fs::exists(report()));
}

TEST_F(ProgramTest, ADirectoryInTheWayStopsTheRunBeforeTheFirstQuestion) {
    fs::create_directory(report());
    const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot create umbrant.txt: Is a directory\n");
    EXPECT_EQ(r.out, banner);
    EXPECT_TRUE(fs::is_directory(report()));
}

TEST_F(ProgramTest, AFolderWhereNothingCanBeCreatedStopsTheRunBeforeTheFirstQuestion) {
    Launch launch;
    if (geteuid() == 0) {
        // Root may write into a read-only folder; nobody may not write into
        // root's.
        launch.as_nobody = true;
        fs::permissions(work(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    } else {
        fs::permissions(work(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n", launch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot create umbrant.txt: Permission denied\n");
    EXPECT_EQ(r.out, banner);
    EXPECT_FALSE(fs::exists(report()));
}

TEST_F(ProgramTest, ANamedPipeOrSocketIsRefusedWithoutWaiting) {
    // The target of the link in the third case. It outlasts the loop's clean-up, because removing
    // a symbolic link leaves its target in place.
    const fs::path pipe = work() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ needs a void function; a failed assertion inside leaves
        // only the lambda, not the test.
        std::function<void()> make;
    };
    const Case cases[] = {
        {"ANamedPipe", [&] { ASSERT_EQ(mkfifo(report().c_str(), 0644), 0); }},
        {"ASocket",
         [&] {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, report().c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                       0);
             // Closing the descriptor does not remove the socket's name from the folder, so the
             // program still finds it there.
             close(fd);
         }},
        {"ALinkToANamedPipe", [&] { fs::create_symlink("pipe", report()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(report());
        c.make();
        // A run that waits on the pipe is ended after 20 s, and fails.
        Launch launch;
        const auto start = std::chrono::steady_clock::now();
        // Opening a pipe for writing normally blocks until a reader appears, and none does here.
        // The start time is captured by value, so each case has its own limit.
        launch.watch = [start](pid_t pid, const std::string&) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                kill(pid, SIGKILL);
            }
        };
        const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n", launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "umbrant: cannot create umbrant.txt: Not a regular file\n");
        EXPECT_EQ(r.out, banner);
        EXPECT_FALSE(fs::is_regular_file(report()));
    }
}

TEST_F(ProgramTest, AFullDiskIsReportedInsteadOfDone) {
    // This device can be opened but refuses every write for lack of space, so the failure comes
    // while writing and the message says "cannot write", not "cannot create".
    fs::create_symlink("/dev/full", report());
    const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot write umbrant.txt: No space left on device\n");
    EXPECT_EQ(r.out.find("Done."), std::string::npos);
}

TEST_F(ProgramTest, ADeviceOrALinkTakesTheReportWhereItPoints) {
    {
        SCOPED_TRACE("a link to /dev/null");
        fs::create_symlink("/dev/null", report());
        const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_symlink(report()));
    }
    for (const bool target_exists : {true, false}) {
        SCOPED_TRACE(target_exists ? "a link to a file" : "a link to nothing yet");
        // The target lies outside the working folder, so the count of one entry below covers the
        // link alone and would reveal any leftover file.
        const fs::path target = folder_.root() / "elsewhere.txt";
        fs::remove(report());
        fs::remove(target);
        if (target_exists) write_file(target, "an earlier canon\n");
        fs::create_symlink(target, report());
        const ProgramRun r = run("2000\n2000\n45.5\n-12.25\n0.5\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_symlink(report()));
        EXPECT_EQ(read_file(target), header_2000);
        EXPECT_EQ(std::distance(fs::directory_iterator(work()), fs::directory_iterator()), 1);
    }
}

TEST_F(ProgramTest, AHardLinkedReportIsWrittenInPlaceUnderBothNames) {
    write_file(report(), "an earlier canon\n");
    // Putting a new file in the report's place would break the link: copy.txt would keep the old
    // text and the link count would fall to 1.
    fs::create_hard_link(report(), work() / "copy.txt");
    ASSERT_EQ(run("2000\n2000\n45.5\n-12.25\n0.5\n").status, 0);
    EXPECT_EQ(read_file(report()), header_2000);
    EXPECT_EQ(read_file(work() / "copy.txt"), header_2000);
    EXPECT_EQ(fs::hard_link_count(report()), 2u);
}

TEST_F(ProgramTest, AReplacedReportKeepsItsOwnerButNeverItsSetIdBits) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the report another owner";
    write_file(report(), "an earlier canon\n");
    ASSERT_EQ(chown(report().c_str(), 65534, 65534), 0);
    // The mode is set after the owner because chown may clear the set-id bits. 06755 is both of
    // those bits plus 0755, and only 0755 may remain after the run.
    ASSERT_EQ(chmod(report().c_str(), 06755), 0);
    ASSERT_EQ(run("2000\n2000\n45.5\n-12.25\n0.5\n").status, 0);
    struct stat status {};
    ASSERT_EQ(stat(report().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_EQ(read_file(report()), header_2000);
}

TEST_F(ProgramTest, ReportsTheTotalEclipseOf2024AtDallas) {
    const ProgramRun r = run("2024\n2024\n32.78\n96.80\n0.5\n");
    ASSERT_EQ(r.status, 0);
    const std::string text = read_file(report());
    const std::size_t at = text.find(" 2024/04/08 Mo 18:");
    ASSERT_NE(at, std::string::npos) << text;
    // The row is cut out without its line break, so offsets count from its leading space. They
    // match the column titles: Phase starts at 34 and Sun_% at 40, each five characters wide.
    const std::string row = text.substr(at, text.find('\n', at) - at);
    // Totality: the phase column reads above 1 and the Sun is wholly covered.
    const double phase = std::stod(row.substr(34, 5));
    EXPECT_GT(phase, 1.0) << row;
    EXPECT_EQ(row.substr(40, 5), "100.0") << row;
    // The row is the only one of the year for this site and phase.
    EXPECT_EQ(text.find("\n 2024/", at + 1), std::string::npos) << text;
}

// The hemisphere trap through the built program: "48.14N" and "11.58E" are
// asked again, and the answers 48.14 and -11.58 give Munich, east, in the
// report's header (11.58E read as 11.58 would have said "11.58 W").
TEST_F(ProgramTest, AHemisphereLetterIsAskedAgainAndTheReportIsForTheRightPlace) {
    const ProgramRun r = run("1999\n1999\n48.14N\n48.14\n11.58E\n11.58 e\n-11.58\n0\n");
    ASSERT_EQ(r.status, 0);
    const std::string latitude = "Latitude of observer [-90.0 - +90.0, positive is NORTH]? ";
    const std::string longitude = "Longitude of observer [-180.0 - +180.0, positive is WEST]? ";
    const std::string rejected = "Incorrect value.\n";
    // The exact sequence shows one refusal for the latitude and two for the longitude, each
    // repeating the same question. "Phase" directly after the third longitude prompt shows that
    // -11.58 was accepted.
    EXPECT_NE(r.out.find(latitude + rejected + latitude + longitude + rejected + longitude +
                         rejected + longitude + "Phase"),
              std::string::npos)
        << r.out;
    const std::string text = read_file(report());
    EXPECT_NE(text.find("  for latitude  48.14 N, longitude  11.58 E.\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" 1999/08/11 We 10:39"), std::string::npos) << text;
}

}  // namespace

namespace {

struct FrozenReport {
    const char* answers;
    const char* file;
};

TEST_F(ProgramTest, ReproducesTheFrozenReportsToTheLastDigit) {
    // The second case covers negative years and a phase limit above zero. Its run replaces the
    // report left by the first in the same folder.
    const FrozenReport cases[] = {
        {"1990\n2030\n48.14\n-11.58\n0\n", "munich_1990_2030.txt"},
        {"-700\n-500\n32.54\n-44.42\n0.5\n", "babylon_-700_-500.txt"},
    };
    for (const FrozenReport& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(run(c.answers).status, 0);
        // Whole texts are compared, so a change in the header, the spacing or a single rounded
        // digit fails as surely as a missing eclipse.
        EXPECT_EQ(read_file(report()), read_file(fs::path(UMBRANT_TEST_DATA) / c.file));
    }
}

}  // namespace
