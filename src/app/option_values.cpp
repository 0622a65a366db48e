// The command line's word and list values read: format, model, types, site
// name and time zone.
#include "app/option_values.h"

#include <charconv>
#include <cstdint>

#include "canon/eclipse_record.h"
#include "output/ics_format.h"
#include "output/local_clock.h"
#include "output/zone_rules.h"
#include "app/option_forms.h"
#include "input/site_list.h"
#include "input/value_text.h"
#include "time/time_units.h"

// The match is exact and case-sensitive, so "CSV" or an empty value gives nothing. A format added
// to OutputFormat cannot be asked for until it has its line here.
std::optional<OutputFormat> output_format_named(std::string_view name) {
    if (name == "report") return OutputFormat::report;
    if (name == "csv") return OutputFormat::csv;
    if (name == "json") return OutputFormat::json;
    if (name == "svg") return OutputFormat::svg;
    if (name == "table") return OutputFormat::table;
    if (name == "ics") return OutputFormat::ics;
    if (name == "map") return OutputFormat::map;
    if (name == "besselian") return OutputFormat::besselian;
    if (name == "besselian-json") return OutputFormat::besselian_json;
    if (name == "eclipses") return OutputFormat::eclipses;
    if (name == "eclipses-csv") return OutputFormat::eclipses_csv;
    if (name == "eclipses-json") return OutputFormat::eclipses_json;
    if (name == "path") return OutputFormat::path;
    if (name == "path-csv") return OutputFormat::path_csv;
    if (name == "geojson") return OutputFormat::geojson;
    if (name == "kml") return OutputFormat::kml;
    return std::nullopt;
}

// The sign is taken off first and kept apart, the rest is split at the colon, and the sign is put
// back at the end: "-3:30" becomes 3 and 30, then 210, then -210.
std::optional<int> utc_offset_minutes(std::string_view text) {
    bool negative = false;
    bool signed_ = false;
    text = take_sign(text, negative, signed_);
    if (!signed_) return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1);
    // One or two digits for the hours and exactly two for the minutes keep both numbers below 100,
    // so the from_chars calls below can neither overflow nor stop early, and their results go
    // unchecked.
    if (!all_digits(hours) || hours.size() > 2 || !all_digits(minutes) ||
        minutes.size() != 2) {
        return std::nullopt;
    }
    int h = 0;
    int m = 0;
    std::from_chars(hours.data(), hours.data() + hours.size(), h);
    std::from_chars(minutes.data(), minutes.data() + minutes.size(), m);
    // "+5:75" is refused here, not carried over into 6:15.
    if (m >= minutes_per_hour) return std::nullopt;
    const int total = minutes_per_hour * h + m;
    // The limit is tested on the sum, not on the hours alone: +14:00 is 840 and passes, +14:01 is
    // 841 and does not.
    if (total > greatest_offset_minutes) return std::nullopt;
    return negative ? -total : total;
}

std::optional<EphemerisModel> model_named(std::string_view name) {
    if (name == "traditional") return EphemerisModel::traditional;
    if (name == "modern") return EphemerisModel::modern;
    return std::nullopt;
}

// Takes one word off the front per pass and gathers its bit. Each pass either returns or drops a
// word with its comma, so the loop ends.
std::optional<unsigned char> type_list(std::string_view list) {
    unsigned char types = 0;
    while (true) {
        const std::size_t comma = list.find(',');
        // For the last word comma is npos, and substr then takes all that is left.
        const std::string_view word = list.substr(0, comma);
        unsigned char bit = 0;
        for (EclipseType type : {EclipseType::partial, EclipseType::annular, EclipseType::total}) {
            if (word == eclipse_type_name(type)) bit = type_bit(type);
        }
        // Hybrid is not among the types looped over above, so it is matched by its own word and
        // bit.
        if (word == "hybrid") bit = hybrid_type_bit;
        // A bit of 0 means an unknown or empty word, which refuses "", "total," and
        // "total,,annular"; a bit already in types means a word given twice.
        if (bit == 0 || (types & bit) != 0) return std::nullopt;
        types = static_cast<unsigned char>(types | bit);
        if (comma == std::string_view::npos) return types;
        list.remove_prefix(comma + 1);
    }
}

std::optional<std::string> site_name(std::string_view text) {
    if (site_name_fault(text) != SiteNameFault::none) return std::nullopt;
    return std::string(text);
}

// Accepts exactly the names for which time_zone_error has no line, so the two cannot disagree.
std::optional<std::string> time_zone(std::string_view name) {
    if (!time_zone_error(name).line.empty()) return std::nullopt;
    return std::string(name);
}

ZoneValueError time_zone_error(std::string_view name) {
    // The two mean-time and apparent-time names return before check_time_zone, so they do not
    // depend on the system's zone data.
    if (name == mean_time_zone_name || name == apparent_time_zone_name) return {};
    const ZoneCheck check = check_time_zone(name);
    // The line must stay empty for a zone that passes the check, because time_zone reads an empty
    // line as acceptance.
    return {zone_refusal_line(name, check, zone_form),
            check.refusal == ZoneRefusal::unreadable || check.refusal == ZoneRefusal::damaged};
}

std::string format_conflict(const FormatDependentOptions& given, OutputFormat format,
                            int first_year) {
    // This test comes first so that below at most one of zone and offset is set, and the message
    // can name the one given.
    if (given.zone && given.offset) {
        return "umbrant: --tz and --utc-offset exclude each other: give one clock for the "
               "local times";
    }
    if (format == OutputFormat::report && (given.zone || given.offset)) {
        return std::string("umbrant: ") + (given.zone ? "--tz" : "--utc-offset") +
               " does not apply to --format report, whose times are UT as the dialogue's "
               "report gives them: use --format table, csv, json, svg or ics for local times";
    }
    if (given.name && (format == OutputFormat::report || format == OutputFormat::csv)) {
        return std::string("umbrant: --name does not apply to --format ") +
               (format == OutputFormat::csv ? "csv" : "report") +
               ", which has no title: the name goes in the titles of --format table, json, "
               "svg and ics";
    }
    if (format == OutputFormat::ics && first_year < first_ics_year) {
        return "umbrant: --format ics needs --from " + std::to_string(first_ics_year) +
               " or later: an iCalendar date has a year of four digits, from 0000";
    }
    return "";
}
