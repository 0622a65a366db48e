// The command line's options read into the settings of one run, and its help
// text.
#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "input/angle_text.h"
#include "process/environment.h"
#include "app/option_forms.h"
#include "app/option_values.h"
#include "process/shown_text.h"
#include "app/site_options.h"
#include "app/whole_earth_run.h"
#include "input/value_text.h"
#include "canon/canon_settings.h"
#include "canon/longitude_convention.h"
#include "time/time_units.h"
#include "version.h"

namespace {

constexpr double greatest_latitude_deg = 90.0;
constexpr double greatest_longitude_deg = 180.0;
// Civil time offsets in use run from UTC-12:00 to UTC+14:00; both ways to
// 14 hours covers them all.
constexpr int greatest_offset_minutes = 14 * minutes_per_hour;
constexpr int greatest_jobs = static_cast<int>(max_job_count);
// The observer's height above sea level, metres: from the shore of the Dead
// Sea (-430 m) to above the highest summit (8849 m).
constexpr double lowest_elevation_m = -500.0;
constexpr double highest_elevation_m = 9000.0;

// getopt_long's codes for the options without a short form.
enum LongOnly : int {
    opt_from = 256,
    opt_to,
    opt_lat,
    opt_lon,
    opt_min_phase,
    opt_format,
    opt_utc_offset,
    opt_model,
    opt_elevation,
    opt_tz,
    opt_type,
    opt_name,
    opt_sites,  // the site options in SiteOption's order, from here
    opt_end = opt_sites + site_option_count,  // one past the last code
};

constexpr option long_options[] = {
    {"from", required_argument, nullptr, opt_from},
    {"to", required_argument, nullptr, opt_to},
    {"lat", required_argument, nullptr, opt_lat},
    {"lon", required_argument, nullptr, opt_lon},
    {"min-phase", required_argument, nullptr, opt_min_phase},
    {"format", required_argument, nullptr, opt_format},
    {"output", required_argument, nullptr, 'o'},
    {"utc-offset", required_argument, nullptr, opt_utc_offset},
    {"jobs", required_argument, nullptr, 'j'},
    {"quiet", no_argument, nullptr, 'q'},
    {"model", required_argument, nullptr, opt_model},
    {"elevation", required_argument, nullptr, opt_elevation},
    {"tz", required_argument, nullptr, opt_tz},
    {"type", required_argument, nullptr, opt_type},
    {"name", required_argument, nullptr, opt_name},
    {"sites", required_argument, nullptr, opt_sites},
    {"grid", required_argument, nullptr, opt_sites + 1},
    {"date", required_argument, nullptr, opt_sites + 2},
    {"lunation", required_argument, nullptr, opt_sites + 3},
    {"shard", required_argument, nullptr, opt_sites + 4},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// '+': stop at the first argument that is not an option, so that argv is
// never permuted; ':': report a missing value as ':', apart from an
// unknown option.
constexpr char short_options[] = "+:o:j:qhV";

// The name of an option as the user reads it, "--lat" or "-o/--output".
std::string option_name(int code) {
    for (const option& o : long_options) {
        if (o.name != nullptr && o.val == code) {
            std::string name = "--";
            name += o.name;
            if (code < opt_from) name = std::string("-") + static_cast<char>(code) + "/" + name;
            return name;
        }
    }
    return std::string("-") + static_cast<char>(code);
}

const char* accepted_form(int code) {
    switch (code) {
        case opt_from:
        case opt_to: return year_form;
        case opt_lat: return latitude_form;
        case opt_lon: return longitude_form;
        case opt_min_phase: return phase_form;
        case opt_format: return format_form;
        case 'o': return output_form;
        case opt_utc_offset: return offset_form;
        case 'j': return jobs_form;
        case opt_model: return model_form;
        case opt_elevation: return elevation_form;
        case opt_tz: return zone_form;
        case opt_type: return type_form;
        case opt_name: return name_form;
        default:
            if (code >= opt_sites && code < opt_end) {
                return site_option_form(static_cast<SiteOption>(code - opt_sites));
            }
            return "";
    }
}

std::string invalid_value(int code, std::string_view value) {
    return "umbrant: invalid " + option_name(code) + " '" + shown_text(value) +
           "': expected " + accepted_form(code);
}

// +H:MM, +HH:MM, -H:MM or -HH:MM, in minutes east of Greenwich. The sign
// is required: which way an offset counts is the one thing not to guess.
std::optional<int> utc_offset(std::string_view text) {
    bool negative = false;
    bool signed_ = false;
    text = take_sign(text, negative, signed_);
    if (!signed_) return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    if (!all_digits(hours) || hours.size() > 2 || !all_digits(minutes) ||
        minutes.size() != 2) {
        return std::nullopt;
    }
    int h = 0;
    int m = 0;
    std::from_chars(hours.data(), hours.data() + hours.size(), h);
    std::from_chars(minutes.data(), minutes.data() + minutes.size(), m);
    if (m >= minutes_per_hour) return std::nullopt;
    const int total = minutes_per_hour * h + m;
    if (total > greatest_offset_minutes) return std::nullopt;
    return negative ? -total : total;
}

// -0 as 0: a value of the command line is echoed in the outputs (the
// report's "phase >= 0.000", the JSON's settings), where -0 means nothing.
double without_negative_zero(double value) { return value + 0.0; }

// One option's value into the options; false when it is not valid.
bool take_value(int code, std::string_view value, CommandLineOptions& options) {
    switch (code) {
        case opt_from:
        case opt_to: {
            const auto year = whole_number(value, earliest_canon_year, latest_canon_year);
            if (!year) return false;
            (code == opt_from ? options.first_year : options.last_year) = *year;
            return true;
        }
        case opt_lat: {
            const auto latitude = angle(value, 'N', 'S', greatest_latitude_deg);
            if (!latitude) return false;
            options.latitude_deg = without_negative_zero(*latitude);
            return true;
        }
        case opt_lon: {
            const auto longitude = angle(value, 'E', 'W', greatest_longitude_deg);
            if (!longitude) return false;
            options.longitude_east_deg = without_negative_zero(*longitude);
            return true;
        }
        case opt_min_phase: {
            const auto phase = signed_decimal(value);
            if (!phase || !(*phase >= 0.0 && *phase <= 1.0)) return false;
            options.least_phase = without_negative_zero(*phase);
            return true;
        }
        case opt_format: {
            const auto format = output_format_named(value);
            if (!format) return false;
            options.format = *format;
            return true;
        }
        case 'o':
            if (value.empty()) return false;
            options.output_path = std::string(value);
            return true;
        case opt_utc_offset: {
            const auto offset = utc_offset(value);
            if (!offset) return false;
            options.utc_offset_minutes = *offset;
            return true;
        }
        case 'j': {
            // A count: digits only, no sign.
            if (!all_digits(value)) return false;
            const auto jobs = whole_number(value, 1, greatest_jobs);
            if (!jobs) return false;
            options.jobs = *jobs;
            return true;
        }
        case opt_model: {
            const auto model = model_named(value);
            if (!model) return false;
            options.model = *model;
            return true;
        }
        case opt_tz:
            // Checked by time_zone_error before: its refusals have lines of their own.
            options.time_zone = std::string(value);
            return true;
        case opt_type: {
            const auto types = type_list(value);
            if (!types) return false;
            options.types = *types;
            return true;
        }
        case opt_name: {
            auto name = site_name(value);
            if (!name) return false;
            options.site_name = std::move(*name);
            return true;
        }
        case opt_elevation: {
            const auto metres = signed_decimal(value);
            if (!metres || !(*metres >= lowest_elevation_m && *metres <= highest_elevation_m)) {
                return false;
            }
            options.elevation_m = without_negative_zero(*metres);
            return true;
        }
        default:
            if (code >= opt_sites && code < opt_end) {
                return take_site_option(static_cast<SiteOption>(code - opt_sites), value,
                                        options.many);
            }
            return false;
    }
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

bool takes_no_value(int code) { return code == 'q' || code == 'h' || code == 'V'; }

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
    // The command line serves present-day users first: the modern model,
    // within seconds of published circumstances, unless asked otherwise.
    options.model = EphemerisModel::modern;
    options.types = 0;
    options.elevation_m = 0.0;

    // The value each option was first given, to name both when one comes twice.
    std::optional<std::string> given[opt_end];

    optind = 0;  // glibc: start a new scan and reset getopt's state
    opterr = 0;  // the error lines below replace getopt's own messages
    while (true) {
        const int code = getopt_long(argc, argv, short_options, long_options, nullptr);
        if (code == -1) break;
        if (code == ':') {
            return failure("umbrant: " + option_name(optopt) + " needs a value: " +
                           accepted_form(optopt));
        }
        if (code == '?') {
            // optopt is the unknown short option, or the code of a long option
            // given a value it does not take (-q, -h, -V never fail alone), or
            // 0 for an unknown long option, which getopt_long has passed.
            if (optopt != 0 && takes_no_value(optopt)) {
                return failure("umbrant: " + option_name(optopt) + " takes no value ('" +
                               shown_text(argv[optind - 1]) + "')");
            }
            std::string shown = std::string("-") + static_cast<char>(optopt);
            if (optopt == 0) {
                shown = argv[optind - 1];
                shown = shown.substr(0, shown.find('='));
            }
            return failure("umbrant: unknown or ambiguous option '" + shown_text(shown) +
                           "' (umbrant --help lists the options)");
        }
        if (code == 'h' || code == 'V') {
            // The answer comes whatever options follow, but not with an
            // argument that is no option: "-V extra" is a mistake.
            while (getopt_long(argc, argv, short_options, long_options, nullptr) != -1) {
            }
            if (optind < argc) return unexpected_argument(argv[optind]);
            parsed.action = code == 'h' ? CommandLineAction::help : CommandLineAction::version;
            return parsed;
        }
        const std::string value = optarg != nullptr ? optarg : "";
        if (given[code] && takes_no_value(code)) {
            return failure("umbrant: " + option_name(code) + " given twice");
        }
        if (given[code]) {
            return failure("umbrant: " + option_name(code) + " given twice ('" +
                           shown_text(*given[code]) + "', then '" + shown_text(value) + "')");
        }
        given[code] = value;
        if (code == 'q') {
            options.quiet = true;
            continue;
        }
        if (code == opt_tz) {
            const std::string zone_error = time_zone_error(value);
            if (!zone_error.empty()) return failure(zone_error);
        }
        if (!take_value(code, value, options)) return failure(invalid_value(code, value));
    }
    if (optind < argc) return unexpected_argument(argv[optind]);
    if (whole_earth_format(options.format)) {
        // The eclipse as a whole: a run for no site, with checks of its own.
        std::vector<std::string> names;
        for (int code = 0; code < opt_end; ++code) {
            if (given[code]) names.push_back(option_name(code));
        }
        const std::string whole_error = whole_earth_conflict(names, options);
        if (!whole_error.empty()) return failure(whole_error);
        if (one_eclipse(options.many)) {
            options.first_year = options.last_year = 0;
        } else if (!given[opt_to]) {
            options.last_year = options.first_year;
        } else if (options.last_year < options.first_year) {
            return failure("umbrant: --to " + *given[opt_to] + " is before --from " +
                           *given[opt_from] + ": the last year must not precede the first");
        }
        parsed.action = CommandLineAction::run;
        return parsed;
    }
    if ((options.types & hybrid_type_bit) != 0) {
        return failure("umbrant: --type hybrid is a type of the eclipse as a whole: give it "
                       "with --format eclipses, eclipses-csv, eclipses-json, besselian or "
                       "besselian-json");
    }
    GivenOptions given_options{{}, given[opt_lat].has_value(), given[opt_lon].has_value(),
                               given[opt_from].has_value(), given[opt_to].has_value(),
                               options.many.grid ? grid_site_count(*options.many.grid) : 0};
    for (int i = 0; i < site_option_count; ++i) {
        given_options.site[i] = given[opt_sites + i].has_value();
    }
    // A run over many sites writes CSV unless told otherwise.
    if (many_sites(options.many) && !given[opt_format]) options.format = OutputFormat::csv;
    const std::string many_error = site_options_conflict(given_options, options.format);
    if (!many_error.empty()) return failure(many_error);
    const bool many = many_sites(options.many);
    const bool one = one_eclipse(options.many);
    if (many && given[opt_name]) {
        return failure(std::string("umbrant: --name and ") +
                       (given[opt_sites] ? "--sites" : "--grid") +
                       " exclude each other: the rows name each site");
    }
    for (int required : {opt_from, opt_lat, opt_lon}) {
        if (!given[required] && !(many && required != opt_from) && !(one && required == opt_from)) {
            return failure("umbrant: " + option_name(required) + " is required: " +
                           accepted_form(required));
        }
    }
    if (one) {
        // The run over one eclipse sets the years from the eclipse found.
        options.first_year = options.last_year = 0;
    } else if (!given[opt_to]) {
        options.last_year = options.first_year;
    } else if (options.last_year < options.first_year) {
        return failure("umbrant: --to " + *given[opt_to] + " is before --from " +
                       *given[opt_from] + ": the last year must not precede the first");
    }
    const std::string format_error =
        format_conflict({given[opt_tz].has_value(), given[opt_utc_offset].has_value(),
                         given[opt_name].has_value()},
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
