// The sites of a run over many places: a grid, a CSV file of named sites,
// and a shard of them.
#include "input/site_list.h"

#include <cerrno>
#include <cstring>

#include "input/angle_text.h"
#include "input/value_text.h"
#include "canon/canon_settings.h"
#include "time/calendar.h"

namespace {

constexpr int most_grid_decimals = 6;

// A signed plain decimal as a whole number and its count of decimals.
struct Decimal {
    std::int64_t digits;  // the value times 10^decimals
    int decimals;
};

std::optional<Decimal> decimal_units(std::string_view text) {
    if (!signed_decimal(text)) return std::nullopt;
    bool negative = false;
    bool signed_ = false;
    text = take_sign(text, negative, signed_);
    Decimal d{0, 0};
    bool after_point = false;
    for (char c : text) {
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (after_point && ++d.decimals > most_grid_decimals) return std::nullopt;
        // At most 3 digits before the point and 6 after (checked below).
        if (d.digits > 1'000'000'000'000) return std::nullopt;
        d.digits = d.digits * 10 + (c - '0');
    }
    if (negative) d.digits = -d.digits;
    return d;
}

std::int64_t power_of_ten(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// SOUTH:NORTH:STEP or WEST:EAST:STEP.
std::optional<GridAxis> grid_axis(std::string_view text, double greatest_deg) {
    Decimal parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = text.find(':');
        if ((i < 2) == (colon == std::string_view::npos)) return std::nullopt;
        const auto d = decimal_units(text.substr(0, colon));
        if (!d) return std::nullopt;
        parts[i] = *d;
        text = i < 2 ? text.substr(colon + 1) : std::string_view();
    }
    int decimals = 0;
    for (const Decimal& d : parts) decimals = std::max(decimals, d.decimals);
    const std::int64_t scale = power_of_ten(decimals);
    std::int64_t units[3];
    for (int i = 0; i < 3; ++i) units[i] = parts[i].digits * power_of_ten(decimals - parts[i].decimals);
    const std::int64_t limit = static_cast<std::int64_t>(greatest_deg) * scale;
    if (units[0] < -limit || units[1] > limit || units[0] > units[1] || units[2] <= 0) {
        return std::nullopt;
    }
    const std::int64_t count = (units[1] - units[0]) / units[2] + 1;
    if (count > static_cast<std::int64_t>(grid_site_limit)) return std::nullopt;
    return GridAxis{units[0], units[2], scale, static_cast<std::size_t>(count)};
}

// Blanks (spaces and tabs) around a field.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The fields of one line (without its line end), RFC 4180; nothing when a
// quoted field is not closed or text follows its closing quote.
std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            field = std::string(trimmed(line.substr(i, end - i)));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) return fields;
        ++i;  // the comma
    }
}

std::string line_error(const SitesFile& sites, const std::string& what) {
    return "umbrant: " + sites.path + " line " + std::to_string(sites.line_number) + ": " + what;
}

