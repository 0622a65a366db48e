#include "dialogue_properties.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/answer_parsing.h"
#include "canon/canon_settings.h"
#include "app/dialogue.h"

namespace {

// The bounds of the five questions, all inclusive.
constexpr std::int64_t earliest_year = -1000;
constexpr std::int64_t latest_year = 4000;
constexpr double latitude_limit = 90.0;
constexpr double longitude_limit = 180.0;

constexpr const char* prompts[5] = {
    "First year [-1000 - +4000]? ",
    "Last year [-1000 - +4000]? ",
    "Latitude of observer [-90.0 - +90.0, positive is NORTH]? ",
    "Longitude of observer [-180.0 - +180.0, positive is WEST]? ",
    "Phase no less than [0.0 - 1.0]? ",
};
constexpr const char* rejection = "Incorrect value.\n";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A printable excerpt of a line for a failure message.
std::string excerpt(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7f) {
            text.push_back(static_cast<char>(c));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            text += code;
        }
    }
    if (line.size() > 40) text += "... (" + std::to_string(line.size()) + " bytes)";
    return "\"" + text + "\"";
}

// Whether a colon or an era word (BC, BCE, AD, CE in either case, each
// letter perhaps with one dot, no letter after) follows position `at` after
// blanks and tabs: the dialogue refuses such an answer.
bool colon_or_era_at(std::string_view line, std::size_t at) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at < line.size() && line[at] == ':') return true;
    // The word is the whole run of letters, each perhaps with one dot:
    // "AD.f" is the word ADF, no era.
    static const std::regex era(R"(^(B\.?C\.?(E\.?)?|A\.?D\.?|C\.?E\.?)(?![A-Za-z]|\.[A-Za-z]))",
                                std::regex::icase);
    // An era word and the character after it fit in eight bytes.
    const std::string head(line.substr(at, 8));
    return std::regex_search(head, era);
}

// Where the leading integer ends, or nothing without one.
std::optional<std::size_t> integer_end(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    std::size_t end = i;
    while (end < line.size() && is_digit(line[end])) ++end;
    if (end == i) return std::nullopt;
    return end;
}

// Whether the dialogue refuses the line as a year: a colon or an era word
// after its leading integer.
bool year_refused(std::string_view line) {
    const std::optional<std::size_t> end = integer_end(line);
    return end && colon_or_era_at(line, *end);
}

// The integer answer as the standard library's conversion reads the same
// leading number; a number beyond the 64-bit range saturates.
std::int64_t expected_integer(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < line.size() && is_digit(line[end])) ++end;
    if (end == i) return 0;
    const std::string token = (negative ? "-" : "") + std::string(line.substr(i, end - i));
    std::int64_t value = 0;
    const auto [ptr, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max();
    }
    return value;
}

// The real answer as the standard library's correctly rounded conversion
// reads the same leading decimal number. Words and hexadecimal forms are no
// numbers here: a line whose number does not start with a digit, or a
// point and a digit, reads as +0.0.
struct ExpectedReal {
    double value;
    bool out_of_range;  // then: infinite, or zero or subnormal, with `negative`
    bool negative;
    bool hemisphere;    // a letter N, S, E or W (either case) follows the
                        // number after blanks and tabs
    bool colon_or_era;  // a colon or an era word follows it (colon_or_era_at)
};

bool is_hemisphere_letter(char c) {
    switch (c) {
        case 'N': case 'n': case 'S': case 's': case 'E': case 'e': case 'W': case 'w':
            return true;
        default:
            return false;
    }
}

