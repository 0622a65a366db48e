// The many-sites output through its spool, and in-place commits that run at
// once: the committed file is the standard output's text byte for byte
// whichever way it is committed, past the first MiB that the copy moves in
// one chunk; the temporary folder keeps nothing of a spool, after success or
// failure; a temporary folder that cannot take one is named; a character
// device takes the rows straight; and runs through one hard link end with
// one whole text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "commit/commit_program.h"

namespace fs = std::filesystem;

namespace {

using namespace commit_program;

// 451 sites over 1999..2027 as CSV: 1.86 MB, the copy's chunk (1 MiB) and
// more; 0.1 s on all cores.
const Arguments grid_rows = {"--grid", "40:50:1,-10:30:1", "--from", "1999", "--to", "2027", "-q"};
constexpr std::size_t copy_chunk_bytes = std::size_t{1} << 20;

// A private temporary folder beside the scratch folder, for TMPDIR.
fs::path temporary_folder_of(const Scratch& folder) {
    const fs::path tmp = folder.work().parent_path() / "tmp";
    fs::create_directory(tmp);
    return tmp;
}

TEST(SpoolCommit, TheCommittedRowsAreTheStandardOutputsByteForByte) {
    const std::string expected = canon_text(grid_rows);
    ASSERT_GT(expected.size(), copy_chunk_bytes + copy_chunk_bytes / 2);
    struct Case {
        const char* what;
        bool earlier;      // an earlier output at the name (mode 0640)
        bool hard_linked;  // ... with a second name: committed in place
        bool no_tmpfile;   // no unnamed files: the temporary folder's spool, copied
    };
    const Case cases[] = {
        {"a new name: the spool linked", false, false, false},
        {"over an earlier output: the spool linked, the earlier mode kept", true, false, false},
        {"in place through a hard link: the spool copied", true, true, false},
        {"no unnamed files: the named spool of the temporary folder copied", true, false, true},
        {"no unnamed files, in place", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch folder;
        const fs::path output = folder.work() / "rows.csv";
        std::set<std::string> names = {"rows.csv"};
        if (c.earlier) {
            write_file(output, earlier_report);
            fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read);
        }
        if (c.hard_linked) {
            fs::create_hard_link(output, folder.work() / "copy.csv");
            names.insert("copy.csv");
        }
        Launch launch = c.no_tmpfile ? interposed({{"UMBRANT_TEST_NO_TMPFILE", "1"}}) : Launch{};
        const fs::path tmp = temporary_folder_of(folder);
        launch.environment["TMPDIR"] = tmp.string();
        const Result r = folder.run(joined(grid_rows, {"-o", "rows.csv"}), launch);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& name : names) {
            const std::string text = read_file(folder.work() / name);
            EXPECT_TRUE(text == expected) << name << ": " << text.size() << " bytes, not "
                                          << expected.size() << " as on standard output";
        }
        EXPECT_EQ(mode_of(output), c.earlier ? 0640u : (0666u & ~current_umask()));
        EXPECT_EQ(folder.listing(), names);
        EXPECT_EQ(listing(tmp), std::set<std::string>{});
    }
}

TEST(SpoolCommit, TheTemporaryFolderKeepsNothingAfterSuccessOrFailure) {
    struct Case {
        const char* what;
        rlim_t file_size_limit_bytes;
        int status;
    };
    // A file size limit below the rows: the spool's write fails (File too
    // large) after its first pieces.
    const Case cases[] = {
        {"a run that succeeds", RLIM_INFINITY, 0},
        {"a run whose spool meets the file size limit", 256 * 1024, 1},
    };
    for (const bool hard_linked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (hard_linked ? ", in place" : ""));
            Scratch folder;
            write_file(folder.work() / "rows.csv", earlier_report);
            if (hard_linked) fs::create_hard_link(folder.work() / "rows.csv", folder.work() / "b");
            Launch launch = interposed({{"UMBRANT_TEST_NO_TMPFILE", "1"}});
            launch.file_size_limit_bytes = c.file_size_limit_bytes;
            const fs::path tmp = temporary_folder_of(folder);
            launch.environment["TMPDIR"] = tmp.string();
            const Result r = folder.run(joined(grid_rows, {"-o", "rows.csv"}), launch);
            EXPECT_EQ(r.status, c.status) << r.err;
            if (c.status != 0) {
                EXPECT_EQ(r.err, "umbrant: cannot write rows.csv: File too large\n");
                EXPECT_TRUE(read_file(folder.work() / "rows.csv") == earlier_report);
            }
            EXPECT_EQ(listing(tmp), std::set<std::string>{});
        }
    }
}

