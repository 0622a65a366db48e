// The five questions of the dialogue, each asked again until its answer is
// in range.
#include "app/dialogue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/answer_parsing.h"
#include "canon/canon_settings.h"

namespace {

constexpr const char* rejection = "Incorrect value.\n";

// Prints the prompt, flushes it, and reads the answer line. False at end of
// input.
bool ask(std::FILE* in, std::FILE* out, const char* prompt, std::string& line) {
    std::fputs(prompt, out);
    std::fflush(out);
    return read_answer_line(in, line);
}

bool year_in_range(std::int64_t year) {
    return year >= earliest_canon_year && year <= latest_canon_year;
}

}  // namespace

bool read_answer_line(std::FILE* in, std::string& line) {
    line.clear();
    int c = std::getc(in);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        if (line.size() < answer_line_limit) line.push_back(static_cast<char>(c));
        c = std::getc(in);
    }
    return true;
}

std::optional<CanonSettings> read_settings(std::FILE* in, std::FILE* out) {
    CanonSettings settings{};
    std::string line;

    // Asks one question until `accept` takes the answer as read by `parse`.
    // False at end of input.
    const auto ask_until_accepted = [&](const char* prompt, auto parse, auto accept) {
        for (;;) {
            if (!ask(in, out, prompt, line)) return false;
            if (accept(parse(line))) return true;
            std::fputs(rejection, out);
        }
    };
    // An answer whose number is followed by a colon or an era word is
    // refused (a value out of every range): "42:20:24" is not 42 degrees,
    // nor "585 BC" the year 585.
    const auto integer = [](const std::string& text) {
        return colon_or_era_follows(text, AnswerNumber::integer)
                   ? std::numeric_limits<std::int64_t>::max()
                   : parse_integer_answer(text);
    };
    const auto real = [](const std::string& text) {
        return colon_or_era_follows(text, AnswerNumber::real)
                   ? std::numeric_limits<double>::quiet_NaN()
                   : parse_real_answer(text);
    };
    // A latitude or longitude with a hemisphere letter after its number is
    // refused (NaN fails the range test): "11.58E" is east, which the
    // dialogue's west-positive longitude would read as west.
    const auto coordinate = [&real](const std::string& text) {
        return hemisphere_letter_follows(text) ? std::numeric_limits<double>::quiet_NaN()
                                               : real(text);
    };

    // A number that is not finite never becomes a setting: a huge exponent
    // reads as infinity and fails the range tests.
    const bool complete =
        ask_until_accepted("First year [-1000 - +4000]? ", integer,
                           [&](std::int64_t year) {
                               if (!year_in_range(year)) return false;
                               settings.first_year = static_cast<std::int32_t>(year);
                               return true;
                           }) &&
        ask_until_accepted("Last year [-1000 - +4000]? ", integer,
                           [&](std::int64_t year) {
                               if (!year_in_range(year) || year < settings.first_year) {
                                   return false;
                               }
                               settings.last_year = static_cast<std::int32_t>(year);
                               return true;
                           }) &&
        ask_until_accepted("Latitude of observer [-90.0 - +90.0, positive is NORTH]? ", coordinate,
                           [&](double latitude) {
                               if (!(std::isfinite(latitude) && std::fabs(latitude) <= greatest_latitude_deg)) {
                                   return false;
                               }
                               settings.site.latitude = latitude;
                               return true;
                           }) &&
        ask_until_accepted("Longitude of observer [-180.0 - +180.0, positive is WEST]? ", coordinate,
                           [&](double longitude) {
                               if (!(std::isfinite(longitude) && std::fabs(longitude) <= greatest_longitude_deg)) {
                                   return false;
                               }
                               settings.site.longitude = longitude;
                               return true;
                           }) &&
        ask_until_accepted("Phase no less than [0.0 - 1.0]? ", real, [&](double phase) {
            if (!(std::isfinite(phase) && phase >= 0.0 && phase <= 1.0)) return false;
            settings.least_phase = phase;
            return true;
        });
    if (!complete) return std::nullopt;
    return settings;
}
