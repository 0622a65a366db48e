// Faults at the edges of the run that tests/app/program_test.cpp leaves
// out: a write that fails part way through the run rather than at the
// header, and a standard output that is closed when the program starts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "program_run.h"

namespace {

// Eclipses of 1000 to 3000 on the equator: a report of some 50 KB, many
// buffers' worth.
const std::string two_thousand_years = "1000\n3000\n0\n0\n0\n";

TEST(RunFault, AWriteFailingPartWayStopsTheRunAndKeepsTheEarlierReport) {
    ScratchFolder folder;
    ASSERT_EQ(folder.run(two_thousand_years).status, 0);
    const std::string earlier_report = read_whole_file(folder.report());
    const std::size_t full_size = earlier_report.size();
    ASSERT_GT(full_size, 16384u);

    struct Case {
        const char* name;
        std::size_t limit_bytes;  // largest file the program may write
    };
    const Case cases[] = {
        // The header fits; a later buffer of rows does not.
        {"InTheMiddle", 4096},
        // All but the last byte fits: the write that fails is the final one,
        // after the last lunation.
        {"AtTheLastFlush", full_size - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch;
        launch.file_size_limit_bytes = c.limit_bytes;
        const ProgramRun run = folder.run(two_thousand_years, launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "umbrant: cannot write umbrant.txt: File too large\n");
        // The run had started, and it never claims to have finished.
        EXPECT_NE(run.out.find("Calculating canon..."), std::string::npos);
        EXPECT_EQ(run.out.find("Done."), std::string::npos);
        // The report of the earlier, complete run is still there, whole, and
        // nothing of the failed one is left beside it.
        EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.work())) {
            ++entries;
        }
        EXPECT_EQ(entries, 1u);
    }
}

TEST(RunFault, AClosedStandardOutputNeverWritesIntoTheReport) {
    ScratchFolder folder;
    ASSERT_EQ(folder.run(two_thousand_years).status, 0);
    const std::string expected = read_whole_file(folder.report());

    // With descriptor 1 closed, the report could be opened on it, and the
    // console's stream would then write the progress display into it.
    Launch launch;
    launch.close_standard_output = true;
    folder.run(two_thousand_years, launch);
    const std::string report = read_whole_file(folder.report());
    EXPECT_EQ(report.find('\b'), std::string::npos);
    EXPECT_EQ(report.find("Calculating canon"), std::string::npos);
    EXPECT_TRUE(report == expected) << "the report differs from that of a run with an open "
                                       "standard output";
}

TEST(RunFault, AnInterruptedRunLeavesTheEarlierReportAsItWas) {
    ScratchFolder folder;
    const std::string earlier_report = "an earlier canon\n";
    std::ofstream(folder.report(), std::ios::binary) << earlier_report;
    Launch launch;
    launch.terminate_while_writing = true;
    const ProgramRun run = folder.run("-1000\n4000\n0\n0\n0\n", launch);
    EXPECT_EQ(run.status, -1);  // ended by the signal
    EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.work()),
                            std::filesystem::directory_iterator()),
              1);
}

// Whether the report may be replaced is decided as for a plain opening of
// the file for writing, whatever the folder allows.
TEST(RunFault, TheReportsOwnPermissionsDecideWhetherItIsReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    namespace fs = std::filesystem;
    const std::string answers = "2000\n2000\n0\n0\n0\n";
    const std::string earlier_report = "an earlier canon\n";
    Launch launch;
    launch.as_nobody = true;
    {
        SCOPED_TRACE("a writable report in a folder the user may not write to");
        ScratchFolder folder;
        std::ofstream(folder.report(), std::ios::binary) << earlier_report;
        fs::permissions(folder.report(), fs::perms::all & ~fs::perms::owner_exec &
                                             ~fs::perms::group_exec & ~fs::perms::others_exec);
        fs::permissions(folder.work(), fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
        const ProgramRun run = folder.run(answers, launch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_whole_file(folder.report()).rfind(" LOCAL CIRCUMSTANCES", 0), 0u);
    }
    {
        SCOPED_TRACE("a read-only report in a folder the user may write to");
        ScratchFolder folder;
        std::ofstream(folder.report(), std::ios::binary) << earlier_report;
        fs::permissions(folder.report(), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder.work(), fs::perms::all);
        const ProgramRun run = folder.run(answers, launch);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "umbrant: cannot create umbrant.txt: Permission denied\n");
        EXPECT_EQ(read_whole_file(folder.report()), earlier_report);
    }
}

}  // namespace
