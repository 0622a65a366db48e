// The command line's options and the readers of their values.
#include "app/option_table.h"

#include <vector>

#include "app/option_forms.h"
#include "app/option_values.h"
#include "canon/canon_settings.h"
#include "canon/lunation_range.h"
#include "ephem/observer_site.h"
#include "input/angle_text.h"
#include "input/nearest_name.h"
#include "input/site_list.h"
#include "input/value_text.h"
#include "process/environment.h"

namespace {

// -0 as 0: a value of the command line is echoed in the outputs (the
// report's "phase >= 0.000", the JSON's settings), where -0 means nothing.
double without_negative_zero(double value) { return value + 0.0; }

// The value read into its field: true when `value` holds one.
template <class T, class Field>
bool assigned(std::optional<T> value, Field& field) {
    // The field is written on success alone, so a refused value leaves whatever it held before.
    // Field is a type of its own so that it may be anything a T can be assigned to.
    if (value) field = std::move(*value);
    return value.has_value();
}

// The range test is negated as a whole so that a NaN, for which both comparisons are false, is
// refused. Both ends are allowed, and -0 passes a least value of 0 and comes out as 0.
std::optional<double> within(std::optional<double> value, double least, double greatest) {
    if (!value || !(*value >= least && *value <= greatest)) return std::nullopt;
    return without_negative_zero(*value);
}

// Each reader from here on has the same signature, so that a row of the table can point to it: it
// stores the value in its field and returns true, or returns false for a value it refuses.
bool take_first_year(std::string_view value, CommandLineOptions& o) {
    return assigned(whole_number(value, earliest_canon_year, latest_canon_year), o.first_year);
}

// The year is held to the canon's limits alone; it is not compared with first_year here.
bool take_last_year(std::string_view value, CommandLineOptions& o) {
    return assigned(whole_number(value, earliest_canon_year, latest_canon_year), o.last_year);
}

// The letters passed are the positive and the negative direction. The zero is normalised after
// parsing, so that an angle read as -0 is stored as 0.
bool take_latitude(std::string_view value, CommandLineOptions& o) {
    const auto latitude = angle(value, 'N', 'S', greatest_latitude_deg);
    return assigned(latitude ? std::optional(without_negative_zero(*latitude)) : std::nullopt,
                    o.latitude_deg);
}

// The value is stored east positive, as typed; no change to the dialogue's west-positive sign
// takes place here.
bool take_longitude(std::string_view value, CommandLineOptions& o) {
    const auto longitude = angle(value, 'E', 'W', greatest_longitude_deg);
    return assigned(longitude ? std::optional(without_negative_zero(*longitude)) : std::nullopt,
                    o.longitude_east_deg);
}

bool take_least_phase(std::string_view value, CommandLineOptions& o) {
    return assigned(within(signed_decimal(value), 0.0, 1.0), o.least_phase);
}

bool take_format(std::string_view value, CommandLineOptions& o) {
    return assigned(output_format_named(value), o.format);
}

// An empty name is refused. The name - is stored like any other and gets its meaning of standard
// output in the run.
bool take_output(std::string_view value, CommandLineOptions& o) {
    return assigned(value.empty() ? std::nullopt : std::optional(std::string(value)),
                    o.output_path);
}

bool take_utc_offset(std::string_view value, CommandLineOptions& o) {
    return assigned(utc_offset_minutes(value), o.utc_offset_minutes);
}

// Returns true for every text, so the check has to come before this call.
bool take_time_zone(std::string_view value, CommandLineOptions& o) {
    // Checked by time_zone_error before: its refusals have lines of their own.
    return assigned(std::optional(std::string(value)), o.time_zone);
}

bool take_types(std::string_view value, CommandLineOptions& o) {
    return assigned(type_list(value), o.types);
}

bool take_site_name(std::string_view value, CommandLineOptions& o) {
    return assigned(site_name(value), o.site_name);
}

// The digits are tested first, so a value such as +4 is refused before whole_number sees it and
// the field stays as it was.
bool take_jobs(std::string_view value, CommandLineOptions& o) {
    // A count: digits only, no sign.
    return all_digits(value) &&
           assigned(whole_number(value, 1, static_cast<std::int32_t>(max_job_count)), o.jobs);
}

bool take_model(std::string_view value, CommandLineOptions& o) {
    return assigned(model_named(value), o.model);
}

bool take_elevation(std::string_view value, CommandLineOptions& o) {
    return assigned(within(signed_decimal(value), lowest_elevation_m, highest_elevation_m),
                    o.elevation_m);
}

// Stores the path without opening the file, so a file that does not exist is not noticed at this
// point.
bool take_sites(std::string_view value, CommandLineOptions& o) {
    return assigned(value.empty() ? std::nullopt : std::optional(std::string(value)),
                    o.many.sites_path);
}

// Neither this reader nor take_sites looks at the other's field, so giving both options is not
// refused here.
bool take_grid(std::string_view value, CommandLineOptions& o) {
    return assigned(parse_grid(value), o.many.grid);
}

bool take_date(std::string_view value, CommandLineOptions& o) {
    return assigned(parse_date(value), o.many.date);
}

// The range's end is one past the last lunation, hence the - 1. Unlike a job count the number may
// carry a minus sign, since lunation 0 is in January 1900 and the canon reaches back to -1000.
bool take_lunation(std::string_view value, CommandLineOptions& o) {
    const LunationRange range = lunation_range(earliest_canon_year, latest_canon_year);
    return assigned(whole_number(value, range.first, range.end - 1), o.many.lunation);
}

bool take_shard(std::string_view value, CommandLineOptions& o) {
    return assigned(parse_shard(value), o.many.shard);
}

// A row holds the id, the long name, the short letter ('\0' for none), the value's name in the
// help, the form, the help text and the reader. An option without a value has nullptr as value
// name and reader and an empty form. A null form, as for lunation, is composed at run time by
// option_form. A new option needs its row at the place of its OptionId.
constexpr OptionRow options[] = {
    {OptionId::from, "from", '\0', "YEAR", year_form, "first year: {}", take_first_year},
    {OptionId::to, "to", '\0', "YEAR", year_form,
     "last year, from --from to 4000 (default: --from). The canon runs from the lunation at "
     "which the first year begins to the one at which the year after the last begins, "
     "counting toward 1900.",
     take_last_year},
    {OptionId::lat, "lat", '\0', "LAT", latitude_form, "latitude: {}", take_latitude},
    {OptionId::lon, "lon", '\0', "LON", longitude_form,
     "longitude: {}. The dialogue asks for the longitude WEST positive: --lon 11.58E (Munich) "
     "is the dialogue's answer -11.58.",
     take_longitude},
    {OptionId::min_phase, "min-phase", '\0', "P", phase_form,
     "least phase (magnitude) to report: {} (default 0)", take_least_phase},
    {OptionId::format, "format", '\0', "FORMAT", format_form,
     "{} (default report, the text report; table is the one to read; csv with --sites or "
     "--grid). With many sites json is JSON Lines, one object per row; map is an SVG map of a "
     "--grid: one eclipse's magnitude, or the count of eclipses (of --type) over the years. "
     "For the eclipse as a whole, for no site (modern model): besselian and besselian-json, "
     "the Besselian elements (cubic about the whole TT hour nearest greatest eclipse); "
     "eclipses, eclipses-csv and eclipses-json, one line per eclipse of the whole Earth: "
     "greatest eclipse, type (hybrid too), gamma, magnitude, place, the Sun's altitude, the "
     "path's width and central duration there; path and path-csv, one central eclipse's path "
     "table (every minute of UT: the limits, also at Delta T -/+ sigma in the CSV, the central "
     "line, altitude, width, duration); geojson and kml, that path as lines and areas for maps",
     take_format},
    {OptionId::output, "output", 'o', "FILE", output_form,
     "the file to write (default umbrant.txt): {}", take_output},
    {OptionId::utc_offset, "utc-offset", '\0', "OFFSET", offset_form,
     "also give the times at this fixed offset from UT, east positive: {}", take_utc_offset},
    {OptionId::tz, "tz", '\0', "ZONE", zone_form,
     "also give the times in this zone's civil time, with its offset and abbreviation (before "
     "the zone's first rule, its local mean time, LMT): {}. Not with --utc-offset; neither "
     "with --format report (UT).",
     take_time_zone},
    {OptionId::type, "type", '\0', "TYPES", type_form,
     "only the eclipses of these types at the site (for the eclipse as a whole, of the whole "
     "path): {} (modern model: those whose types "
     "within one sigma of Delta T include one of them)",
     take_types},
    {OptionId::name, "name", '\0', "TEXT", name_form,
     "shown in the titles of the table, json, svg and ics (not with report or csv, which have "
     "none): {}",
     take_site_name},
    {OptionId::jobs, "jobs", 'j', "N", jobs_form, "{} (as UMBRANT_JOBS)", take_jobs},
    {OptionId::quiet, "quiet", 'q', nullptr, "", "no banner or progress display on standard error",
     nullptr},
    {OptionId::model, "model", '\0', "MODEL", model_form,
     "{} (default modern: the ELP/MPP02 Moon and the whole VSOP87 Sun corrected to the JPL "
     "ephemeris DE431, in the IAU 2006/2000B frame of ERFA, contacts within a second of "
     "DE431's at the same Delta T over -1000..4000; traditional gives the dialogue's canon, "
     "as UMBRANT_MODEL does for the dialogue)",
     take_model},
    {OptionId::elevation, "elevation", '\0', "METRES", elevation_form,
     "the observer's height: {} (default 0). It brings the observer nearer the Moon; sunrise "
     "and sunset stay those of the sea-level horizon.",
     take_elevation},
    {OptionId::sites, "sites", '\0', "FILE", sites_form,
     "many sites instead of --lat and --lon: {}, latitude and longitude in the forms above; "
     "every row is preceded by site, site_lat, site_lon",
     take_sites},
    {OptionId::grid, "grid", '\0', "GRID", grid_form,
     "the sites of a grid: {}; rows from SOUTH to NORTH, each from WEST to EAST, both ends "
     "included; the site is its number in that order",
     take_grid},
    {OptionId::date, "date", '\0', "DATE", date_form,
     "instead of --from: the one eclipse whose greatest eclipse for the Earth falls on {}",
     take_date},
    {OptionId::lunation, "lunation", '\0', "N", nullptr,
     "likewise the eclipse of lunation N: {}", take_lunation},
    {OptionId::shard, "shard", '\0', "I/N", shard_form,
     "only the I-th of N equal parts of the sites: {}; the parts' outputs joined in order (one "
     "CSV header) are the whole run's",
     take_shard},
    {OptionId::path_only, "path-only", '\0', nullptr, "",
     "with --date or --lunation, --format map and no --grid or --sites: the map's region is "
     "the path of totality or annularity (its band at -/+ sigma included) instead of the "
     "whole region where the eclipse is seen",
     nullptr},
    {OptionId::help, "help", 'h', nullptr, "", "this text", nullptr},
    {OptionId::version, "version", 'V', nullptr, "", "the version", nullptr},
};
// Catches an OptionId added without a row, or a row without an id; the loop below relies on the
// two counts being equal.
static_assert(std::size(options) == option_count);

// Evaluated at compile time. If the rows of lat and lon were swapped, the row at index 2 would
// hold id 3 and the build would stop, where otherwise option_spec would return the wrong row.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < option_count; ++i) {
        if (static_cast<std::size_t>(options[i].id) != i) return false;
    }
    return true;
}
static_assert(rows_in_order(), "option_spec indexes the rows by OptionId");

