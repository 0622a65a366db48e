// One eclipse of the whole Earth as named values.
#include "output/whole_eclipse_fields.h"

#include "output/json_format.h"
#include "output/text_values.h"
#include "time/calendar.h"
#include "time/civil_instant.h"

namespace {

constexpr int jd_decimals = 6;       // 0.09 s
constexpr int seconds_decimals = 1;
constexpr int ratio_decimals = 4;    // gamma, magnitude: as NASA's canon
constexpr int place_decimals = 2;    // 1 km
constexpr int altitude_decimals = 1;
constexpr int width_decimals = 1;    // km

// HH:MM:SS of jd, with its date first when that is not `date`.
std::string time_on(double jd, const std::string& date) {
    // Date and clock time come from one CivilInstant, so a time at the edge of midnight can't be
    // paired with the wrong day.
    const CivilInstant at = civil_instant(jd);
    const std::string day = iso_date(at);
    // With `date` 1999-08-11, an instant on that day gives only "HH:MM:SS"; one just past midnight
    // gives "1999-08-12 00:00:39".
    return day == date ? hh_mm_ss(at) : day + " " + hh_mm_ss(at);
}

}  // namespace

// Converts the same UT Julian Day as greatest_time_ut does, so that field never carries a date
// prefix; greatest_time_tt does when Delta T moves it over midnight.
std::string greatest_eclipse_date(const GlobalCircumstances& g) {
    return iso_date(civil_instant(g.greatest_jd_ut));
}

std::vector<WholeEclipseField> whole_eclipse_fields(const GlobalCircumstances& g) {
    const std::string date = greatest_eclipse_date(g);
    const CivilInstant at = civil_instant(g.greatest_jd_ut);
    // Strictly less: the first Gregorian day itself is already labelled gregorian.
    const bool julian = at.day_number < first_gregorian_day;
    // The order here is the output order, and the last member decides the JSON quoting. Width and
    // duration are empty text when their optionals hold no value, yet stay marked as numbers.
    return {
        {"lunation", std::to_string(g.lunation), true},
        {"saros", std::to_string(g.saros.series), true},
        {"saros_member", std::to_string(g.saros.member), true},
        {"date", date, false},
        {"calendar", julian ? "julian" : "gregorian", false},
        {"greatest_time_ut", time_on(g.greatest_jd_ut, date), false},
        {"greatest_time_tt", time_on(g.greatest_jde, date), false},
        {"greatest_jd_tt", fixed_text(g.greatest_jde, jd_decimals), true},
        {"delta_t_s", fixed_text(g.delta_t_s, seconds_decimals), true},
        {"delta_t_sigma_s", fixed_text(g.delta_t_sigma_s, seconds_decimals), true},
        {"type", global_type_name(g.type), false},
        {"gamma", fixed_text(g.gamma, ratio_decimals), true},
        // A partial or annular eclipse's magnitude never reads as a total one's.
        {"magnitude",
         fraction_text(g.magnitude, ratio_decimals,
                       g.type == GlobalType::partial || g.type == GlobalType::annular),
         true},
        {"latitude_deg", fixed_text(g.latitude_deg, place_decimals), true},
        {"longitude_east_deg", fixed_text(g.longitude_east_deg, place_decimals), true},
        {"sun_altitude_deg", fixed_text(g.sun_altitude_deg, altitude_decimals), true},
        {"path_width_km", g.width_km ? fixed_text(*g.width_km, width_decimals) : "", true},
        {"central_duration_s", g.duration_s ? fixed_text(*g.duration_s, seconds_decimals) : "",
         true},
    };
}

void append_whole_eclipse_json(std::string& out, const std::vector<WholeEclipseField>& fields) {
    out += '{';
    bool first = true;
    for (const WholeEclipseField& f : fields) {
        // The separator goes before each field but the first, so no comma trails and an empty list
        // gives "{}".
        if (!first) out += ", ";
        first = false;
        append_json_string(out, f.name);
        out += ": ";
        // Tested before `number`: an absent path_width_km is flagged as a number, and written bare
        // it would leave nothing after the colon.
        if (f.value.empty()) {
            out += "null";
        } else if (f.number) {
            out += f.value;
        } else {
            append_json_string(out, f.value);
        }
    }
    // No newline is added; line ends are left to the caller.
    out += '}';
}
