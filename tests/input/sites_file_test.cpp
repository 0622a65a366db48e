// The sites file read as a file of any kind: a regular file in two passes
// that must not change, a FIFO, a pipe and a character device read once,
// a directory refused; the lines that are no site, named with their line
// and with every echoed byte escaped.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "input/site_list.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/umbrant-sites-XXXXXX";
        root_ = mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path operator/(const std::string& name) const { return root_ / name; }

private:
    fs::path root_;
};

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Writes `text` to the descriptor, then closes it (EPIPE ends it early: the
// reader may stop at a bad line).
void write_all(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(descriptor, text.data() + done, text.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    close(descriptor);
}

// SIGPIPE ignored while it lives, so that a writer whose reader stopped
// gets EPIPE instead of ending the test.
class BrokenPipesIgnored {
public:
    BrokenPipesIgnored() { old_ = signal(SIGPIPE, SIG_IGN); }
    ~BrokenPipesIgnored() { signal(SIGPIPE, old_); }
    BrokenPipesIgnored(const BrokenPipesIgnored&) = delete;
    BrokenPipesIgnored& operator=(const BrokenPipesIgnored&) = delete;

private:
    void (*old_)(int) = nullptr;
};

// What reading a sites file gives: its sites' names in order, or the
// error line.
struct Reading {
    std::vector<std::string> names;
    std::string error;
};

// Opens, counts and reads the file as a run does.
Reading read_sites(const std::string& path) {
    Reading reading;
    SitesFile sites;
    if (!open_sites_file(path, sites, reading.error)) return reading;
    const std::optional<std::size_t> count = count_sites(sites, reading.error);
    if (!count) return reading;
    while (std::optional<NamedSite> site = next_site(sites, reading.error)) {
        reading.names.push_back(site->name);
    }
    if (reading.error.empty() && reading.names.size() != *count) {
        reading.error = "read " + std::to_string(reading.names.size()) + " sites of " +
                        std::to_string(*count);
    }
    return reading;
}

// Reads what a writer thread puts into a pipe, through its /dev/fd name, as
// the shell's <(...) gives it.
Reading read_from_pipe(const std::string& text) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return Reading{{}, "no pipe"};
    std::thread writer([&] { write_all(ends[1], text); });
    const Reading r = read_sites("/dev/fd/" + std::to_string(ends[0]));
    close(ends[0]);  // before the join: a writer the reader left waits on it
    writer.join();
    return r;
}

const std::string three_sites = "name,lat,lon\nMunich,48.14N,11.58E\nLima,12.05S,77.04W\n"
                                "\"Babylon, Iraq\",32.54,44.42\n";
const std::vector<std::string> three_names = {"Munich", "Lima", "Babylon, Iraq"};

TEST(SitesFile, StreamsAreReadOnceAndWhole) {
    BrokenPipesIgnored ignored;
    Folder folder;
    {
        SCOPED_TRACE("a regular file");
        write_file(folder / "sites.csv", three_sites);
        const Reading r = read_sites((folder / "sites.csv").string());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.names, three_names);
    }
    {
        // Opened twice, as the run did once, it waited for a second writer
        // for ever.
        SCOPED_TRACE("a FIFO with a writer");
        const fs::path fifo = folder / "sites.fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::thread writer([&] { write_all(open(fifo.c_str(), O_WRONLY), three_sites); });
        const Reading r = read_sites(fifo.string());
        writer.join();
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.names, three_names);
    }
    {
        // The shell's <(...) and /dev/stdin name a pipe through /dev/fd:
        // the first pass drained it, and the file read as empty.
        SCOPED_TRACE("a pipe through /dev/fd");
        const Reading r = read_from_pipe(three_sites);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.names, three_names);
    }
    {
        // Read in the pipe's blocks of 64 kB, a line may end across two.
        SCOPED_TRACE("a pipe of many blocks");
        std::string text = "name,lat,lon\n";
        std::vector<std::string> names;
        for (int i = 0; i < 20'000; ++i) {
            names.push_back("site " + std::to_string(i));
            text += names.back() + ",10.5,20.25\n";
        }
        const Reading r = read_from_pipe(text);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.names, names);
    }
}

struct RefusedFile {
    const char* name;
    std::function<std::string(const Folder&)> path;  // made in the folder
    std::string writes;                              // a writer's text (for a pipe)
    std::string line;                                // the error line
};