// The next line without its line end; nothing at the end of the file.
// `too_long` when the line exceeds sites_line_limit.
std::optional<std::string> next_line(SitesFile& sites, bool& too_long) {
    too_long = false;
    std::string line;
    int c = 0;
    bool any = false;
    while ((c = std::getc(sites.file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() == sites_line_limit) {
            too_long = true;
            continue;
        }
        line += static_cast<char>(c);
    }
    if (!any) return std::nullopt;
    ++sites.line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

constexpr char header_form[] = "expected a header line name,lat,lon or name,lat,lon,elevation";

}  // namespace

std::optional<std::string> parse_date(std::string_view text) {
    bool negative = false;
    bool signed_ = false;
    const std::string_view unsigned_text = take_sign(text, negative, signed_);
    const std::size_t first_dash = unsigned_text.find('-');
    const std::size_t second_dash = first_dash == std::string_view::npos
                                        ? std::string_view::npos
                                        : unsigned_text.find('-', first_dash + 1);
    if (second_dash == std::string_view::npos || (signed_ && !negative)) return std::nullopt;
    const std::string_view year_text = unsigned_text.substr(0, first_dash);
    const std::string_view month_text =
        unsigned_text.substr(first_dash + 1, second_dash - first_dash - 1);
    const std::string_view day_text = unsigned_text.substr(second_dash + 1);
    const auto year = whole_number(year_text, 0, latest_canon_year);
    const auto month = whole_number(month_text, 1, 12);
    const auto day = whole_number(day_text, 1, 31);
    if (!all_digits(year_text) || !all_digits(month_text) || !all_digits(day_text) || !year ||
        !month || !day || month_text.size() > 2 || day_text.size() > 2 ||
        (negative && (*year > -earliest_canon_year || *year == 0))) {
        return std::nullopt;
    }
    // A day the calendar has: not February 30, nor 1582 October 10 in the
    // reform's gap, nor 1900 February 29 (a Gregorian century); "-0000" is
    // refused above, year 0 has no sign.
    if (!is_civil_date(negative ? -*year : *year, *month, *day)) return std::nullopt;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d", negative ? "-" : "",
                  static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
    return std::string(buffer);
}

std::optional<GridSpec> parse_grid(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto latitude = grid_axis(text.substr(0, comma), greatest_latitude_deg);
    const auto longitude = grid_axis(text.substr(comma + 1), greatest_longitude_deg);
    if (!latitude || !longitude || latitude->count * longitude->count > grid_site_limit) {
        return std::nullopt;
    }
    return GridSpec{*latitude, *longitude};
}

double grid_value(const GridAxis& axis, std::size_t i) {
    // Both whole numbers are exact doubles, and the division is correctly
    // rounded: the double nearest the decimal, as reading its text gives.
    return static_cast<double>(axis.first_units + static_cast<std::int64_t>(i) * axis.step_units) /
           static_cast<double>(axis.scale);
}

std::optional<ShardSpec> parse_shard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view index = text.substr(0, slash);
    const std::string_view count = text.substr(slash + 1);
    if (!all_digits(index) || !all_digits(count)) return std::nullopt;
    const auto i = whole_number(index, 0, static_cast<std::int32_t>(shard_count_limit) - 1);
    const auto n = whole_number(count, 1, static_cast<std::int32_t>(shard_count_limit));
    if (!i || !n || *i >= *n) return std::nullopt;
    return ShardSpec{static_cast<std::size_t>(*i), static_cast<std::size_t>(*n)};
}

SiteSpan shard_sites(std::size_t site_count, const ShardSpec& shard) {
    // At most grid_site_limit sites times shard_count_limit: no overflow.
    const auto bound = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(i) * site_count / shard.count);
    };
    return SiteSpan{bound(shard.index), bound(shard.index + 1)};
}

