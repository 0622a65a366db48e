// The sites file through the built program: given as a FIFO, as standard
// input that is a pipe, as what cannot be a sites file (a directory,
// /dev/zero, a missing path that would clear the screen), and names that
// a spreadsheet or a JSON reader would misread. Each run ends within a
// time limit with its rows or one line.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "option_program.h"

namespace {

using namespace option_program;

// The eclipse of 1999 August 11, total in southern Germany.
const Arguments one_eclipse = {"--date", "1999-08-11", "-o", "-"};
const std::string sites_text =
    "name,lat,lon\nMunich,48.14N,11.58E\nStuttgart,48.78,9.18\n\"Augsburg, Bavaria\",48.37,10.9\n";

// A run that still has not ended after this long has hung: it is killed,
// and the test fails on its signal.
constexpr auto hung_after = std::chrono::seconds(30);

Launch ended_in_time(Launch launch = {}) {
    const auto started = std::make_shared<std::chrono::steady_clock::time_point>(
        std::chrono::steady_clock::now());
    launch.watch = [started](pid_t pid) {
        if (std::chrono::steady_clock::now() - *started > hung_after) kill(pid, SIGKILL);
    };
    return launch;
}

// Writes `text` into the FIFO once a reader opens it.
std::thread fifo_writer(const std::string& fifo, const std::string& text) {
    return std::thread([fifo, text] {
        const int out = open(fifo.c_str(), O_WRONLY);
        if (out < 0) return;
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = write(out, text.data() + done, text.size() - done);
            if (put <= 0) break;
            done += static_cast<std::size_t>(put);
        }
        close(out);
    });
}

TEST(SitesInput, AFifoAndAPipedStandardInputGiveTheRowsOfTheFile) {
    signal(SIGPIPE, SIG_IGN);
    Scratch folder;
    write_file(folder.work() / "sites.csv", sites_text);
    const Result from_file = folder.run(joined({"--sites", "sites.csv"}, one_eclipse));
    ASSERT_EQ(from_file.status, 0) << from_file.err;
    ASSERT_NE(from_file.out.find("\"Augsburg, Bavaria\",48.37,10.9,"), std::string::npos);

    const std::string fifo = (folder.work() / "sites.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        SCOPED_TRACE("--sites FIFO");
        std::thread writer = fifo_writer(fifo, sites_text);
        const Result r =
            folder.run(joined({"--sites", "sites.fifo"}, one_eclipse), ended_in_time());
        writer.join();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, from_file.out);
    }
    {
        // Standard input a pipe (the FIFO): the first pass drained it.
        SCOPED_TRACE("--sites /dev/stdin");
        Launch launch = ended_in_time();
        launch.input_path = fifo;
        std::thread writer = fifo_writer(fifo, sites_text);
        const Result r = folder.run(joined({"--sites", "/dev/stdin"}, one_eclipse), launch);
        writer.join();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, from_file.out);
    }
}

TEST(SitesInput, WhatCannotBeASitesFileFailsAtOnceWithOneLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"folder", "umbrant: cannot read folder: Is a directory"},
        {"/dev/zero",
         "umbrant: /dev/zero line 1: longer than 4096 bytes: expected a header line "
         "name,lat,lon or name,lat,lon,elevation"},
        {"a\nb\x1b[2J\x1b]0;title\x07.csv",
         "umbrant: cannot read a\\x0Ab\\x1B[2J\\x1B]0;title\\x07.csv: No such file or "
         "directory"},
    };
    for (const auto& [path, line] : cases) {
        SCOPED_TRACE(line);
        Scratch folder;
        std::filesystem::create_directory(folder.work() / "folder");
        const Result r = folder.run({"--sites", path, "--from", "2000", "-o", "rows.csv"},
                                    ended_in_time());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, line + "\n");
        EXPECT_EQ(folder.listing(), std::set<std::string>{"folder"});
    }
}

// Names a spreadsheet would run as formulas are marked as text in the CSV
// (their coordinates, numbers, never); names that are no text are refused,
// so that the JSON Lines are always JSON.
TEST(SitesInput, NamesReachEveryFormatAsText) {
    Scratch folder;
    write_file(folder.work() / "sites.csv",
               "name,lat,lon\n\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",48.14,11.58\n"
               "-Ost,48.14,11.58\n@x,48.14,11.58\n\"a\\\"\"b\",48.14,11.58\n");
    const Result csv = folder.run(joined({"--sites", "sites.csv"}, one_eclipse));
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::vector<std::string> starts;
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) starts.push_back(line.substr(0, line.find(",48.14,")));
    EXPECT_EQ(starts, (std::vector<std::string>{
                          "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"", "'-Ost", "'@x",
                          "\"a\\\"\"b\""}));

    const Result json =
        folder.run(joined({"--sites", "sites.csv", "--format", "json"}, one_eclipse));
    ASSERT_EQ(json.status, 0) << json.err;
    std::vector<std::string> names;
    std::istringstream objects(json.out);
    while (std::getline(objects, line)) names.push_back(nlohmann::json::parse(line).at("site"));
    EXPECT_EQ(names, (std::vector<std::string>{"=HYPERLINK(\"http://x\",\"y\")", "-Ost", "@x",
                                               "a\\\"b"}));

    write_file(folder.work() / "sites.csv",
               "name,lat,lon\nMunich,48.14,11.58\n\"evil\xe2\x80\xae\x1b[2J\",48.14,11.58\n");
    const Result bad =
        folder.run(joined({"--sites", "sites.csv", "--format", "json"}, one_eclipse));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "umbrant: sites.csv line 3: the name 'evil\\xE2\\x80\\xAE\\x1B[2J' holds an "
              "invisible character that reorders or hides text (a bidirectional control, a "
              "zero-width space or the like)\n");
}

}  // namespace
