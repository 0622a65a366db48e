// The command line's options of many sites and of one eclipse checked together.
#include "app/site_options.h"

#include "app/option_table.h"

// SiteOption counts the rows of the option table from --sites.
static_assert(static_cast<int>(OptionId::shard) - static_cast<int>(OptionId::sites) ==
              static_cast<int>(SiteOption::shard));
// The enumerators count from 0, so the last one plus one is the size of GivenOptions::site: shard
// is 4 and the array has 5 entries. A new option added after shard fails here until the count
// follows.
static_assert(static_cast<int>(SiteOption::shard) + 1 == site_option_count);

namespace {

// The option's name with its dashes and its form, from the option table.
const OptionRow& spec_of(SiteOption option) {
    // The offset from sites selects the same row in the option table: grid is 1, so it reads the
    // row right after --sites. This holds only while both enums keep the same order, which the
    // assertion above checks at its far end.
    return option_spec(
        static_cast<OptionId>(static_cast<int>(OptionId::sites) + static_cast<int>(option)));
}
std::string dashed(SiteOption option) { return std::string("--") + spec_of(option).name; }
std::string site_option_form(SiteOption option) { return option_form(spec_of(option)); }

}  // namespace

// The checks run from plain exclusions to what each format needs, and the first that fails gives
// the message. Later checks lean on earlier ones, so moving one can change which error a user sees
// or let a combination through.
std::string site_options_conflict(const GivenOptions& given, OutputFormat format) {
    const auto has = [&given](SiteOption option) { return given.site[static_cast<int>(option)]; };
    const auto both = [](const std::string& a, const std::string& b) {
        return "umbrant: " + a + " and " + b + " exclude each other";
    };
    const bool sites = has(SiteOption::sites);
    const bool many = sites || has(SiteOption::grid);
    // Names the option to blame in the messages. It means something only when many is true: with
    // neither option given it falls to grid and is not used. one_option below works the same way
    // with one.
    const SiteOption many_option = sites ? SiteOption::sites : SiteOption::grid;
    const bool one = has(SiteOption::date) || has(SiteOption::lunation);
    const SiteOption one_option = has(SiteOption::date) ? SiteOption::date : SiteOption::lunation;
    // A map of a sites file may take its cells from a grid.
    if (sites && has(SiteOption::grid) && format != OutputFormat::map) {
        return both("--sites", "--grid") + " but with --format map";
    }
    if (has(SiteOption::date) && has(SiteOption::lunation)) return both("--date", "--lunation");
    if (many && given.lat) return both(dashed(many_option), "--lat");
    if (many && given.lon) return both(dashed(many_option), "--lon");
    if (one && given.from) return both(dashed(one_option), "--from");
    if (one && given.to) return both(dashed(one_option), "--to");
    // True for a map of a single eclipse with neither --sites nor --grid, where the run finds the
    // region itself. --lat and --lon are tested apart from it, because either one rules such a map
    // out.
    const bool own_grid = one && !many && format == OutputFormat::map;
    if (given.path_only && !(own_grid && !given.lat && !given.lon)) {
        return std::string("umbrant: --path-only chooses the region of a map without a grid: ") +
               "give it with --date or --lunation, --format map and no --grid, --sites, --lat "
               "or --lon";
    }
    // Here many is false, so the only other source of a site is --lat or --lon. One of the two is
    // enough to pass this check.
    if (one && !many && !given.lat && !given.lon && !own_grid) {
        return "umbrant: " + dashed(one_option) +
               " needs a site: --lat and --lon, --sites FILE or --grid " +
               site_option_form(SiteOption::grid);
    }
    if (has(SiteOption::shard) && !many) {
        return "umbrant: --shard needs --sites FILE or --grid " +
               site_option_form(SiteOption::grid);
    }
    // A single eclipse with --lat or --lon and --format map also ends here, since a map is drawn
    // over cells and not for one site.
    if (format == OutputFormat::map && !many && !(own_grid && !given.lat && !given.lon)) {
        return std::string("umbrant: --format map draws a grid: give --grid ") +
               site_option_form(SiteOption::grid) + " or --sites FILE";
    }
    // grid_points is 0 without --grid, so a map that takes its region from the eclipse or from a
    // sites file passes. A grid of 2000 x 2000 is exactly the limit and passes; 2001 x 2000 gives
    // 4,002,000 points and is refused.
    if (format == OutputFormat::map && given.grid_points > map_point_limit) {
        return "umbrant: --format map draws at most " + std::to_string(map_point_limit) +
               " points, the grid has " + std::to_string(given.grid_points) +
               ": give a larger STEP, or --format csv or json";
    }
    if (format == OutputFormat::map && has(SiteOption::shard)) {
        return "umbrant: --format map draws the whole grid: give --shard with --format csv or "
               "json";
    }
    if (many && format != OutputFormat::csv && format != OutputFormat::json &&
        format != OutputFormat::map) {
        const char* name = format == OutputFormat::svg     ? "svg"
                           : format == OutputFormat::table ? "table"
                           : format == OutputFormat::ics   ? "ics"
                                                           : "report";
        return std::string("umbrant: --format ") + name +
               " shows one site: give --format csv, json or map with " + dashed(many_option);
    }
    return "";
}

// The header's extern declaration gives this array external linkage; a const at namespace scope
// would otherwise be private to its own source file.
const char site_options_synopsis[] =
    "       umbrant --lat LAT --lon LON (--date DATE | --lunation N) [the options above]\n"
    "       umbrant (--sites FILE | --grid S:N:STEP,W:E:STEP) (--from YEAR [--to YEAR] |\n"
    "               --date YYYY-MM-DD | --lunation N) [--shard I/N] [--format csv|json|map]\n"
    "               [the options above but --lat and --lon]\n"
    "       umbrant (--date YYYY-MM-DD | --lunation N) --format map [--path-only]\n"
    "               [--sites FILE] [--grid S:N:STEP,W:E:STEP] [the options above but --lat\n"
    "               and --lon]\n";
