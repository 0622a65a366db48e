// The options that --help lists and those that the manual page's OPTIONS
// section describes are the same set: an option added to one and not the
// other fails here, named.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace {

// The option names at the start of each option line of --help: "  -o,
// --output FILE  the file ..." gives -o and --output (the names run on
// while one ends with a comma).
std::set<std::string> options_of_help(const std::string& help) {
    std::set<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word.front() != '-') break;
            const bool more = word.back() == ',';
            if (more) word.pop_back();
            names.insert(word);
            if (!more) break;
        }
    }
    return names;
}

// The option names in the tag line of each .TP paragraph of the manual
// page's OPTIONS section, with roff's \- read as a minus and its font
// changes dropped: ".BI \-o " FILE\fR, \fP" \-\-output " FILE"" gives -o and
// --output.
std::set<std::string> options_of_manual(const std::string& page) {
    std::set<std::string> names;
    std::istringstream lines(page);
    bool in_options = false;
    bool tag_next = false;
    const std::regex font(R"(\\f[RBIP])");
    const std::regex name(R"((^|[\s"])(--?[A-Za-z][A-Za-z0-9-]*))");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            in_options = line == ".SH OPTIONS";
            continue;
        }
        if (!in_options) continue;
        if (line == ".TP") {
            tag_next = true;
            continue;
        }
        if (!tag_next) continue;
        tag_next = false;
        std::string tag = std::regex_replace(line, font, "");
        for (std::size_t at = tag.find("\\-"); at != std::string::npos; at = tag.find("\\-")) {
            tag.replace(at, 2, "-");
        }
        // The macro itself (.B, .BI, .BR) is no option.
        tag = tag.substr(tag.find(' ') == std::string::npos ? tag.size() : tag.find(' '));
        for (auto m = std::sregex_iterator(tag.begin(), tag.end(), name);
             m != std::sregex_iterator(); ++m) {
            names.insert((*m)[2].str());
        }
    }
    return names;
}

std::string missing_from(const std::set<std::string>& names, const std::set<std::string>& in) {
    std::string missing;
    for (const std::string& n : names) {
        if (in.count(n) == 0) missing += (missing.empty() ? "" : " ") + n;
    }
    return missing;
}

TEST(HelpAndManual, ListTheSameOptions) {
    std::ifstream file(UMBRANT_MANUAL);
    ASSERT_TRUE(file.good()) << UMBRANT_MANUAL;
    const std::string page((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::set<std::string> help = options_of_help(help_text());
    const std::set<std::string> manual = options_of_manual(page);
    // The parsers themselves: the options that were there from the start.
    for (const char* known : {"--from", "--lat", "-o", "--output", "-h", "--help"}) {
        EXPECT_EQ(help.count(known), 1u) << known << " not found in --help";
        EXPECT_EQ(manual.count(known), 1u) << known << " not found in docs/umbrant.1";
    }
    EXPECT_EQ(missing_from(help, manual), "")
        << "in --help but not in the OPTIONS of docs/umbrant.1";
    EXPECT_EQ(missing_from(manual, help), "")
        << "in the OPTIONS of docs/umbrant.1 but not in --help";
}

}  // namespace
