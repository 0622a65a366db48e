// Strict reading of the command line's angles: decimal degrees and degrees,
// minutes and seconds, with a sign or a hemisphere letter.
#include "input/angle_text.h"

#include "input/value_text.h"

namespace {

constexpr double minutes_per_degree = 60.0;
constexpr double seconds_per_degree = 3600.0;
// Minutes and seconds of arc run from 0 to below 60.
constexpr double sexagesimal_base = 60.0;

}  // namespace

// The sexagesimal magnitude of an angle without sign or hemisphere:
// "48.14", "48:08", "48:08:24.5", "48°08'24\"", "48°08.4'", "48°", also
// with "d" for the degree sign. Only the last component may have a
// fraction; minutes and seconds are below 60.
std::optional<double> unsigned_angle(std::string_view text) {
    double parts[3] = {0.0, 0.0, 0.0};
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
            parts[count++] = *value;
            if (last) break;
            text.remove_prefix(colon + 1);
        }
        if (count < 2) return std::nullopt;
    } else {
        // Each component ends with its mark; the marks come in this order.
        static constexpr std::string_view degree_marks[] = {"\u00b0", "d"};
        static constexpr std::string_view minute_mark = "'";
        static constexpr std::string_view second_mark = "\"";
        std::size_t degree_end = std::string_view::npos;
        std::size_t mark_size = 0;
        for (std::string_view mark : degree_marks) {
            const std::size_t at = text.find(mark);
            if (at != std::string_view::npos) {
                degree_end = at;
                mark_size = mark.size();
                break;
            }
        }
        if (degree_end == std::string_view::npos) {
            return unsigned_decimal(text);
        }
        std::string_view pieces[3] = {text.substr(0, degree_end), {}, {}};
        count = 1;
        std::string_view rest = text.substr(degree_end + mark_size);
        for (std::string_view mark : {minute_mark, second_mark}) {
            if (rest.empty()) break;
            const std::size_t at = rest.find(mark);
            if (at == std::string_view::npos) return std::nullopt;
            pieces[count++] = rest.substr(0, at);
            rest.remove_prefix(at + mark.size());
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
    return parts[0] + parts[1] / minutes_per_degree + parts[2] / seconds_per_degree;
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

