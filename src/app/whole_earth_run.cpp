// The eclipse as a whole: which eclipses, and their text.
#include "app/whole_earth_run.h"

#include <algorithm>
#include <cmath>

#include "canon/lunation_range.h"
#include "eclipse/path_lines.h"
#include "eclipse/global_circumstances.h"
#include "output/besselian_format.h"
#include "output/eclipses_format.h"
#include "output/path_format.h"
#include "output/map_features_format.h"
#include "eclipse/path_features.h"
#include "output/whole_eclipse_fields.h"

namespace {

// Months per year and the middle of a month, for a first guess of the
// lunation of a date, and the lunations on either side of it looked at.
constexpr double months_per_year = 12.0;
// Taken off the month number to reach the middle of that month, which keeps the guess within about
// half a month of any day in it.
constexpr double half_month = 0.5;
// With 2 on either side, five lunations around the guess are tried for a date.
constexpr std::int32_t lunations_around_guess = 2;

// The options a run for no site refuses, by name.
constexpr const char* refused_options[] = {
    "--lat", "--lon", "--elevation", "--min-phase", "--tz", "--utc-offset",
    "--name", "--sites", "--grid", "--shard",
};

// The word for --format in messages, and also the list of formats this run handles:
// whole_earth_format takes the empty word of the default case as a no. A new format needs a case
// here and one in the switch of whole_earth_text.
const char* format_word(OutputFormat format) {
    switch (format) {
        case OutputFormat::besselian: return "besselian";
        case OutputFormat::besselian_json: return "besselian-json";
        case OutputFormat::eclipses: return "eclipses";
        case OutputFormat::eclipses_csv: return "eclipses-csv";
        case OutputFormat::eclipses_json: return "eclipses-json";
        case OutputFormat::path: return "path";
        case OutputFormat::path_csv: return "path-csv";
        case OutputFormat::geojson: return "geojson";
        case OutputFormat::kml: return "kml";
        default: return "";
    }
}

// The formats of one eclipse's path.
bool draws_one_path(OutputFormat format) {
    return format == OutputFormat::path || format == OutputFormat::path_csv ||
           format == OutputFormat::geojson || format == OutputFormat::kml;
}

// Compares whole names, dashes included, so the caller must pass them spelled as in
// refused_options.
bool given(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The eclipses of the run, in time order: those of the lunations of the
// years, or the one of --lunation or --date.
std::vector<EclipseWithElements> run_eclipses(const CommandLineOptions& options,
                                              std::string& error) {
    // Failure is told through `error` and not through an empty list: a range of years without an
    // eclipse gives an empty list and no error.
    std::vector<EclipseWithElements> eclipses;
    // Appends the eclipse of lunation k and returns true, or leaves the list as it was and returns
    // false when that new moon brings none.
    const auto take = [&eclipses](std::int32_t k) {
        std::optional<EclipseElements> e = eclipse_elements(k);
        if (!e) return false;
        eclipses.push_back(EclipseWithElements{*e, global_circumstances(*e)});
        return true;
    };
    const ManySites& many = options.many;
    if (many.lunation) {
        if (!take(*many.lunation)) {
            error = "umbrant: lunation " + std::to_string(*many.lunation) +
                    " brings no solar eclipse";
        }
        return eclipses;
    }
    if (many.date) {
        const std::string& date = *many.date;
        // Month and day take the last six characters, "-08-11", so the year is all that stands
        // before them. Counting from the end keeps years with a minus sign or more digits whole:
        // "1999-08-11" gives 1999 and "-0584-05-28" gives -584.
        const int year = std::stoi(date.substr(0, date.size() - 6));
        const int month = std::stoi(date.substr(date.size() - 5, 2));
        // The date becomes a fraction of a year, 1999-08-11 giving 1999 + (8 - 0.5) / 12 =
        // 1999.625, and the lunation nearest to it is the guess. The day is left out, which the
        // search on either side makes up for.
        const auto guess = static_cast<std::int32_t>(
            std::round(lunation_for_year(year + (month - half_month) / months_per_year)));
        for (std::int32_t k = guess - lunations_around_guess; k <= guess + lunations_around_guess;
             ++k) {
            // take must come first: only when it has appended an eclipse is back() the one of
            // lunation k. The dates are compared as text, so --date has to be written just as
            // greatest_eclipse_date writes it.
            if (take(k) && greatest_eclipse_date(eclipses.back().global) == date) {
                // Eclipses of earlier lunations in the search may stand before the match; they go,
                // so that the caller finds exactly one.
                eclipses.erase(eclipses.begin(), eclipses.end() - 1);
                return eclipses;
            }
        }
        // Eclipses found near the date but not on it must not be returned along with the error.
        eclipses.clear();
        error = "umbrant: no solar eclipse on " + date +
                " (the UT date of greatest eclipse for the Earth as a whole)";
        return eclipses;
    }
    const LunationRange range = lunation_range(options.first_year, options.last_year);
    // The end of the range is not part of it. The result of take is ignored because a new moon
    // without an eclipse is the usual case here and no error.
    for (std::int32_t k = range.first; k < range.end; ++k) take(k);
    return eclipses;
}

}  // namespace

bool whole_earth_format(OutputFormat format) { return format_word(format)[0] != '\0'; }

// Checks the options before anything is computed and returns the first conflict as one error line,
// or "" when there is none. whole_earth_text relies on it: a path format that passes here names
// one eclipse by --date or --lunation.
std::string whole_earth_conflict(const std::vector<std::string>& given_names,
                                 const CommandLineOptions& options) {
    const std::string format = std::string("--format ") + format_word(options.format);
    // With several refused options given, the one that comes first in refused_options is named,
    // whatever their order on the command line.
    for (const char* name : refused_options) {
        if (given(given_names, name)) {
            return std::string("umbrant: ") + name + " does not apply to " + format +
                   ", which is about the eclipse as a whole, for no site";
        }
    }
    if (options.model != EphemerisModel::modern) {
        return "umbrant: " + format + " computes with the modern model: leave out --model " +
               "traditional";
    }
    const bool one = one_eclipse(options.many);
    if (one && given(given_names, "--from")) {
        return std::string("umbrant: ") + (options.many.date ? "--date" : "--lunation") +
               " and --from exclude each other";
    }
    if (one && given(given_names, "--to")) {
        return std::string("umbrant: ") + (options.many.date ? "--date" : "--lunation") +
               " and --to exclude each other";
    }
    const bool one_path =
        draws_one_path(options.format);
    if (one_path && !one) {
        return "umbrant: " + format + " draws one eclipse's path: give --date YYYY-MM-DD or " +
               "--lunation N";
    }
    // --to alone does not give the years, so it ends here too.
    if (!one && !given(given_names, "--from")) {
        return "umbrant: " + format + " needs the years, --from YEAR [--to YEAR], or one " +
               "eclipse, --date YYYY-MM-DD or --lunation N";
    }
    return "";
}

// Finds the eclipses, refuses a path for one that is not central, filters by type and then writes
// the format. The result is nothing exactly when `error` is set.
std::optional<std::string> whole_earth_text(const CommandLineOptions& options,
                                            std::string& error) {
    std::vector<EclipseWithElements> eclipses = run_eclipses(options, error);
    // `error` is the only sign of failure, so the caller must pass it in empty; text left from
    // before would end the run here.
    if (!error.empty()) return std::nullopt;
    const bool one_path = draws_one_path(options.format);
    // A path format comes with one eclipse, and run_eclipses has either found it or set `error`,
    // so the list has a front here. The test has to stay ahead of the filter by type, which can
    // shorten the list.
    if (one_path && !eclipses.front().global.central) {
        error = "umbrant: the eclipse of " + greatest_eclipse_date(eclipses.front().global) +
                " is not central: its shadow's axis misses the Earth, so it has no path";
        return std::nullopt;
    }
    // types is a set of bits and 0 stands for no filter. An eclipse stays when the bit of its
    // global type is among them.
    if (options.types != 0) {
        std::erase_if(eclipses, [&options](const EclipseWithElements& e) {
            return (options.types & global_type_bit(e.global.type)) == 0;
        });
    }
    std::string text;
    WholeEarthRun run{options.first_year, options.last_year, options.types};
    // For --date or --lunation the run's years come from the eclipse itself and not from --from
    // and --to, which whole_earth_conflict has refused.
    if (one_eclipse(options.many) && !eclipses.empty()) {
        // stoi stops at the first character that cannot continue the number, so "1999-08-11" gives
        // 1999, and a leading minus sign is read as part of the year.
        const int year = std::stoi(greatest_eclipse_date(eclipses.front().global));
        run.first_year = run.last_year = year;
    }
    // The eclipses formats take the circumstances without the elements, so these are copied out in
    // the same time order, after the filter.
    std::vector<GlobalCircumstances> globals;
    for (const EclipseWithElements& e : eclipses) globals.push_back(e.global);
    switch (options.format) {
        case OutputFormat::besselian: append_besselian_text(text, eclipses); break;
        case OutputFormat::besselian_json: append_besselian_json(text, eclipses); break;
        case OutputFormat::eclipses: append_eclipses_table(text, run, globals); break;
        case OutputFormat::eclipses_csv: append_eclipses_csv(text, globals); break;
        case OutputFormat::eclipses_json: append_eclipses_json(text, run, globals); break;
        case OutputFormat::geojson:
        case OutputFormat::kml: {
            const EclipseWithElements& one = eclipses.front();
            const std::vector<PathFeature> features =
                path_features(path_table(one.eclipse.elements, one.eclipse.greatest_hours),
                              one.eclipse.elements, one.eclipse.greatest_hours);
            if (options.format == OutputFormat::geojson) {
                append_geojson(text, one.global, features);
            } else {
                append_kml(text, one.global, features);
            }
            break;
        }
        case OutputFormat::path:
        case OutputFormat::path_csv: {
            const EclipseWithElements& one = eclipses.front();
            const std::vector<PathRow> rows =
                path_table(one.eclipse.elements, one.eclipse.greatest_hours);
            if (options.format == OutputFormat::path) {
                append_path_text(text, one.global, rows);
            } else {
                append_path_csv(text, rows);
            }
            break;
        }
        // Reached only by a format without a word in format_word, for which the text stays empty;
        // callers ask whole_earth_format first.
        default: break;
    }
    return text;
}
