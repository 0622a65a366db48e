// Values as the outputs for people write them: numbers, site, years and
// durations.
#include "output/text_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

constexpr double seconds_per_minute = 60.0;
constexpr double tenths_per_second = 10.0;
constexpr double percent = 100.0;

// 10^decimals for the decimals of the writers, 0 to 6: exact doubles.
constexpr double decimal_scales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
constexpr int most_decimals = static_cast<int>(std::size(decimal_scales)) - 1;

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
    char text[64];
    // to_chars ignores the locale, and writes no terminating null, so the length has to come from
    // result.ptr.
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                decimals);
    if (result.ec != std::errc{}) {  // beyond 10^50: no picture holds it
        out += '0';
        return;
    }
    // A view lets the sign be dropped by moving its start. To two decimals, -0.004 is written
    // "-0.00" and appended as "0.00"; "-0.01" contains another digit and keeps its sign.
    std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    // A small negative value rounds to "-0.00": a zero has no sign.
    if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos)
        written.remove_prefix(1);
    out.append(written);
}

std::string fixed_text(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

bool reads_at_least(double value, double bound, int decimals) {
    const double scale = decimal_scales[std::clamp(decimals, 0, most_decimals)];
    // Rounding is monotonic and bound * scale - 0.5 is exact: the product
    // reaches the half step below the bound exactly when the value does,
    // so this finds every value that the decimal digits round up to the
    // bound (and, at worst, one that they round just below it, which then
    // reads the same).
    return std::round(value * scale) >= bound * scale;
}

std::string fixed_short_of(double value, double bound, int decimals) {
    if (!reads_at_least(value, bound, decimals)) return fixed_text(value, decimals);
    const double step = 1.0 / decimal_scales[std::clamp(decimals, 0, most_decimals)];
    return fixed_text(bound - step, decimals);
}

std::string fraction_text(double value, int decimals, bool short_of_one) {
    if (short_of_one || value < 1.0) return fixed_short_of(value, 1.0, decimals);
    return fixed_text(value, decimals);
}

std::string percent_text(double fraction, int decimals, bool short_of_one) {
    const double shown = fraction * percent;
    if (short_of_one || fraction < 1.0) return fixed_short_of(shown, percent, decimals);
    return fixed_text(shown, decimals);
}

std::string direction_text(double degrees, int decimals) {
    constexpr double full_turn_deg = 360.0;
    const std::string text = fixed_text(degrees, decimals);
    // Comparing the rounded texts leaves the decision to the same rounding that prints the value:
    // to one decimal 359.96 gives "360.0" and becomes "0.0", while 359.94 stays "359.9".
    if (text == fixed_text(full_turn_deg, decimals)) return fixed_text(0.0, decimals);
    return text;
}

std::string site_text(const ObserverSite& site) {
    std::string out;
    append_fixed(out, std::fabs(site.latitude), 2);
    out += site.latitude < 0.0 ? "° S, " : "° N, ";
    append_fixed(out, std::fabs(site.longitude), 2);
    out += site.longitude < 0.0 ? "° E" : "° W";
    // Only a height of exactly 0 is left out; 0.3 still prints as "0 m".
    if (site.height_m != 0.0) {
        out += ", ";
        append_fixed(out, site.height_m, 0);
        out += " m";
    }
    return out;
}

std::string site_label(const std::string& site_name, const ObserverSite& site) {
    if (site_name.empty()) return site_text(site);
    return site_name + " (" + site_text(site) + ")";
}

std::string year_text(int year) {
    if (year < 0) return "\u2212" + std::to_string(-year);
    return std::to_string(year);
}

std::string duration_text(double seconds) {
    // Holds seconds rounded to a tenth, not a count of tenths. Rounding must precede the split
    // into minutes: 119.96 becomes 120.0 and prints "2 min 0.0 s", where splitting first would
    // give "1 min 60.0 s".
    const double tenths = std::round(seconds * tenths_per_second) / tenths_per_second;
    const double minutes = std::floor(tenths / seconds_per_minute);
    std::string text;
    if (minutes > 0) text = fixed_text(minutes, 0) + " min ";
    return text + fixed_text(tenths - minutes * seconds_per_minute, 1) + " s";
}