ExpectedReal expected_real(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_space(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    const bool starts_number =
        i < line.size() &&
        (is_digit(line[i]) ||
         (line[i] == '.' && i + 1 < line.size() && is_digit(line[i + 1])));
    if (!starts_number) return {0.0, false, false, false, false};
    // from_chars takes a minus sign but no plus sign.
    const std::string token = (negative ? "-" : "") + std::string(line.substr(i));
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(token.data(), token.data() + token.size(), value,
                                              std::chars_format::general);
    // Where the library's number ends in the line, then what follows it.
    const std::size_t end = i + static_cast<std::size_t>(ptr - token.data()) - (negative ? 1 : 0);
    std::size_t after = end;
    while (after < line.size() && is_blank(line[after])) ++after;
    const bool hemisphere = after < line.size() && is_hemisphere_letter(line[after]);
    return {value, error == std::errc::result_out_of_range, negative, hemisphere,
            colon_or_era_at(line, end)};
}

// Checks one line against both parsers. Empty when all is well.
std::string check_line(std::string_view line) {
    const std::int64_t integer = parse_integer_answer(line);
    if (parse_integer_answer(line) != integer) {
        return "integer answer reads differently a second time: " + excerpt(line);
    }
    if (integer != expected_integer(line)) {
        return "integer answer " + std::to_string(integer) + " differs from the library's " +
               std::to_string(expected_integer(line)) + ": " + excerpt(line);
    }
    const std::string line_text(line);
    if (parse_integer_answer(" \t" + line_text) != integer ||
        parse_integer_answer(line_text + "x") != integer) {
        return "integer answer depends on leading blanks or trailing text: " + excerpt(line);
    }

    const double real = parse_real_answer(line);
    if (!same_bits(parse_real_answer(line), real)) {
        return "real answer reads differently a second time: " + excerpt(line);
    }
    if (std::isnan(real)) return "real answer reads as NaN: " + excerpt(line);
    const ExpectedReal expected = expected_real(line);
    if (expected.out_of_range) {
        const bool overflow = std::isinf(real);
        const bool underflow = std::fabs(real) < std::numeric_limits<double>::min();
        if (!(overflow || underflow) || std::signbit(real) != expected.negative) {
            return "real answer out of range but not infinite or tiny with its sign: " +
                   excerpt(line);
        }
    } else if (!same_bits(real, expected.value)) {
        char values[80];
        std::snprintf(values, sizeof values, "%.17g instead of %.17g", real, expected.value);
        return std::string("real answer reads as ") + values + ": " + excerpt(line);
    }
    if (hemisphere_letter_follows(line) != expected.hemisphere) {
        return std::string("a hemisphere letter ") +
               (expected.hemisphere ? "missed" : "seen where there is none") + ": " +
               excerpt(line);
    }
    if (colon_or_era_follows(line, AnswerNumber::real) != expected.colon_or_era ||
        colon_or_era_follows(line, AnswerNumber::integer) != year_refused(line)) {
        return "a colon or an era word seen differently: " + excerpt(line);
    }
    if (!same_bits(parse_real_answer(" \t\n\v\f\r" + line_text), real) ||
        !same_bits(parse_real_answer(line_text + "x"), real)) {
        return "real answer depends on leading white space or trailing text: " +
               excerpt(line);
    }
    return {};
}

// The lines of an input as a line reader must return them: separated by
// '\n', a final '\n' ending the last line rather than starting a new one,
// each cut to its first answer_line_limit bytes.
std::vector<std::string_view> split_lines(std::string_view input) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < input.size()) {
        const std::size_t newline = input.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? input.size() : newline;
        lines.push_back(input.substr(begin, std::min(end - begin, answer_line_limit)));
        if (newline == std::string_view::npos) break;
        begin = newline + 1;
    }
    return lines;
}

// An input stream over a copy of the text; /dev/null for an empty text,
// which fmemopen need not accept.
class InputStream {
public:
    explicit InputStream(std::string_view text) : text_(text) {
        stream_ = text_.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(text_.data(), text_.size(), "r");
    }
    ~InputStream() {
        if (stream_ != nullptr) std::fclose(stream_);
    }
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    std::FILE* get() const { return stream_; }

private:
    std::string text_;
    std::FILE* stream_;
};

struct DialogueResult {
    std::string transcript;
    std::optional<CanonSettings> settings;
};

DialogueResult run_dialogue(std::string_view input) {
    InputStream in(input);
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    DialogueResult result;
    result.settings = read_settings(in.get(), out);
    std::fclose(out);
    result.transcript.assign(buffer, size);
    std::free(buffer);
    return result;
}