TEST(SitesFile, WhatCannotBeASitesFileEndsWithOneLine) {
    BrokenPipesIgnored ignored;
    const std::string pipe_path = "PIPE";  // stands for the pipe's /dev/fd name
    const std::string long_line(sites_stream_limit / 8, 'x');
    std::string past_limit = "name,lat,lon\n";
    while (past_limit.size() <= sites_stream_limit) past_limit += "Somewhere,10.5,20.25\n";
    const std::vector<RefusedFile> cases = {
        // A directory read as an empty file.
        {"a directory", [](const Folder& f) { return (f / "").string(); }, "",
         "umbrant: cannot read DIR/: Is a directory"},
        // It was read past the line's limit until a newline, for ever.
        {"/dev/zero, no newline ever", [](const Folder&) { return std::string("/dev/zero"); },
         "",
         "umbrant: /dev/zero line 1: longer than 4096 bytes: expected a header line "
         "name,lat,lon or name,lat,lon,elevation"},
        {"/dev/null, empty", [](const Folder&) { return std::string("/dev/null"); }, "",
         "umbrant: /dev/null is empty: expected a header line name,lat,lon or "
         "name,lat,lon,elevation"},
        {"a pipe whose second line never ends", nullptr, "name,lat,lon\n" + long_line,
         "umbrant: PIPE line 2: longer than 4096 bytes"},
        {"a pipe of more than 64 MiB", nullptr, past_limit,
         "umbrant: cannot read PIPE: more than 64 MiB from a pipe or a device (save it to a "
         "file)"},
    };
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string dir = (folder / "").string();
        std::string path;
        int ends[2] = {-1, -1};
        std::thread writer;
        if (c.path) {
            path = c.path(folder);
        } else {
            ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
            path = "/dev/fd/" + std::to_string(ends[0]);
            writer = std::thread([&] { write_all(ends[1], c.writes); });
        }
        const std::string error = read_sites(path).error;
        if (ends[0] >= 0) close(ends[0]);
        if (writer.joinable()) writer.join();
        std::string expected = c.line;
        if (const std::size_t at = expected.find("DIR/"); at != std::string::npos) {
            expected.replace(at, 4, dir);
        }
        if (const std::size_t at = expected.find(pipe_path); at != std::string::npos) {
            expected.replace(at, pipe_path.size(), path);
        }
        EXPECT_EQ(error, expected);
    }
}

struct Change {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string what;  // after "changed while it was read: "
};