bool open_sites_file(const std::string& path, SitesFile& sites, std::string& error) {
    sites = SitesFile{};
    sites.path = path;
    sites.file = std::fopen(path.c_str(), "r");
    if (sites.file == nullptr) {
        error = "umbrant: cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    bool too_long = false;
    std::optional<std::string> line = next_line(sites, too_long);
    if (!line) {
        error = "umbrant: " + path + " is empty: " + header_form;
        return false;
    }
    // A byte order mark before the header, as some spreadsheets write it.
    if (line->rfind("\xEF\xBB\xBF", 0) == 0) line->erase(0, 3);
    const auto fields = csv_fields(*line);
    if (too_long || !fields) {
        error = line_error(sites, header_form);
        return false;
    }
    sites.column_count = fields->size();
    for (std::size_t i = 0; i < fields->size(); ++i) {
        const std::string& name = (*fields)[i];
        int* column = name == "name" ? &sites.name_column
                      : name == "lat" ? &sites.latitude_column
                      : name == "lon" ? &sites.longitude_column
                      : name == "elevation" ? &sites.elevation_column
                                          : nullptr;
        if (column == nullptr || *column >= 0) {
            error = line_error(sites, (column == nullptr ? "unknown column '" : "column twice '") +
                                          name + "': " + header_form);
            return false;
        }
        *column = static_cast<int>(i);
    }
    for (const auto& [column, name] : {std::pair{sites.name_column, "name"},
                                       std::pair{sites.latitude_column, "lat"},
                                       std::pair{sites.longitude_column, "lon"}}) {
        if (column < 0) {
            error = line_error(sites, std::string("no column '") + name + "': " + header_form);
            return false;
        }
    }
    return true;
}

std::optional<NamedSite> next_site(SitesFile& sites, std::string& error) {
    error.clear();
    while (true) {
        bool too_long = false;
        const std::optional<std::string> line = next_line(sites, too_long);
        if (!line) {
            if (std::ferror(sites.file)) {
                error = "umbrant: cannot read " + sites.path + ": " + std::strerror(EIO);
            }
            return std::nullopt;
        }
        if (too_long) {
            error = line_error(sites, "longer than " + std::to_string(sites_line_limit) + " bytes");
            return std::nullopt;
        }
        if (trimmed(*line).empty()) continue;
        const auto fields = csv_fields(*line);
        if (!fields) {
            error = line_error(sites, "a quoted field is not closed by a quote before the comma");
            return std::nullopt;
        }
        if (fields->size() != sites.column_count) {
            error = line_error(sites, std::to_string(fields->size()) + " fields, the header has " +
                                          std::to_string(sites.column_count));
            return std::nullopt;
        }
        NamedSite site{(*fields)[static_cast<std::size_t>(sites.name_column)], 0.0, 0.0, {}};
        for (char c : site.name) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                error = line_error(sites, "the name holds a control character");
                return std::nullopt;
            }
        }
        const std::string& lat = (*fields)[static_cast<std::size_t>(sites.latitude_column)];
        const std::string& lon = (*fields)[static_cast<std::size_t>(sites.longitude_column)];
        const auto latitude = angle(lat, 'N', 'S', greatest_latitude_deg);
        if (!latitude) {
            error = line_error(sites, "invalid lat '" + lat +
                                          "': expected degrees north from -90 to 90, as 48.14, "
                                          "48.14N, 33.9S or 48:08:24N");
            return std::nullopt;
        }
        const auto longitude = angle(lon, 'E', 'W', greatest_longitude_deg);
        if (!longitude) {
            error = line_error(sites, "invalid lon '" + lon +
                                          "': expected degrees EAST from -180 to 180, as 11.58, "
                                          "11.58E, 74W or 74:00:36W");
            return std::nullopt;
        }
        // -0 read as 0, as the command line reads it: the rows echo the values.
        site.latitude_deg = *latitude + 0.0;
        site.longitude_east_deg = *longitude + 0.0;
        if (sites.elevation_column >= 0 &&
            !(*fields)[static_cast<std::size_t>(sites.elevation_column)].empty()) {
            const std::string& text = (*fields)[static_cast<std::size_t>(sites.elevation_column)];
            const auto elevation = signed_decimal(text);
            if (!elevation || *elevation < lowest_elevation_m || *elevation > highest_elevation_m) {
                error = line_error(sites, "invalid elevation '" + text +
                                              "': expected metres from -500 to 9000");
                return std::nullopt;
            }
            site.elevation_m = *elevation + 0.0;
        }
        return site;
    }
}

void close_sites_file(SitesFile& sites) {
    if (sites.file != nullptr) std::fclose(sites.file);
    sites.file = nullptr;
}

std::optional<std::size_t> count_sites(const std::string& path, std::string& error) {
    SitesFile sites;
    if (!open_sites_file(path, sites, error)) {
        close_sites_file(sites);
        return std::nullopt;
    }
    std::size_t count = 0;
    while (next_site(sites, error)) ++count;
    const std::size_t header_line = 1;
    if (error.empty() && count == 0) {
        sites.line_number = header_line;
        error = line_error(sites, "no site after the header");
    }
    close_sites_file(sites);
    if (!error.empty()) return std::nullopt;
    return count;
}
