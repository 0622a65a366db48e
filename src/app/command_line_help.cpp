// The command line's synopsis, --help and --version texts.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/option_table.h"
#include "app/site_options.h"
#include "version.h"

namespace {

// Width in characters: every byte but UTF-8's continuation bytes starts
// one (the degree sign takes two bytes, the primes three).
std::size_t characters(std::string_view text) {
    // The top two bits decide: the degree sign is the bytes C2 B0, where C2 masks to C0 and
    // counts, while B0 masks to 80 and does not, giving a width of 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// One option of --help: its name in a column of its own, then the
// description in words wrapped to the width of a terminal.
void append_option_help(std::string& text, const char* option, const std::string& description) {
    constexpr std::size_t description_column = 23;
    constexpr std::size_t line_width = 79;
    std::string line = std::string("  ") + option;
    // "-o, --output FILE" makes 19 bytes with its indent and is padded to 23; a name that reaches
    // the column or passes it still gets one space before its description.
    line.resize(std::max(line.size() + 1, description_column), ' ');
    std::size_t word_start = 0;
    bool line_has_word = false;
    while (word_start < description.size()) {
        std::size_t word_end = description.find(' ', word_start);
        if (word_end == std::string::npos) word_end = description.size();
        const std::string word = description.substr(word_start, word_end - word_start);
        // The 1 is the joining space: after 70 characters a word of 8 fills the line to 79 and
        // stays, one of 9 wraps. Without the line_has_word test, a word too wide for the column
        // would leave a line with no description before it.
        if (line_has_word && characters(line) + 1 + characters(word) > line_width) {
            text += line + "\n";
            line.assign(description_column, ' ');
            line_has_word = false;
        }
        if (line_has_word) line += ' ';
        line += word;
        line_has_word = true;
        // After the last word this is one past the size, which ends the loop.
        word_start = word_end + 1;
    }
    // The loop writes a line only when it wraps, so the last one is still pending here; an empty
    // description still shows its option.
    text += line + "\n";
}

}  // namespace

const char* usage_line() {
    // main prints this with fputs after an error line, and help_text starts with it, so both rely
    // on the newline at its end.
    return "usage: umbrant --from YEAR [--to YEAR] --lat LAT --lon LON [--min-phase P] "
           "[--format table|report|csv|json|svg|ics] [-o FILE] [--tz ZONE | --utc-offset "
           "+-HH:MM] [--type TYPES] [--name TEXT] [-j N] [-q] [--model modern|traditional] "
           "[--elevation METRES]\n";
}

std::string help_text() {
    std::string text = usage_line();
    text += site_options_synopsis;
    text +=
        "       umbrant --format besselian|besselian-json|eclipses|eclipses-csv|eclipses-json\n"
        "               (--from YEAR [--to YEAR] | --date YYYY-MM-DD | --lunation N)\n"
        "               [--type TYPES] [-o FILE]\n"
        "       umbrant --format path|path-csv|geojson|kml (--date YYYY-MM-DD | --lunation N)\n"
        "               [-o FILE]\n"
        "       umbrant serve [--port N] [--bind ADDR]   (the page and its API: see the manual)\n"
        "       umbrant -h | --help      umbrant -V | --version\n"
        "       umbrant                  (no option: the five questions of the dialogue)\n"
        "\n"
        "A canon of the local circumstances of solar eclipses for one observer.\n"
        "\n";
    for (const OptionRow& row : option_table()) {
        // "-o, --output FILE", "--from YEAR", "-q, --quiet".
        std::string shown;
        if (row.short_name != '\0') shown = std::string("-") + row.short_name + ", ";
        shown += std::string("--") + row.name;
        // A null value marks an option without an argument, the same test getopt_table uses, so
        // help and parser agree.
        if (row.value != nullptr) shown += std::string(" ") + row.value;
        append_option_help(text, shown.c_str(), option_help(row));
    }
    text +=
        "\n"
        "Years are astronomical (0 is 1 BC, -584 is 585 BC). Dates are Julian before\n"
        "1582 October 15 and Gregorian from then on; times are UT, and also local with\n"
        "--tz or --utc-offset. Exit status: 0 on success, 1 when the run fails, 2 for a\n"
        "bad command line.\n";
    return text;
}

std::string version_text() { return std::string("umbrant ") + umbrant_version + "\n"; }