// Names written out in full that mean an option with a shorter name, for
// option_meant.
struct WrittenOut {
    // Without the leading dashes, which option_meant adds.
    const char* name;
    OptionId id;
};
// Several names may lead to one option. None may repeat a name of the table, because option_meant
// takes the first match and the table's names come first.
constexpr WrittenOut written_out[] = {
    {"latitude", OptionId::lat},  {"longitude", OptionId::lon}, {"timezone", OptionId::tz},
    {"time-zone", OptionId::tz},  {"zone", OptionId::tz},       {"phase", OptionId::min_phase},
    {"threads", OptionId::jobs},  {"height", OptionId::elevation},
    {"altitude", OptionId::elevation},
};

}  // namespace

// The span views the constant array above, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const OptionRow> option_table() { return options; }

// A plain index without a bounds check: the id must be one of the table's.
const OptionRow& option_spec(OptionId id) { return options[static_cast<std::size_t>(id)]; }

// The lunation limits follow from the canon's years, so they are worked out on each call instead
// of being written into a constant. take_lunation computes the same range, which keeps the text
// and the test in agreement.
std::string option_form(const OptionRow& row) {
    if (row.form != nullptr) return row.form;
    const LunationRange range = lunation_range(earliest_canon_year, latest_canon_year);
    return "a lunation number from " + std::to_string(range.first) + " to " +
           std::to_string(range.end - 1) + " (0: 1900 January)";
}