// The file is changed after its first pass and again while its second pass
// reads it; a file that shrank ended the run with an empty line.
TEST(SitesFile, AFileThatChangesWhileItIsReadIsAnError) {
    std::string text = "name,lat,lon\n";
    for (int i = 0; i < 20'000; ++i) text += "site " + std::to_string(i) + ",10.5,20.25\n";
    const std::string size = std::to_string(text.size());
    const std::vector<Change> changes = {
        {"truncated to its header",
         [](const fs::path& p) { fs::resize_file(p, std::string("name,lat,lon\n").size()); },
         "its size went from " + size + " to 13 bytes"},
        {"a site added",
         [](const fs::path& p) { std::ofstream(p, std::ios::app) << "more,1,2\n"; },
         "its size went from " + size + " to " + std::to_string(text.size() + 9) + " bytes"},
        {"rewritten in place at the same size",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(13);
             f << "SITE";
             f.close();
             // A whole second later: the file system's clock may be coarse.
             struct stat status {};
             stat(p.c_str(), &status);
             const timespec times[2] = {status.st_atim,
                                        {status.st_mtim.tv_sec + 1, status.st_mtim.tv_nsec}};
             utimensat(AT_FDCWD, p.c_str(), times, 0);
         },
         "its modification time changed"},
    };
    for (const Change& c : changes) {
        for (const std::size_t sites_before : {std::size_t{0}, std::size_t{10'000}}) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(sites_before) +
                         " sites of the second pass");
            Folder folder;
            const fs::path path = folder / "sites.csv";
            write_file(path, text);
            SitesFile sites;
            std::string error;
            ASSERT_TRUE(open_sites_file(path.string(), sites, error)) << error;
            ASSERT_EQ(count_sites(sites, error), 20'000u) << error;
            for (std::size_t i = 0; i < sites_before; ++i) {
                ASSERT_TRUE(next_site(sites, error).has_value()) << error;
            }
            c.change(path);
            // The rest of the current block is read as it was; the next
            // block, or the end, finds the change.
            std::size_t read = sites_before;
            while (next_site(sites, error)) ++read;
            EXPECT_LT(read, 20'000u);
            EXPECT_EQ(error, "umbrant: " + path.string() + " changed while it was read: " + c.what);
        }
    }
}

struct BadLine {
    const char* name;
    std::string text;  // the file
    std::string line;  // the error line
};

// Lines that are no site, each named with the file and its line; the bytes
// of the file echoed in the line as shown_text shows them.
TEST(SitesFile, ALineThatIsNoSiteIsNamedWithItsBytesEscaped) {
    const std::string header = "name,lat,lon\n";
    const std::vector<BadLine> cases = {
        {"an extra field", header + "A,1,2\nB,1,2,3\n",
         "umbrant: F line 3: 4 fields, the header has 3"},
        {"an extra empty field", header + "A,1,2,\n",
         "umbrant: F line 2: 4 fields, the header has 3"},
        {"a field missing", header + "A,1\n", "umbrant: F line 2: 2 fields, the header has 3"},
        {"a header longer than a line may be", std::string(5000, 'n') + "\nA,1,2\n",
         "umbrant: F line 1: longer than 4096 bytes: expected a header line name,lat,lon or "
         "name,lat,lon,elevation"},
        {"a header of 4096 bytes is not too long", "name,lat,lon" + std::string(4084, ' ') + "\n",
         "umbrant: F line 1: no site after the header"},
        {"an OSC sequence in the header (it set the terminal's title)",
         "name,lat,\x1b]0;owned\x07\n",
         "umbrant: F line 1: unknown column '\\x1B]0;owned\\x07': expected a header line "
         "name,lat,lon or name,lat,lon,elevation"},
        {"a screen-clearing latitude", header + "A,\x1b[2J,2\n",
         "umbrant: F line 2: invalid lat '\\x1B[2J': expected degrees north from -90 to 90, "
         "as 48.14, 48.14N, 33.9S or 48:08:24N"},
        {"a NUL in a longitude (it cut the line)", header + std::string("A,1,2\0E\n", 8),
         "umbrant: F line 2: invalid lon '2\\x00E': expected degrees EAST from -180 to 180, "
         "as 11.58, 11.58E, 74W or 74:00:36W"},
        {"a NUL in a name", header + std::string("A\0B,1,2\n", 8),
         "umbrant: F line 2: the name 'A\\x00B' holds a control character"},
        {"a C1 control in a name", header + "A\xc2\x9b" "B,1,2\n",
         "umbrant: F line 2: the name 'A\\xC2\\x9BB' holds a control character"},
        {"Latin-1, not UTF-8", header + "M\xfcnchen,48.14,11.58\n",
         "umbrant: F line 2: the name 'M\\xFCnchen' is not UTF-8"},
        {"an overlong slash", header + "\xc0\xaf,1,2\n",
         "umbrant: F line 2: the name '\\xC0\\xAF' is not UTF-8"},
        {"RIGHT-TO-LEFT OVERRIDE in a name", header + "Bath\xe2\x80\xaegnp.exe,1,2\n",
         "umbrant: F line 2: the name 'Bath\\xE2\\x80\\xAEgnp.exe' holds an invisible character "
         "that reorders or hides text (a bidirectional control, a zero-width space or the "
         "like)"},
        {"a bidirectional isolate in a name", header + "A\xe2\x81\xa7,1,2\n",
         "umbrant: F line 2: the name 'A\\xE2\\x81\\xA7' holds an invisible character that "
         "reorders or hides text (a bidirectional control, a zero-width space or the like)"},
        {"an empty name", header + ",1,2\n", "umbrant: F line 2: the name is empty"},
        {"a name of 201 bytes", header + std::string(201, 'a') + ",1,2\n",
         "umbrant: F line 2: the name is longer than 200 bytes"},
        {"an elevation with an escape", "name,lat,lon,elevation\nA,1,2,\x1b[5m\n",
         "umbrant: F line 2: invalid elevation '\\x1B[5m': expected metres from -500 to 9000"},
    };
    Folder folder;
    const std::string path = (folder / "F").string();
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path, c.text);
        std::string expected = c.line;
        expected.replace(expected.find(" F "), 3, " " + path + " ");
        EXPECT_EQ(read_sites(path).error, expected);
    }
    {
        SCOPED_TRACE("a path that would clear the screen");
        const std::string odd = (folder / "a\nb\x1b[2J\\").string();
        write_file(odd, "name,lat,lon\n");
        EXPECT_EQ(read_sites(odd).error,
                  "umbrant: " + (folder / "").string() +
                      "a\\x0Ab\\x1B[2J\\\\ line 1: no site after the header");
        EXPECT_EQ(read_sites(odd + "x").error,
                  "umbrant: cannot read " + (folder / "").string() +
                      "a\\x0Ab\\x1B[2J\\\\x: No such file or directory");
    }
}

// What a name may hold: any script, the joiners that some scripts need,
// quotes and the characters that begin spreadsheet formulas (the CSV
// writer marks those).
TEST(SitesFile, NamesInAnyScriptAreKept) {
    Folder folder;
    const std::string path = (folder / "sites.csv").string();
    const std::vector<std::string> names = {
        "M\u00fcnchen", "\u5317\u4eac", "\u0646\u0627\u0645\u200c\u0647\u0627",
        "\u0915\u094d\u200d\u0937", "\"Lima, Peru\"", "=1+2", "-Ost", "a\\b",
        std::string(200, 'a')};
    std::string text = "name,lat,lon\n";
    for (const std::string& name : names) {
        std::string quoted;
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += "\"" + quoted + "\",1,2\n";
    }
    write_file(path, text);
    const Reading r = read_sites(path);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.names, names);
}

}  // namespace
