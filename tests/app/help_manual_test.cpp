// The options that --help lists and those that the manual page's OPTIONS
// section describes are the same set: an option added to one and not the
// other fails here, named. And every CSV column and JSON member the program
// writes is named in the manual page's CSV AND JSON FIELDS section.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "output/csv_format.h"
#include "output/eclipses_format.h"
#include "output/json_format.h"
#include "output/site_rows.h"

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

// The manual page's text from `.SH first` to the next section heading,
// roff's \- read as a minus and its font changes dropped.
std::string manual_section(const std::string& page, const std::string& first) {
    const std::size_t start = page.find(".SH " + first + "\n");
    if (start == std::string::npos) return "";
    const std::size_t end = page.find("\n.SH ", start + 1);
    std::string text = page.substr(start, end == std::string::npos ? end : end - start);
    text = std::regex_replace(text, std::regex(R"(\\f[RBIP])"), "");
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-")) {
        text.replace(at, 2, "-");
    }
    return text;
}

// The names of a CSV header line.
std::vector<std::string> header_names(const std::string& line) {
    std::vector<std::string> names;
    std::istringstream fields(line.substr(0, line.find('\r')));
    for (std::string name; std::getline(fields, name, ',');) names.push_back(name);
    return names;
}

// The names not found in `text` as whole words (between spaces, commas,
// quotes or line ends, as the manual page writes them after .BR).
std::string unnamed_in(const std::vector<std::string>& names, const std::string& text) {
    std::string missing;
    for (const std::string& name : names) {
        const std::regex word("(^|[\\s\",])" + name + "($|[\\s\",])");
        if (!std::regex_search(text, word)) missing += (missing.empty() ? "" : " ") + name;
    }
    return missing;
}

TEST(HelpAndManual, TheManualNamesEveryCsvColumnAndJsonMember) {
    std::ifstream file(UMBRANT_MANUAL);
    ASSERT_TRUE(file.good()) << UMBRANT_MANUAL;
    const std::string page((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::string fields = manual_section(page, "CSV AND JSON FIELDS");
    ASSERT_FALSE(fields.empty()) << "no section CSV AND JSON FIELDS";

    // The widest header: the modern model (the band over Delta T) with a
    // clock (the local times); and every setting of the JSON.
    RunDescription run{};
    run.settings.first_year = run.settings.last_year = 1999;
    run.settings.site.height_m = 520.0;
    run.model = EphemerisModel::modern;
    run.time_zone = "Europe/Berlin";
    run.site_name = "Munich";
    run.types = 4;
    std::string csv;
    append_csv_header(csv, run);
    const std::vector<std::string> columns = header_names(csv);
    ASSERT_GT(columns.size(), 50u);
    EXPECT_EQ(unnamed_in(columns, fields), "") << "CSV columns the manual page does not name";

    std::string json;
    append_json_opening(json, run);
    std::vector<std::string> members;
    const std::regex member("\"([a-z_]+)\":");
    for (auto m = std::sregex_iterator(json.begin(), json.end(), member);
         m != std::sregex_iterator(); ++m) {
        members.push_back((*m)[1].str());
    }
    ASSERT_GT(members.size(), 10u);
    EXPECT_EQ(unnamed_in(members, fields), "") << "JSON settings the manual page does not name";

    // A run over many sites puts three columns first.
    std::string sites;
    append_site_rows_header(sites, SiteRowFormat::csv, run);
    std::vector<std::string> site_columns = header_names(sites);
    site_columns.resize(3);
    EXPECT_EQ(unnamed_in(site_columns, manual_section(page, "OPTIONS") + fields), "")
        << "the columns of many sites the manual page does not name";

    // The list of the eclipses of the whole Earth, described with its format.
    std::string whole;
    append_eclipses_csv(whole, {});
    EXPECT_EQ(unnamed_in(header_names(whole), manual_section(page, "OPTIONS")), "")
        << "the columns of --format eclipses-csv the manual page does not name";
}

}  // namespace
