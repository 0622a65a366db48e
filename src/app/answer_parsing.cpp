// The dialogue's answers read as numbers: the leading number of a line, zero
// for a line without one.
#include "app/answer_parsing.h"

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "input/decimal_digit.h"

namespace {

// The white space that may precede a real answer: blank, tab, newline,
// vertical tab, form feed, carriage return.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

}  // namespace

std::int64_t parse_integer_answer(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value fits;
    // saturate rather than wrap, so that a long run of digits stays far out
    // of range instead of landing inside it by accident.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < line.size() && is_digit(line[i]); ++i) {
        const int digit = line[i] - '0';
        if (saturated || value < (lowest + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) {
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    }
    if (negative) return value;
    return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

namespace {

// The leading real number of the line: where it begins (after the white
// space) and ends, and whether it has a digit at all.
struct RealToken {
    std::size_t begin, end;
    bool has_digits;
};

RealToken real_token(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_space(line[i])) ++i;
    const std::size_t begin = i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < line.size() && is_digit(line[i]); ++i) ++digits;
    if (i < line.size() && line[i] == '.') {
        ++i;
        for (; i < line.size() && is_digit(line[i]); ++i) ++digits;
    }
    if (digits == 0) return {begin, begin, false};
    // The exponent counts only when at least one digit follows the letter
    // (and its sign); otherwise the number ends before the letter.
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
        if (j < line.size() && is_digit(line[j])) {
            while (j < line.size() && is_digit(line[j])) ++j;
            i = j;
        }
    }
    return {begin, i, true};
}

}  // namespace

double parse_real_answer(std::string_view line) {
    const RealToken number = real_token(line);
    if (!number.has_digits) return 0.0;
    // The token is a plain decimal number by construction, so strtod sees no
    // "inf", "nan" or hexadecimal form. It gives +-HUGE_VAL for a huge
    // exponent and 0 or a subnormal for a tiny one.
    const std::string token(line.substr(number.begin, number.end - number.begin));
    return std::strtod(token.c_str(), nullptr);
}

bool hemisphere_letter_follows(std::string_view line) {
    const RealToken number = real_token(line);
    if (!number.has_digits) return false;
    std::size_t i = number.end;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) return false;
    switch (line[i]) {
        case 'N': case 'n': case 'S': case 's':
        case 'E': case 'e': case 'W': case 'w': return true;
        default: return false;
    }
}

namespace {

// Where the leading integer of parse_integer_answer ends, or nothing when
// the line has none.
std::optional<std::size_t> integer_end(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < line.size() && is_digit(line[i])) ++i;
    if (i == digits) return std::nullopt;
    return i;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the text from `at` starts with an era word: letters, each
// perhaps followed by one dot, that spell BC, BCE, AD or CE, and no letter
// after them.
bool era_word_at(std::string_view line, std::size_t at) {
    static constexpr std::string_view era_words[] = {"BC", "BCE", "AD", "CE"};
    std::string letters;
    while (at < line.size() && is_letter(line[at])) {
        if (letters.size() == 3) return false;
        const char c = line[at++];
        letters.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        if (at < line.size() && line[at] == '.') ++at;
    }
    for (std::string_view word : era_words) {
        if (letters == word) return true;
    }
    return false;
}

}  // namespace

bool colon_or_era_follows(std::string_view line, AnswerNumber number) {
    std::size_t i = 0;
    if (number == AnswerNumber::integer) {
        const std::optional<std::size_t> end = integer_end(line);
        if (!end) return false;
        i = *end;
    } else {
        const RealToken token = real_token(line);
        if (!token.has_digits) return false;
        i = token.end;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) return false;
    return line[i] == ':' || era_word_at(line, i);
}