TEST(SpoolCommit, ATemporaryFolderThatCannotTakeTheSpoolIsNamed) {
    Scratch folder;
    write_file(folder.work() / "rows.csv", earlier_report);
    const fs::path missing = folder.work().parent_path() / "no such folder";
    Launch launch = interposed({{"UMBRANT_TEST_NO_TMPFILE", "1"}});
    launch.environment["TMPDIR"] = missing.string();
    const Result r = folder.run(joined(grid_rows, {"-o", "rows.csv"}), launch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot create a temporary file in " + missing.string() +
                         ": No such file or directory\n");
    EXPECT_TRUE(read_file(folder.work() / "rows.csv") == earlier_report);
    EXPECT_EQ(folder.listing(), std::set<std::string>{"rows.csv"});
}

TEST(SpoolCommit, ACharacterDeviceTakesTheRowsStraightThrough) {
    // A spool would meet the file size limit of 64 kB; the device does not
    // count against it.
    Scratch folder;
    Launch launch = with_file_size_limit(64 * 1024);
    const fs::path tmp = temporary_folder_of(folder);
    launch.environment["TMPDIR"] = tmp.string();
    const Result r = folder.run(joined(grid_rows, {"-o", "/dev/null"}), launch);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(listing(tmp), std::set<std::string>{});
}

// Three runs with three texts through the two names of one file: the first
// is held (through the interposed library) after it has written its text,
// the longest, and before it cuts the file to its length, while the other
// two run; each waits for the first's lock and writes after it. The file
// ends as one whole text of the three. (Without the lock the two shorter
// texts are written during the hold and the first's cut keeps the tail of
// its own text behind theirs.)
TEST(SpoolCommit, InPlaceRunsThroughOneHardLinkEndWithOneWholeText) {
    const Arguments texts[] = {
        {"--from", "1900", "--to", "2100", "--lat", "0", "--lon", "0", "-q"},
        {"--from", "1900", "--to", "1999", "--lat", "45", "--lon", "-10", "-q"},
        {"--from", "1950", "--to", "2049", "--lat", "-30", "--lon", "100", "-q"},
    };
    std::set<std::string> whole;
    for (const Arguments& text : texts) whole.insert(canon_text(text));
    ASSERT_EQ(whole.size(), 3u);
    ASSERT_GT(canon_text(texts[0]).size(), canon_text(texts[1]).size());
    ASSERT_GT(canon_text(texts[0]).size(), canon_text(texts[2]).size());

    Scratch folder;
    write_file(folder.work() / "canon.txt", earlier_report);
    fs::create_hard_link(folder.work() / "canon.txt", folder.work() / "copy.txt");
    const fs::path mark = folder.work().parent_path() / "held";
    const fs::path release = folder.work().parent_path() / "released";
    // The hold ends by itself after 1.5 s, so that the others, waiting for
    // its lock, can go on.
    Launch first = interposed({{"UMBRANT_TEST_SLOW_CALL", "ftruncate"},
                               {"UMBRANT_TEST_SLOW_MARK", mark.string()},
                               {"UMBRANT_TEST_SLOW_UNTIL", release.string()},
                               {"UMBRANT_TEST_SLOW_MS", "1500"}});
    std::vector<Result> others;
    first.watch = [&](pid_t) {
        if (!others.empty() || !fs::exists(mark)) return;
        for (const Arguments* text : {&texts[1], &texts[2]}) {
            Scratch other;
            others.push_back(other.run(
                joined(*text, {"-o", (folder.work() / "copy.txt").string()})));
        }
        write_file(release, "");
    };
    const Result r = folder.run(joined(texts[0], {"-o", "canon.txt"}), first);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(others.size(), 2u) << "the first run was never held";
    for (const Result& other : others) EXPECT_EQ(other.status, 0) << other.err;
    const std::string ending = read_file(folder.work() / "canon.txt");
    EXPECT_EQ(whole.count(ending), 1u) << "a text of " << ending.size()
                                      << " bytes that is none of the three";
    EXPECT_TRUE(read_file(folder.work() / "copy.txt") == ending);
    EXPECT_EQ(folder.listing(), (std::set<std::string>{"canon.txt", "copy.txt"}));
}

}  // namespace
