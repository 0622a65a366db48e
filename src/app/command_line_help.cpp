// The command line's synopsis, --help and --version texts.
#include <algorithm>
#include <string>

#include "app/command_line.h"
#include "app/option_forms.h"
#include "app/site_options.h"
#include "version.h"

namespace {

// One option of --help: its name in a column of its own, then the
// description in words wrapped to the width of a terminal.
void append_option_help(std::string& text, const char* option, const std::string& description) {
    constexpr std::size_t description_column = 23;
    constexpr std::size_t line_width = 79;
    std::string line = std::string("  ") + option;
    line.resize(std::max(line.size() + 1, description_column), ' ');
    std::size_t word_start = 0;
    bool line_has_word = false;
    while (word_start < description.size()) {
        std::size_t word_end = description.find(' ', word_start);
        if (word_end == std::string::npos) word_end = description.size();
        const std::string word = description.substr(word_start, word_end - word_start);
        // Width in characters: the degree sign takes two bytes.
        const std::size_t width_of_line = line.size() - (line.find("\u00b0") != std::string::npos);
        if (line_has_word && width_of_line + 1 + word.size() > line_width) {
            text += line + "\n";
            line.assign(description_column, ' ');
            line_has_word = false;
        }
        if (line_has_word) line += ' ';
        line += word;
        line_has_word = true;
        word_start = word_end + 1;
    }
    text += line + "\n";
}

}  // namespace

const char* usage_line() {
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
        "       umbrant -h | --help      umbrant -V | --version\n"
        "       umbrant                  (no option: the five questions of the dialogue)\n"
        "\n"
        "A canon of the local circumstances of solar eclipses for one observer.\n"
        "\n";
    append_option_help(text, "--from YEAR", std::string("first year: ") + year_form);
    append_option_help(text, "--to YEAR",
                       "last year, from --from to 4000 (default: --from). The canon runs "
                       "from the lunation at which the first year begins to the one at "
                       "which the year after the last begins, counting toward 1900.");
    append_option_help(text, "--lat LAT", std::string("latitude: ") + latitude_form);
    append_option_help(text, "--lon LON",
                       std::string("longitude: ") + longitude_form +
                           ". The dialogue asks for the longitude WEST positive: --lon "
                           "11.58E (Munich) is the dialogue's answer -11.58.");
    append_option_help(text, "--min-phase P",
                       std::string("least phase (magnitude) to report: ") + phase_form +
                           " (default 0)");
    append_option_help(text, "--format FORMAT",
                       std::string(format_form) +
                           " (default report, the text report; table is the one to read; "
                           "csv with --sites or --grid). With many sites json is JSON Lines, "
                           "one object per row; map is an SVG map of a --grid: one eclipse's "
                           "magnitude, or the count of eclipses (of --type) over the years. "
                           "For the eclipse as a whole, for no site (modern model): besselian "
                           "and besselian-json, the Besselian elements (cubic about the whole "
                           "TT hour nearest greatest eclipse); eclipses, eclipses-csv and "
                           "eclipses-json, one line per eclipse of the whole Earth: greatest "
                           "eclipse, type (hybrid too), gamma, magnitude, place, the Sun's "
                           "altitude, the path's width and central duration there; path and "
                           "path-csv, one central eclipse's path table (every minute of UT: "
                           "the limits, also at Delta T -/+ sigma in the CSV, the central "
                           "line, altitude, width, duration); geojson and kml, that path as "
                           "lines and areas for maps");
    append_option_help(text, "-o, --output FILE",
                       std::string("the file to write (default umbrant.txt): ") + output_form);
    append_option_help(text, "--utc-offset OFFSET",
                       std::string("also give the times at this fixed offset from UT, east "
                                   "positive: ") + offset_form);
    append_option_help(text, "--tz ZONE",
                       std::string("also give the times in this zone's civil time, with its "
                                   "offset and abbreviation (before the zone's first rule, its "
                                   "local mean time, LMT): ") + zone_form +
                           ". Not with --utc-offset; neither with --format report (UT).");
    append_option_help(text, "--type TYPES",
                       std::string("only the eclipses of these types at the site (for the "
                                   "eclipse as a whole, of the whole path): ") +
                           type_form +
                           " (modern model: those whose types within one sigma of Delta T "
                           "include one of them)");
    append_option_help(text, "--name TEXT",
                       std::string("shown in the titles of the table, json, svg and ics (not "
                                   "with report or csv, which have none): ") +
                           name_form);
    append_option_help(text, "-j, --jobs N", std::string(jobs_form) + " (as UMBRANT_JOBS)");
    append_option_help(text, "-q, --quiet", "no banner or progress display on standard error");
    append_option_help(text, "--model MODEL",
                       std::string(model_form) +
                           " (default modern: within seconds of published circumstances; "
                           "traditional gives the dialogue's canon, as UMBRANT_MODEL does "
                           "for the dialogue)");
    append_option_help(text, "--elevation METRES",
                       std::string("the observer's height: ") + elevation_form +
                           " (default 0). It brings the observer nearer the Moon; "
                           "sunrise and sunset stay those of the sea-level horizon.");
    for (const auto& [option, description] : site_options_help()) {
        append_option_help(text, option.c_str(), description);
    }
    append_option_help(text, "-h, --help", "this text");
    append_option_help(text, "-V, --version", "the version");
    text +=
        "\n"
        "Years are astronomical (0 is 1 BC, -584 is 585 BC). Dates are Julian before\n"
        "1582 October 15 and Gregorian from then on; times are UT, and also local with\n"
        "--tz or --utc-offset. Exit status: 0 on success, 1 when the run fails, 2 for a\n"
        "bad command line.\n";
    return text;
}

std::string version_text() { return std::string("umbrant ") + umbrant_version + "\n"; }

