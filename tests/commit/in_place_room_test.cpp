// The in-place commit (a hard-linked report, a followed symbolic link, a
// folder closed to the user) through the built program: a report that
// cannot fit, for the file size limit or for the room on the file system,
// is found out before the earlier report is touched, which then stays as it
// was, byte for byte, under every name; a report that just fits is written
// whole. The program runs as user nobody where the tests run as root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "commit/commit_program.h"
#include "small_file_system.h"

namespace fs = std::filesystem;

namespace {

using namespace commit_program;

constexpr std::size_t page_bytes = 4096;  // tmpfs's block

constexpr fs::perms everyone_read_write =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

// A way that the report comes to be written in place: `set_up` puts the
// earlier report `earlier` in the folder; `report` is the name the program
// writes, `names` every name that shows the report.
struct InPlaceKind {
    const char* what;
    std::function<void(const fs::path& work, const std::string& report,
                       const std::string& earlier)>
        set_up;
    bool folder_closed;  // the folder stays root's: nobody may write the file only
    std::vector<std::string> names;  // besides the report's own
};

void writable_file(const fs::path& path, const std::string& text) {
    write_file(path, text);
    fs::permissions(path, everyone_read_write);
}

std::vector<InPlaceKind> in_place_kinds() {
    return {
        {"a hard-linked report",
         [](const fs::path& work, const std::string& report, const std::string& earlier) {
             writable_file(work / report, earlier);
             fs::create_hard_link(work / report, work / "copy.txt");
         },
         false, {"copy.txt"}},
        {"a followed symbolic link",
         [](const fs::path& work, const std::string& report, const std::string& earlier) {
             writable_file(work / "target.txt", earlier);
             fs::create_symlink("target.txt", work / report);
         },
         false, {"target.txt"}},
        {"a folder closed to the user",
         [](const fs::path& work, const std::string& report, const std::string& earlier) {
             writable_file(work / report, earlier);
         },
         true, {}},
    };
}

// Sets up `kind` in the folder and runs `canon` (a thousand years unless
// said), its report to `report` (the dialogue's umbrant.txt when
// `dialogue`), as user nobody where the test may.
Result run_in_place(const Scratch& folder, const InPlaceKind& kind, bool dialogue,
                    const std::string& earlier, Launch launch,
                    const Arguments& canon = thousand_years) {
    const std::string report = dialogue ? "umbrant.txt" : "canon.txt";
    kind.set_up(folder.work(), report, earlier);
    launch.as_nobody = running_as_root();
    launch.folder_writable_by_nobody = !kind.folder_closed;
    if (!dialogue) return folder.run(joined(canon, {"-o", report}), launch);
    launch.input = thousand_years_answers;
    return folder.run({}, launch);
}

// Every name that shows the report holds `text`.
void expect_report_everywhere(const Scratch& folder, const InPlaceKind& kind,
                              const std::string& report, const std::string& text) {
    std::vector<std::string> names = kind.names;
    if (!fs::is_symlink(folder.work() / report)) names.push_back(report);
    for (const std::string& name : names) {
        EXPECT_TRUE(read_file(folder.work() / name) == text)
            << name << " holds " << read_file(folder.work() / name).size() << " bytes";
    }
}

TEST(InPlaceRoom, AReportBeyondTheFileSizeLimitLeavesTheEarlierReportAsItWas) {
    const std::string complete = canon_text(thousand_years);
    ASSERT_GT(complete.size(), 4 * page_bytes);
    struct Limit {
        const char* what;
        rlim_t bytes;
        bool fits;
    };
    // As `ulimit -f 4`: the header fits, the rows do not; and the report's
    // own size, which it may have.
    const Limit limits[] = {{"a quarter of the report", 4 * page_bytes, false},
                            {"the report's size", complete.size(), true}};
    for (const Limit& limit : limits) {
        for (const bool dialogue : {false, true}) {
            const std::string report = dialogue ? "umbrant.txt" : "canon.txt";
            for (const InPlaceKind& kind : in_place_kinds()) {
                SCOPED_TRACE(std::string(kind.what) + (dialogue ? ", the dialogue, " : ", -o, ") +
                             limit.what);
                if (kind.folder_closed && !running_as_root()) {
                    std::cout << "skipped (needs root to run as nobody): " << kind.what << "\n";
                    continue;
                }
                Scratch folder;
                const Result r = run_in_place(folder, kind, dialogue, earlier_report,
                                              with_file_size_limit(limit.bytes));
                if (limit.fits) {
                    EXPECT_EQ(r.status, 0) << r.err;
                    expect_report_everywhere(folder, kind, report, complete);
                    continue;
                }
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, "umbrant: cannot write " + report + ": File too large\n");
                if (dialogue) {
                    EXPECT_NE(r.out.find("Calculating canon..."), std::string::npos);
                    EXPECT_EQ(r.out.find("Done."), std::string::npos);
                }
                expect_report_everywhere(folder, kind, report, earlier_report);
            }
        }
    }
}

