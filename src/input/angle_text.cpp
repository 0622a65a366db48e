// Strict reading of the command line's angles: decimal degrees and degrees,
// minutes and seconds, with a sign or a hemisphere letter.
#include "input/angle_text.h"

#include <cstdint>
#include <span>

#include "input/value_text.h"

namespace {

constexpr double minutes_per_degree = 60.0;
constexpr double seconds_per_degree = 3600.0;
// Minutes and seconds of arc run from 0 to below 60.
constexpr double sexagesimal_base = 60.0;

// The marks that end each component, in UTF-8: the degree sign (and its
// stand-in d), the prime and the double prime as typeset (U+2032, U+2033),
// their ASCII forms ' and ", and the lookalikes that text pasted from
// encyclopaedias and word processors carries: the right single and double
// quotation marks (U+2019, U+201D) and the modifier letter prime and double
// prime (U+02B9, U+02BA).
constexpr std::string_view degree_marks[] = {"\u00b0", "d"};
constexpr std::string_view minute_marks[] = {"'", "\u2032", "\u2019", "\u02b9"};
constexpr std::string_view second_marks[] = {"\"", "\u2033", "\u201d", "\u02ba"};

// The value of degrees, minutes and seconds (the first `count` of
// `pieces`, checked: every one but the last all digits, the last an
// unsigned decimal, minutes and seconds below 60) as the double nearest to
// the exact sum D + M/60 + S/3600: the sum is counted in whole units of
// the last component's last decimal kept, then divided once. Decimals past
// kept_decimals of the last component (below 1e-9 of a second) are dropped.
constexpr int kept_decimals = 9;
constexpr std::int64_t greatest_exact_degrees = 1000;

double sexagesimal_value(const std::string_view* pieces, int count, const double* parts) {
    if (count == 1 || parts[0] > static_cast<double>(greatest_exact_degrees)) {
        // One component is read exactly already; far out of range (every
        // caller refuses more than 180 degrees), the sum of the parts will do.
        return parts[0] + parts[1] / minutes_per_degree + parts[2] / seconds_per_degree;
    }
    const std::string_view last = pieces[count - 1];
    const std::size_t point = last.find('.');
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : last.substr(point + 1);
    if (fraction.size() > static_cast<std::size_t>(kept_decimals)) {
        fraction = fraction.substr(0, kept_decimals);
    }
    std::int64_t scale = 1;
    std::int64_t fraction_units = 0;
    for (char c : fraction) {
        scale *= 10;
        fraction_units = fraction_units * 10 + (c - '0');
    }
    // The last component's whole part: below 60, checked.
    const auto last_whole = static_cast<std::int64_t>(parts[count - 1]);
    const std::int64_t units_per_minute = scale * static_cast<std::int64_t>(count == 3 ? 60 : 1);
    const std::int64_t units_per_degree = units_per_minute * 60;
    // At most 1000 * 3600 * 10^9 < 2^53: every count is an exact double.
    std::int64_t units = static_cast<std::int64_t>(parts[0]) * units_per_degree +
                         last_whole * scale + fraction_units;
    if (count == 3) units += static_cast<std::int64_t>(parts[1]) * units_per_minute;
    return static_cast<double>(units) / static_cast<double>(units_per_degree);
}

// Where the first of `marks` stands in `text`, and that mark's length in
// bytes; npos when none does.
struct MarkFound {
    std::size_t at = std::string_view::npos;
    std::size_t size = 0;
};
MarkFound first_mark(std::string_view text, std::span<const std::string_view> marks) {
    MarkFound first;
    for (std::string_view mark : marks) {
        const std::size_t at = text.find(mark);
        if (at != std::string_view::npos && at < first.at) first = {at, mark.size()};
    }
    return first;
}

}  // namespace

// The sexagesimal magnitude of an angle without sign or hemisphere:
// "48.14", "48:08", "48:08:24.5", "48°08'24\"", "48°08.4'", "48°", also
// with "d" for the degree sign. Only the last component may have a
// fraction; minutes and seconds are below 60.
std::optional<double> unsigned_angle(std::string_view text) {
    double parts[3] = {0.0, 0.0, 0.0};
    std::string_view pieces[3] = {};
    int count = 0;
    if (text.find(':') != std::string_view::npos) {
        while (true) {
            const std::size_t colon = text.find(':');
            const std::string_view part = text.substr(0, colon);
            if (count == 3) return std::nullopt;
            const bool last = colon == std::string_view::npos;
            if (!last && !all_digits(part)) return std::nullopt;
            const auto value = unsigned_decimal(part);
            if (!value) return std::nullopt;
            pieces[count] = part;
            parts[count++] = *value;
            if (last) break;
            text.remove_prefix(colon + 1);
        }
        if (count < 2) return std::nullopt;
    } else {
        const MarkFound degree = first_mark(text, degree_marks);
        if (degree.at == std::string_view::npos) {
            return unsigned_decimal(text);
        }
        pieces[0] = text.substr(0, degree.at);
        count = 1;
        std::string_view rest = text.substr(degree.at + degree.size);
        for (const auto& marks : {std::span<const std::string_view>(minute_marks),
                                  std::span<const std::string_view>(second_marks)}) {
            if (rest.empty()) break;
            const MarkFound mark = first_mark(rest, marks);
            if (mark.at == std::string_view::npos) return std::nullopt;
            pieces[count++] = rest.substr(0, mark.at);
            rest.remove_prefix(mark.at + mark.size);
        }
        if (!rest.empty()) return std::nullopt;
        for (int i = 0; i < count; ++i) {
            if (i + 1 < count && !all_digits(pieces[i])) return std::nullopt;
            const auto value = unsigned_decimal(pieces[i]);
            if (!value) return std::nullopt;
            parts[i] = *value;
        }
    }
    if (parts[1] >= sexagesimal_base || parts[2] >= sexagesimal_base) return std::nullopt;
    return sexagesimal_value(pieces, count, parts);
}

// An angle: a sign or a hemisphere letter (positive, negative; either
// case), not both, and unsigned_angle; at most `greatest` degrees either
// way. "-0" keeps its sign, as the dialogue's answer "-0" does.
std::optional<double> angle(std::string_view text, char positive, char negative_letter,
                            double greatest) {
    bool negative = false;
    bool signed_ = false;
    text = take_sign(text, negative, signed_);
    if (!text.empty()) {
        const char last = text.back();
        const char upper = last >= 'a' && last <= 'z' ? static_cast<char>(last - 'a' + 'A') : last;
        if (upper == positive || upper == negative_letter) {
            if (signed_) return std::nullopt;
            negative = upper == negative_letter;
            text.remove_suffix(1);
        }
    }
    const auto magnitude = unsigned_angle(text);
    if (!magnitude || !(*magnitude <= greatest)) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}


std::uint32_t foreign_mark(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        bool known = false;
        for (const auto& marks : {std::span<const std::string_view>(degree_marks),
                                  std::span<const std::string_view>(minute_marks),
                                  std::span<const std::string_view>(second_marks)}) {
            for (std::string_view mark : marks) {
                if (mark.size() > 1 && text.substr(at, mark.size()) == mark) {
                    known = true;
                    at += mark.size();
                }
            }
        }
        if (known) continue;
        // A two- or three-byte sequence (every mark one might type is one).
        const std::size_t length = lead >= 0xe0 ? 3 : 2;
        if (lead < 0xc2 || lead >= 0xf0 || at + length > text.size()) return 0;
        std::uint32_t c = lead & (length == 2 ? 0x1fu : 0x0fu);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80) return 0;
            c = (c << 6) | (next & 0x3fu);
        }
        return c;
    }
    return 0;
}
