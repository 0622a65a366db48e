// The command line's many-sites options read and checked together.
#include "app/site_options.h"

#include "input/value_text.h"
#include "canon/canon_settings.h"
#include "canon/lunation_range.h"

namespace {

struct SiteOptionText {
    const char* name;
    const char* form;
};

constexpr SiteOptionText texts[site_option_count] = {
    {"sites", "a CSV file with the header name,lat,lon or name,lat,lon,elevation"},
    {"grid",
     "SOUTH:NORTH:STEP,WEST:EAST:STEP in degrees north and EAST, as -60:60:1,-180:179:1, "
     "at most 100000000 points"},
    {"date", "a date YYYY-MM-DD from -1000 to 4000 (UT, Julian calendar before 1582-10-15)"},
    {"lunation", "a lunation number from -36842 to 37105 (0: 1900 January)"},
    {"shard", "I/N, the I-th of N parts of the sites, N from 1 to 1000000, 0 <= I < N"},
};

// The grid's and the shard's forms name their limits.
static_assert(grid_site_limit == 100'000'000);
static_assert(shard_count_limit == 1'000'000);

const SiteOptionText& text_of(SiteOption option) {
    return texts[static_cast<int>(option)];
}

std::string dashed(SiteOption option) { return std::string("--") + text_of(option).name; }

}  // namespace

const char* site_option_name(SiteOption option) { return text_of(option).name; }

const char* site_option_form(SiteOption option) { return text_of(option).form; }

bool take_site_option(SiteOption option, std::string_view value, ManySites& many) {
    switch (option) {
        case SiteOption::sites:
            if (value.empty()) return false;
            many.sites_path = std::string(value);
            return true;
        case SiteOption::grid:
            many.grid = parse_grid(value);
            return many.grid.has_value();
        case SiteOption::date:
            many.date = parse_date(value);
            return many.date.has_value();
        case SiteOption::lunation: {
            const LunationRange range = lunation_range(earliest_canon_year, latest_canon_year);
            const auto k = whole_number(value, range.first, range.end - 1);
            if (!k) return false;
            many.lunation = *k;
            return true;
        }
        case SiteOption::shard:
            many.shard = parse_shard(value);
            return many.shard.has_value();
    }
    return false;
}

std::string site_options_conflict(const GivenOptions& given, OutputFormat format) {
    const auto has = [&given](SiteOption option) { return given.site[static_cast<int>(option)]; };
    const auto both = [](const std::string& a, const std::string& b) {
        return "umbrant: " + a + " and " + b + " exclude each other";
    };
    const bool sites = has(SiteOption::sites);
    const bool many = sites || has(SiteOption::grid);
    const SiteOption many_option = sites ? SiteOption::sites : SiteOption::grid;
    const bool one = has(SiteOption::date) || has(SiteOption::lunation);
    const SiteOption one_option = has(SiteOption::date) ? SiteOption::date : SiteOption::lunation;
    if (sites && has(SiteOption::grid)) return both("--sites", "--grid");
    if (has(SiteOption::date) && has(SiteOption::lunation)) return both("--date", "--lunation");
    if (many && given.lat) return both(dashed(many_option), "--lat");
    if (many && given.lon) return both(dashed(many_option), "--lon");
    if (one && given.from) return both(dashed(one_option), "--from");
    if (one && given.to) return both(dashed(one_option), "--to");
    if ((one || has(SiteOption::shard)) && !many) {
        return "umbrant: " + dashed(one ? one_option : SiteOption::shard) +
               " needs --sites FILE or --grid " + site_option_form(SiteOption::grid);
    }
    if (format == OutputFormat::map && !has(SiteOption::grid)) {
        return std::string("umbrant: --format map draws a grid: give --grid ") +
               site_option_form(SiteOption::grid);
    }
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

const char site_options_synopsis[] =
    "       umbrant (--sites FILE | --grid S:N:STEP,W:E:STEP) (--from YEAR [--to YEAR] |\n"
    "               --date YYYY-MM-DD | --lunation N) [--shard I/N] [--format csv|json|map]\n"
    "               [the options above but --lat and --lon]\n";

std::vector<std::pair<std::string, std::string>> site_options_help() {
    const auto form = [](SiteOption option) { return std::string(site_option_form(option)); };
    return {
        {"--sites FILE", "many sites instead of --lat and --lon: " + form(SiteOption::sites) +
                             ", latitude and longitude in the forms above; every row is "
                             "preceded by site, site_lat, site_lon"},
        {"--grid GRID", "the sites of a grid: " + form(SiteOption::grid) +
                            "; rows from SOUTH to NORTH, each from WEST to EAST, both ends "
                            "included; the site is its number in that order"},
        {"--date DATE", "with --sites or --grid, instead of --from: the one eclipse whose "
                        "greatest eclipse for the Earth falls on " +
                            form(SiteOption::date)},
        {"--lunation N", "likewise the eclipse of lunation N: " + form(SiteOption::lunation)},
        {"--shard I/N", "only the I-th of N equal parts of the sites: " +
                            form(SiteOption::shard) +
                            "; the parts' outputs joined in order (one CSV header) are the "
                            "whole run's"},
    };
}