// The folder's tmpfs filled up by a file beside the report, but for
// `free_pages` pages.
void fill_but(const fs::path& folder, std::size_t free_pages) {
    const fs::path filler = folder / "filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(page_bytes, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
    fs::resize_file(filler, fs::file_size(filler) - free_pages * page_bytes);
}

// Each in-place kind (the closed folder alone when `closed_folders_only`)
// on a tmpfs with too little room for `canon`'s report, and with just
// enough, counting the earlier report's own pages: the report is refused
// with the earlier one kept, or written whole; with the room reserved and,
// through the interposed library, counted.
void expect_the_room_checked(const Arguments& canon, bool closed_folders_only) {
    const std::string complete = canon_text(canon);
    const std::size_t report_pages = (complete.size() + page_bytes - 1) / page_bytes;
    ASSERT_GT(report_pages, 4u);
    // An earlier report of all but two of the new one's pages.
    const std::string large_earlier((report_pages - 2) * page_bytes - 100, 'e');
    struct Room {
        const char* what;
        std::string earlier;
        std::size_t free_pages;
        bool fits;
    };
    const Room rooms[] = {
        // Emptied first, the earlier report's page would have given room
        // for all but one page: the write would fail half way.
        {"one page short", earlier_report, report_pages - 2, false},
        {"the earlier report's pages and two free ones", large_earlier, 2, true},
    };
    for (const bool reserved : {true, false}) {
        for (const Room& room : rooms) {
            for (const InPlaceKind& kind : in_place_kinds()) {
                if (closed_folders_only && !kind.folder_closed) continue;
                SCOPED_TRACE(std::string(kind.what) + ", " + room.what +
                             (reserved ? ", reserved" : ", counted (no fallocate)"));
                Scratch folder;
                const SmallFileSystem small(folder.work(), "size=" + std::to_string(
                                                               (report_pages + 8) * page_bytes) +
                                                               ",mode=0755");
                if (!small.mounted()) GTEST_SKIP() << small.why_not();
                Launch launch = reserved ? Launch{} : interposed({{"UMBRANT_TEST_NO_FALLOCATE", "1"}});
                // The kind's files first, then the filler, so that the
                // earlier report holds its pages.
                const InPlaceKind filled{kind.what,
                                         [&](const fs::path& work, const std::string& report,
                                             const std::string& earlier) {
                                             kind.set_up(work, report, earlier);
                                             fill_but(work, room.free_pages);
                                         },
                                         kind.folder_closed, kind.names};
                const Result r = run_in_place(folder, filled, false, room.earlier, launch, canon);
                if (room.fits) {
                    EXPECT_EQ(r.status, 0) << r.err;
                    expect_report_everywhere(folder, kind, "canon.txt", complete);
                    continue;
                }
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, "umbrant: cannot write canon.txt: No space left on device\n");
                expect_report_everywhere(folder, kind, "canon.txt", room.earlier);
            }
        }
    }
}

TEST(InPlaceRoom, AFileSystemWithoutRoomForTheReportLeavesTheEarlierReportAsItWas) {
    expect_the_room_checked(thousand_years, false);
}

// Many sites' rows are spooled to an unnamed file while the run goes on and
// committed from there; where the report's folder is closed to the user the
// spool lies in /tmp, and the full file system is the report's alone.
TEST(InPlaceRoom, ASpooledOutputWithoutRoomLeavesTheEarlierOutputAsItWas) {
    expect_the_room_checked(
        {"--from", "1900", "--to", "1999", "--grid", "0:10:10,0:10:10", "-q"}, true);
}

}  // namespace
