// Names of the output through the built program: every name that the file
// system accepts is written, up to NAME_MAX bytes and in a path up to
// PATH_MAX, whatever the temporary name beside it needs; and what cannot
// work (a name too long, a link to nothing in a missing or closed folder)
// is refused before the canon, or before the dialogue's first question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>

#include "commit/commit_program.h"

namespace fs = std::filesystem;

namespace {

using namespace commit_program;

// A name of `length` bytes, ASCII, or with two-byte characters (é).
std::string ascii_name(std::size_t length) { return std::string(length, 'n'); }
std::string accented_name(std::size_t length) {
    std::string name;
    while (name.size() + 2 <= length) name += "\xc3\xa9";
    if (name.size() < length) name += "n";
    return name;
}

// A path of exactly `length` bytes to `name` in the working folder: "./"
// repeated, so that the path has as many bytes as a deep folder's would.
std::string path_of_length(std::size_t length, const std::string& name) {
    std::string path;
    while (path.size() + 2 + name.size() <= length) path += "./";
    if (path.size() + name.size() < length) path.insert(1, "/");  // ".//": one byte more
    return path + name;
}

TEST(ReportNames, EveryNameTheFileSystemAcceptsIsWritten) {
    const std::string expected = canon_text(one_century);
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* what;
        std::string name;        // in the working folder
        std::string argument;    // given to -o
        bool earlier;            // a report there before, replaced
    };
    const std::string longest = ascii_name(NAME_MAX);
    const Case cases[] = {
        {"248 bytes: the temporary name fills NAME_MAX", ascii_name(248), ascii_name(248), false},
        {"249 bytes: the temporary name is cut", ascii_name(249), ascii_name(249), false},
        {"250 bytes", ascii_name(250), ascii_name(250), true},
        {"NAME_MAX bytes", longest, longest, false},
        {"NAME_MAX bytes over an earlier report", longest, longest, true},
        {"NAME_MAX bytes of two-byte characters", accented_name(NAME_MAX),
         accented_name(NAME_MAX), true},
        {"a path of PATH_MAX - 1 bytes ending in NAME_MAX bytes", longest,
         path_of_length(PATH_MAX - 1, longest), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.name.size() <= NAME_MAX, true);
        Scratch folder;
        if (c.earlier) write_file(folder.work() / c.name, earlier_report);
        const Result r = folder.run(joined(one_century, {"-o", c.argument}));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(read_file(folder.work() / c.name) == expected);
        EXPECT_EQ(folder.listing(), std::set<std::string>{c.name});
    }
}

TEST(ReportNames, ALongNameThroughTheDialoguesLinkIsWrittenInPlace) {
    Scratch folder;
    const std::string longest = ascii_name(NAME_MAX);
    write_file(folder.work() / longest, earlier_report);
    fs::create_symlink(longest, folder.work() / "umbrant.txt");
    const Result r = folder.run({}, with_input(one_century_answers));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(folder.work() / "umbrant.txt"));
    EXPECT_TRUE(read_file(folder.work() / longest) == canon_text(one_century));
    EXPECT_EQ(folder.listing(), (std::set<std::string>{longest, "umbrant.txt"}));
}

// What cannot be written, each set up in the working folder: `target` is
// where the output is asked for (-o), or where the dialogue's umbrant.txt
// points when it is a link.
struct Refusal {
    const char* what;
    std::string link_target;  // umbrant.txt a link to this; empty for -o alone
    std::string output;       // -o of the option run
    const char* reason;
    bool as_nobody;
};

std::vector<Refusal> refusals() {
    return {
        {"a name of NAME_MAX + 1 bytes", ascii_name(NAME_MAX + 1), ascii_name(NAME_MAX + 1),
         "File name too long", false},
        {"a path of PATH_MAX bytes", "", path_of_length(PATH_MAX, ascii_name(200)),
         "File name too long", false},
        {"a link to nothing in a missing folder", "nodir/x", "link", "No such file or directory",
         false},
        {"a link to nothing through a missing folder's link", "hop", "link",
         "No such file or directory", false},
        {"a link to nothing in a folder closed to the user", "closed/x", "link",
         "Permission denied", true},
    };
}

// The working folder for a refusal: its links, and a folder closed to
// others.
void set_up(const Scratch& folder, const Refusal& c, const std::string& link_name) {
    if (!c.link_target.empty()) fs::create_symlink(c.link_target, folder.work() / link_name);
    if (c.link_target == "hop") fs::create_symlink("nodir/y", folder.work() / "hop");
    if (c.link_target == "closed/x") {
        fs::create_directory(folder.work() / "closed");
        fs::permissions(folder.work() / "closed", fs::perms::owner_all | fs::perms::group_read |
                                                      fs::perms::group_exec |
                                                      fs::perms::others_read |
                                                      fs::perms::others_exec);
    }
}

TEST(ReportNames, WhatCannotBeWrittenIsRefusedBeforeTheCanon) {
    for (const Refusal& c : refusals()) {
        SCOPED_TRACE(c.what);
        if (c.as_nobody && !running_as_root()) {
            std::cout << "skipped (needs root to run as nobody): " << c.what << "\n";
            continue;
        }
        Scratch folder;
        set_up(folder, c, "link");
        const std::set<std::string> before = folder.listing();
        // On a terminal the canon would show its banner and progress first.
        Launch launch = with_stderr_on_terminal();
        launch.as_nobody = c.as_nobody;
        const Result r = folder.run(joined(thousand_years, {"-o", c.output}), launch);
        EXPECT_EQ(r.status, 1);
        const std::string shown = c.output.size() > 60 ? "" : c.output;
        EXPECT_EQ(r.err.rfind("umbrant: cannot create " + shown, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(std::string(": ") + c.reason + "\r\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Calculating"), std::string::npos) << r.err;
        EXPECT_EQ(folder.listing(), before);
    }
}

TEST(ReportNames, WhatCannotBeWrittenIsRefusedBeforeTheFirstQuestion) {
    for (const Refusal& c : refusals()) {
        if (c.link_target.empty()) continue;  // the dialogue's name is its own
        SCOPED_TRACE(c.what);
        if (c.as_nobody && !running_as_root()) {
            std::cout << "skipped (needs root to run as nobody): " << c.what << "\n";
            continue;
        }
        Scratch folder;
        set_up(folder, c, "umbrant.txt");
        const std::set<std::string> before = folder.listing();
        Launch launch = with_input(one_century_answers);
        launch.as_nobody = c.as_nobody;
        const Result r = folder.run({}, launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("umbrant: cannot create umbrant.txt: ") + c.reason + "\n");
        EXPECT_EQ(r.out, banner);
        EXPECT_EQ(folder.listing(), before);
        EXPECT_TRUE(fs::is_symlink(folder.work() / "umbrant.txt"));
    }
}

}  // namespace