// What the dialogue must do with these lines, from the library's readings
// and the bounds of the questions.
DialogueResult predicted_dialogue(const std::vector<std::string_view>& lines) {
    DialogueResult result;
    CanonSettings settings{};
    std::size_t next = 0;
    for (int question = 0; question < 5; ++question) {
        for (;;) {
            result.transcript += prompts[question];
            if (next == lines.size()) return result;
            const std::string_view line = lines[next++];
            const std::int64_t year = expected_integer(line);
            const ExpectedReal real = expected_real(line);
            const double x = real.out_of_range ? parse_real_answer(line) : real.value;
            bool accepted = false;
            switch (question) {
                // An answer whose number a colon or an era word follows is
                // refused, whatever the number.
                case 0:
                    accepted = !year_refused(line) && year >= earliest_year && year <= latest_year;
                    if (accepted) settings.first_year = static_cast<std::int32_t>(year);
                    break;
                case 1:
                    accepted = !year_refused(line) && year >= settings.first_year &&
                               year <= latest_year;
                    if (accepted) settings.last_year = static_cast<std::int32_t>(year);
                    break;
                // A latitude or longitude with a hemisphere letter after its
                // number is refused, whatever the number.
                case 2:
                    accepted = !real.hemisphere && !real.colon_or_era && x >= -latitude_limit &&
                               x <= latitude_limit;
                    if (accepted) settings.site.latitude = x;
                    break;
                case 3:
                    accepted = !real.hemisphere && !real.colon_or_era &&
                               x >= -longitude_limit && x <= longitude_limit;
                    if (accepted) settings.site.longitude = x;
                    break;
                default:
                    accepted = !real.colon_or_era && x >= 0.0 && x <= 1.0;
                    if (accepted) settings.least_phase = x;
                    break;
            }
            if (accepted) break;
            result.transcript += rejection;
        }
    }
    result.settings = settings;
    return result;
}

bool same_settings(const std::optional<CanonSettings>& a, const std::optional<CanonSettings>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->first_year == b->first_year && a->last_year == b->last_year &&
           same_bits(a->site.latitude, b->site.latitude) &&
           same_bits(a->site.longitude, b->site.longitude) &&
           same_bits(a->least_phase, b->least_phase);
}

bool within_bounds(const CanonSettings& s) {
    return s.first_year >= earliest_year && s.first_year <= latest_year &&
           s.last_year >= s.first_year && s.last_year <= latest_year &&
           std::isfinite(s.site.latitude) && std::fabs(s.site.latitude) <= latitude_limit &&
           std::isfinite(s.site.longitude) && std::fabs(s.site.longitude) <= longitude_limit &&
           std::isfinite(s.least_phase) && s.least_phase >= 0.0 && s.least_phase <= 1.0;
}

}  // namespace

std::string check_dialogue_properties(std::string_view input) {
    const std::vector<std::string_view> lines = split_lines(input);

    {
        InputStream in(input);
        std::string line;
        std::size_t count = 0;
        while (read_answer_line(in.get(), line)) {
            if (count == lines.size()) return "the line reader returns more lines than there are";
            if (line != lines[count]) {
                return "line " + std::to_string(count + 1) + " reads as " + excerpt(line) +
                       " instead of " + excerpt(lines[count]);
            }
            ++count;
        }
        if (count != lines.size()) {
            return "the line reader stops after " + std::to_string(count) + " of " +
                   std::to_string(lines.size()) + " lines";
        }
    }

    for (const std::string_view line : lines) {
        std::string failure = check_line(line);
        if (!failure.empty()) return failure;
    }
    // The whole input as one piece: new lines count as leading white space
    // for the real answers and end the number for both.
    if (std::string failure = check_line(input); !failure.empty()) return failure;

    const DialogueResult first = run_dialogue(input);
    if (first.settings && !within_bounds(*first.settings)) {
        return "the dialogue accepted a setting outside its bounds";
    }
    const DialogueResult predicted = predicted_dialogue(lines);
    if (first.transcript != predicted.transcript) {
        return "the dialogue's transcript differs from the one its answers call for";
    }
    if (!same_settings(first.settings, predicted.settings)) {
        return "the dialogue's settings differ from the answers it accepted";
    }
    const DialogueResult second = run_dialogue(input);
    if (second.transcript != first.transcript || !same_settings(second.settings, first.settings)) {
        return "the dialogue reads the same input differently a second time";
    }
    return {};
}