// Gives -o/--output for an option with a short letter and --lat for one without.
std::string option_name(const OptionRow& row) {
    std::string name = std::string("--") + row.name;
    if (row.short_name != '\0') name = std::string("-") + row.short_name + "/" + name;
    return name;
}

// Replaces the first pair of braces, so a help text can hold one form: min-phase becomes "least
// phase (magnitude) to report: a number from 0 to 1 (default 0)". A text without braces is
// returned unchanged.
std::string option_help(const OptionRow& row) {
    std::string text = row.help;
    if (const std::size_t at = text.find("{}"); at != std::string::npos) {
        text.replace(at, 2, option_form(row));
    }
    return text;
}

// The two lists run in parallel: ids[i] is the option that known[i] means, so every push to one
// needs a push to the other. The known names carry their dashes, and so should the text given.
std::optional<OptionId> option_meant(std::string_view given) {
    std::vector<std::string> known;
    std::vector<OptionId> ids;
    for (const OptionRow& row : options) {
        known.push_back(std::string("--") + row.name);
        ids.push_back(row.id);
    }
    for (const WrittenOut& w : written_out) {
        known.push_back(std::string("--") + w.name);
        ids.push_back(w.id);
    }
    const std::optional<std::string> nearest = nearest_name(given, known, false);
    if (!nearest) return std::nullopt;
    // nearest_name returns the name itself and not its place, so the place is looked up again. If
    // the nearest is --threads, the id found is that of jobs.
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i] == *nearest) return ids[i];
    }
    return std::nullopt;
}
