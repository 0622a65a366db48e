#include "app/dialogue.h"

#include <cmath>
#include <cstdint>

#include "app/answer_parsing.h"

namespace {

// The range of years the canon serves.
constexpr std::int64_t earliest_year = -1000;
constexpr std::int64_t latest_year = 4000;

constexpr const char* rejection = "Incorrect value.\n";

// Prints the prompt, flushes it, and reads the answer line. False at end of
// input.
bool ask(std::FILE* in, std::FILE* out, const char* prompt, std::string& line) {
    std::fputs(prompt, out);
    std::fflush(out);
    return read_answer_line(in, line);
}

bool year_in_range(std::int64_t year) {
    return year >= earliest_year && year <= latest_year;
}

}  // namespace

bool read_answer_line(std::FILE* in, std::string& line) {
    line.clear();
    int c = std::getc(in);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::getc(in);
    }
    return true;
}

std::optional<CanonSettings> read_settings(std::FILE* in, std::FILE* out) {
    CanonSettings settings{};
    std::string line;

    for (;;) {
        if (!ask(in, out, "First year [-1000 - +4000]? ", line)) return std::nullopt;
        const std::int64_t year = parse_integer_answer(line);
        if (year_in_range(year)) {
            settings.first_year = static_cast<std::int32_t>(year);
            break;
        }
        std::fputs(rejection, out);
    }
    for (;;) {
        if (!ask(in, out, "Last year [-1000 - +4000]? ", line)) return std::nullopt;
        const std::int64_t year = parse_integer_answer(line);
        if (year_in_range(year) && year >= settings.first_year) {
            settings.last_year = static_cast<std::int32_t>(year);
            break;
        }
        std::fputs(rejection, out);
    }
    // The real answers: a number that is not finite never becomes a setting
    // (a huge exponent reads as infinity and fails the range test).
    for (;;) {
        if (!ask(in, out, "Latitude of observer [-90.0 - +90.0, positive is NORTH]? ", line)) {
            return std::nullopt;
        }
        const double latitude = parse_real_answer(line);
        if (std::isfinite(latitude) && std::fabs(latitude) <= 90.0) {
            settings.site.latitude = latitude;
            break;
        }
        std::fputs(rejection, out);
    }
    for (;;) {
        if (!ask(in, out, "Longitude of observer [-180.0 - +180.0, positive is WEST]? ", line)) {
            return std::nullopt;
        }
        const double longitude = parse_real_answer(line);
        if (std::isfinite(longitude) && std::fabs(longitude) <= 180.0) {
            settings.site.longitude = longitude;
            break;
        }
        std::fputs(rejection, out);
    }
    for (;;) {
        if (!ask(in, out, "Phase no less than [0.0 - 1.0]? ", line)) return std::nullopt;
        const double phase = parse_real_answer(line);
        if (std::isfinite(phase) && phase >= 0.0 && phase <= 1.0) {
            settings.least_phase = phase;
            break;
        }
        std::fputs(rejection, out);
    }
    return settings;
}
