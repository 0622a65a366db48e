// README's examples of the command line, run as shown: every line of a code
// block that starts with "build/umbrant" runs through the built program in
// a folder of its own (with a docs/ folder, as a fresh clone has) and
// succeeds with nothing on standard error; where README shows what one
// writes to standard output, the program writes those lines first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "option_program.h"

using option_program::Result;
using option_program::Scratch;

namespace {

struct Example {
    std::size_t line_number;
    std::vector<std::string> arguments;  // after build/umbrant
    std::vector<std::string> shown;      // the output README shows, if any
};

constexpr char code_indent[] = "    ";
constexpr char command[] = "    build/umbrant ";
constexpr char elision[] = "    ...";

std::vector<Example> readme_examples() {
    std::ifstream in(UMBRANT_README);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Example> examples;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(command, 0) != 0) continue;
        Example e{i + 1, {}, {}};
        std::istringstream words(lines[i].substr(std::string(command).size()));
        for (std::string word; words >> word;) e.arguments.push_back(word);
        // A block of output follows after one blank line and ends in "...".
        std::size_t j = i + 1;
        if (j + 1 < lines.size() && lines[j].empty() && lines[j + 1].rfind(code_indent, 0) == 0 &&
            lines[j + 1].rfind(command, 0) != 0) {
            std::vector<std::string> shown;
            for (j = i + 2; j < lines.size() && (lines[j].empty() || lines[j].rfind(code_indent, 0) == 0);
                 ++j) {
                if (lines[j] == elision) {
                    e.shown = shown;
                    break;
                }
                shown.push_back(lines[j].empty() ? "" : lines[j].substr(4));
            }
        }
        examples.push_back(e);
    }
    return examples;
}

TEST(ReadmeExamples, RunAsShown) {
    const std::vector<Example> examples = readme_examples();
    ASSERT_GE(examples.size(), 6u) << UMBRANT_README;
    bool table_shown = false;
    for (const Example& e : examples) {
        SCOPED_TRACE("README.md line " + std::to_string(e.line_number));
        Scratch folder;
        std::filesystem::create_directory(folder.work() / "docs");
        const Result r = folder.run(e.arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (e.shown.empty()) continue;
        std::istringstream out(r.out);
        for (const std::string& expected : e.shown) {
            std::string line;
            ASSERT_TRUE(std::getline(out, line)) << "the output ends before: " << expected;
            EXPECT_EQ(line, expected);
        }
        table_shown = table_shown || r.out.rfind("Solar eclipses seen from", 0) == 0;
    }
    EXPECT_TRUE(table_shown) << "README shows no table";
}

}  // namespace
