// The command line's options read into the settings of one run.
#include "app/command_line.h"

#include <getopt.h>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "app/option_values.h"
#include "app/run_lunations.h"
#include "app/site_options.h"
#include "app/whole_earth_run.h"
#include "ephem/longitude_convention.h"
#include "input/angle_text.h"
#include "process/shown_text.h"

namespace {

// getopt_long's code of an option: its short form, or 256 and more for
// the options without one.
constexpr int first_long_only_code = 256;

int code_of(const OptionRow& row) {
    return row.short_name != '\0' ? row.short_name
                                   : first_long_only_code + static_cast<int>(row.id);
}

// getopt_long's table, from the option table, ending in a row of zeros.
std::array<option, option_count + 1> getopt_table() {
    std::array<option, option_count + 1> table{};
    for (const OptionRow& row : option_table()) {
        table[static_cast<std::size_t>(row.id)] = {
            row.name, row.value != nullptr ? required_argument : no_argument, nullptr,
            code_of(row)};
    }
    return table;
}

// The short options for getopt: '+' stops at the first argument that is
// not an option, so that argv is never permuted; ':' reports a missing
// value as ':', apart from an unknown option.
std::string short_options() {
    std::string text = "+:";
    for (const OptionRow& row : option_table()) {
        if (row.short_name == '\0') continue;
        text += row.short_name;
        if (row.value != nullptr) text += ':';
    }
    return text;
}

// The row of a code getopt_long returned, or nothing for one of no option.
const OptionRow* row_of_code(int code) {
    for (const OptionRow& row : option_table()) {
        if (code_of(row) == code) return &row;
    }
    return nullptr;
}

std::string invalid_value(const OptionRow& row, std::string_view value) {
    std::string line = "umbrant: invalid " + option_name(row) + " '" + shown_text(value) +
                       "': expected " + option_form(row);
    // An angle whose marks look right but are other characters (the
    // ordinal º for the degree sign, a left quotation mark for a prime):
    // the line names the character, which the example would not show.
    if (const std::uint32_t c = foreign_mark(value);
        (row.id == OptionId::lat || row.id == OptionId::lon) && c != 0) {
        char name[128];
        std::snprintf(name, sizeof name,
                      " (U+%04X is no mark: degrees \u00b0 or d, minutes \u2032 or ', "
                      "seconds \u2033 or \")",
                      static_cast<unsigned>(c));
        line += name;
    }
    return line;
}

ParsedCommandLine failure(std::string line) {
    ParsedCommandLine parsed{};
    parsed.action = CommandLineAction::error;
    parsed.error = std::move(line);
    return parsed;
}

ParsedCommandLine unexpected_argument(const char* argument) {
    return failure("umbrant: unexpected argument '" + shown_text(argument) +
                   "' (every value follows its option)");
}

// The line for an unknown or ambiguous option ("--lattitude", "-x", "--m"):
// with the option meant, where one is near enough and the text is no
// prefix of an option (then it is ambiguous, and getopt_long said so).
std::string unknown_option(const std::string& shown) {
    std::string line = "umbrant: unknown or ambiguous option '" + shown_text(shown) + "' (";
    bool prefix = false;
    for (const OptionRow& row : option_table()) {
        prefix = prefix || (std::string("--") + row.name).starts_with(shown);
    }
    if (shown.starts_with("--") && !prefix) {
        if (const std::optional<OptionId> meant = option_meant(shown)) {
            line += "did you mean --" + std::string(option_spec(*meant).name) + "? ";
        }
    }
    return line + "umbrant --help lists the options)";
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, char** argv) {
    ParsedCommandLine parsed{};
    if (argc <= 1) {
        parsed.action = CommandLineAction::dialogue;
        return parsed;
    }
    CommandLineOptions& options = parsed.options;
    options.least_phase = 0.0;
    options.format = OutputFormat::report;
    options.output_path = "umbrant.txt";
    options.quiet = false;
    options.path_only = false;
    // The command line serves present-day users first: the modern model,
    // within seconds of published circumstances, unless asked otherwise.
    options.model = EphemerisModel::modern;
    options.types = 0;
    options.elevation_m = 0.0;

    const std::array<option, option_count + 1> long_options = getopt_table();
    const std::string short_text = short_options();
    const auto next_option = [&] {
        return getopt_long(argc, argv, short_text.c_str(), long_options.data(), nullptr);
    };
    // The value each option was first given, to name both when one comes twice.
    std::array<std::optional<std::string>, option_count> given;
    const auto was_given = [&given](OptionId id) {
        return given[static_cast<std::size_t>(id)].has_value();
    };
    const auto given_value = [&given](OptionId id) -> const std::string& {
        return *given[static_cast<std::size_t>(id)];
    };
    // The years of the run, for every kind of run alike: those of the one
    // eclipse asked for (until it is found, the year its date or lunation
    // falls in), else --from to --to, --to defaulting to --from. The error
    // line when --to precedes --from, else "".
    const auto settle_years = [&](CommandLineOptions& options) -> std::string {
        if (one_eclipse(options.many)) {
            options.first_year = options.last_year = one_eclipse_year(options.many);
        } else if (!was_given(OptionId::to)) {
            options.last_year = options.first_year;
        } else if (options.last_year < options.first_year) {
            return "umbrant: --to " + given_value(OptionId::to) + " is before --from " +
                   given_value(OptionId::from) + ": the last year must not precede the first";
        }
        return "";
    };

    optind = 0;  // glibc: start a new scan and reset getopt's state
    opterr = 0;  // the error lines below replace getopt's own messages
    while (true) {
        const int code = next_option();
        if (code == -1) break;
        if (code == ':') {
            const OptionRow& row = *row_of_code(optopt);
            return failure("umbrant: " + option_name(row) + " needs a value: " +
                           option_form(row));
        }
        if (code == '?') {
            // optopt is the unknown short option, or the code of a long option
            // given a value it does not take (-q, -h, -V never fail alone), or
            // 0 for an unknown long option, which getopt_long has passed.
            const OptionRow* row = optopt != 0 ? row_of_code(optopt) : nullptr;
            if (row != nullptr && row->value == nullptr) {
                return failure("umbrant: " + option_name(*row) + " takes no value ('" +
                               shown_text(argv[optind - 1]) + "')");
            }
            std::string shown = std::string("-") + static_cast<char>(optopt);
            if (optopt == 0) {
                shown = argv[optind - 1];
                shown = shown.substr(0, shown.find('='));
            }
            return failure(unknown_option(shown));
        }
        const OptionRow& row = *row_of_code(code);
        if (row.id == OptionId::help || row.id == OptionId::version) {
            // The answer comes whatever options follow, but not with an
            // argument that is no option: "-V extra" is a mistake.
            while (next_option() != -1) {
            }
            if (optind < argc) return unexpected_argument(argv[optind]);
            parsed.action = row.id == OptionId::help ? CommandLineAction::help
                                                      : CommandLineAction::version;
            return parsed;
        }
        const std::string value = optarg != nullptr ? optarg : "";
        std::optional<std::string>& first = given[static_cast<std::size_t>(row.id)];
        if (first && row.value == nullptr) {
            return failure("umbrant: " + option_name(row) + " given twice");
        }
        if (first) {
            return failure("umbrant: " + option_name(row) + " given twice ('" +
                           shown_text(*first) + "', then '" + shown_text(value) + "')");
        }
        first = value;
        if (row.id == OptionId::quiet) {
            options.quiet = true;
            continue;
        }
        if (row.id == OptionId::path_only) {
            options.path_only = true;
            continue;
        }
        if (row.id == OptionId::tz) {
            const ZoneValueError zone_error = time_zone_error(value);
            if (zone_error.system_data) {
                ParsedCommandLine fault = failure(zone_error.line);
                fault.action = CommandLineAction::system_data_fault;
                return fault;
            }
            if (!zone_error.line.empty()) return failure(zone_error.line);
        }
        if (!row.take(value, options)) return failure(invalid_value(row, value));
    }
    if (optind < argc) return unexpected_argument(argv[optind]);
    if (whole_earth_format(options.format)) {
        // The eclipse as a whole: a run for no site, with checks of its own.
        std::vector<std::string> names;
        for (const OptionRow& row : option_table()) {
            if (was_given(row.id)) names.push_back(option_name(row));
        }
        const std::string whole_error = whole_earth_conflict(names, options);
        if (!whole_error.empty()) return failure(whole_error);
        if (const std::string years_error = settle_years(options); !years_error.empty()) {
            return failure(years_error);
        }
        parsed.action = CommandLineAction::run;
        return parsed;
    }
    if ((options.types & hybrid_type_bit) != 0) {
        return failure("umbrant: --type hybrid is a type of the eclipse as a whole: give it "
                       "with --format eclipses, eclipses-csv, eclipses-json, besselian or "
                       "besselian-json");
    }
    GivenOptions given_options{};
    for (OptionId id : {OptionId::sites, OptionId::grid, OptionId::date, OptionId::lunation,
                        OptionId::shard}) {
        given_options.site[static_cast<int>(id) - static_cast<int>(OptionId::sites)] =
            was_given(id);
    }
    given_options.lat = was_given(OptionId::lat);
    given_options.lon = was_given(OptionId::lon);
    given_options.from = was_given(OptionId::from);
    given_options.to = was_given(OptionId::to);
    given_options.grid_points = options.many.grid ? grid_site_count(*options.many.grid) : 0;
    given_options.path_only = options.path_only;
    // A run over many sites writes CSV unless told otherwise.
    if (many_sites(options.many) && !was_given(OptionId::format)) {
        options.format = OutputFormat::csv;
    }
    const std::string many_error = site_options_conflict(given_options, options.format);
    if (!many_error.empty()) return failure(many_error);
    const bool one = one_eclipse(options.many);
    // One eclipse drawn for no site: the map chooses its own grid.
    const bool many = many_sites(options.many) ||
                      (one && options.format == OutputFormat::map && !given_options.lat &&
                       !given_options.lon);
    if (many && was_given(OptionId::name)) {
        return failure(std::string("umbrant: --name and ") +
                       (was_given(OptionId::sites) ? "--sites" : "--grid") +
                       " exclude each other: the rows name each site");
    }
    for (OptionId required : {OptionId::from, OptionId::lat, OptionId::lon}) {
        if (!was_given(required) && !(many && required != OptionId::from) &&
            !(one && required == OptionId::from)) {
            const OptionRow& row = option_spec(required);
            return failure("umbrant: " + option_name(row) + " is required: " +
                           option_form(row));
        }
    }
    // The run over one eclipse sets its years anew from the eclipse found.
    if (const std::string years_error = settle_years(options); !years_error.empty()) {
        return failure(years_error);
    }
    const std::string format_error = format_conflict(
        {was_given(OptionId::tz), was_given(OptionId::utc_offset), was_given(OptionId::name)},
        options.format, options.first_year);
    if (!format_error.empty()) return failure(format_error);
    parsed.action = CommandLineAction::run;
    return parsed;
}

RunDescription run_description_of(const CommandLineOptions& options) {
    RunDescription run{};
    run.settings.first_year = options.first_year;
    run.settings.last_year = options.last_year;
    run.settings.site.latitude = options.latitude_deg;
    run.settings.site.longitude = flip_longitude_convention(options.longitude_east_deg);
    run.settings.site.height_m = options.elevation_m;
    run.settings.least_phase = options.least_phase;
    run.model = options.model;
    run.utc_offset_minutes = options.utc_offset_minutes;
    run.time_zone = options.time_zone;
    run.site_name = options.site_name;
    run.types = options.types;
    return run;
}
