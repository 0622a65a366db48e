// The command line's word and list values read: format, model, types, site
// name and time zone.
#include "app/option_values.h"

#include <cstdint>

#include "canon/eclipse_record.h"
#include "output/ics_format.h"
#include "output/local_clock.h"
#include "output/zone_rules.h"
#include "app/option_forms.h"

namespace {

// A name long enough for any place ("Llanfairpwllgwyngyll" and its
// neighbours) and short enough for a title line.
constexpr std::size_t longest_site_name = 200;

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte
// that cannot start one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// The code point of the valid sequence at text[at] of `length` bytes, or
// nothing for a bad continuation, an overlong form, a surrogate or a value
// past U+10FFFF.
std::optional<std::uint32_t> code_point(std::string_view text, std::size_t at,
                                        std::size_t length) {
    static constexpr std::uint32_t least_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
    static constexpr unsigned char lead_bits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    if (at + length > text.size()) return std::nullopt;
    std::uint32_t value = static_cast<unsigned char>(text[at]) & lead_bits[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xc0) != 0x80) return std::nullopt;
        value = (value << 6) | (c & 0x3f);
    }
    if (value < least_of_length[length] || value > 0x10ffff) return std::nullopt;
    if (value >= 0xd800 && value <= 0xdfff) return std::nullopt;
    return value;
}

bool is_control(std::uint32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

}  // namespace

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
    return std::nullopt;
}

std::optional<EphemerisModel> model_named(std::string_view name) {
    if (name == "traditional") return EphemerisModel::traditional;
    if (name == "modern") return EphemerisModel::modern;
    return std::nullopt;
}

std::optional<unsigned char> type_list(std::string_view list) {
    unsigned char types = 0;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        unsigned char bit = 0;
        for (EclipseType type : {EclipseType::partial, EclipseType::annular, EclipseType::total}) {
            if (word == eclipse_type_name(type)) bit = type_bit(type);
        }
        if (word == "hybrid") bit = hybrid_type_bit;
        if (bit == 0 || (types & bit) != 0) return std::nullopt;
        types = static_cast<unsigned char>(types | bit);
        if (comma == std::string_view::npos) return types;
        list.remove_prefix(comma + 1);
    }
}

std::optional<std::string> site_name(std::string_view text) {
    if (text.empty() || text.size() > longest_site_name) return std::nullopt;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_length(static_cast<unsigned char>(text[at]));
        if (length == 0) return std::nullopt;
        const auto c = code_point(text, at, length);
        if (!c || is_control(*c)) return std::nullopt;
        at += length;
    }
    return std::string(text);
}

std::optional<std::string> time_zone(std::string_view name) {
    if (!time_zone_error(name).empty()) return std::nullopt;
    return std::string(name);
}

std::string time_zone_error(std::string_view name) {
    if (name == mean_time_zone_name) return "";
    return zone_refusal_line(name, check_time_zone(name), zone_form);
}

std::string format_conflict(const FormatDependentOptions& given, OutputFormat format,
                            int first_year) {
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
