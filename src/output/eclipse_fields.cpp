// The named, formatted fields of one eclipse shared by CSV and JSON.
#include "output/eclipse_fields.h"

#include <charconv>
#include <cmath>
#include <compare>

#include "output/local_clock.h"
#include "output/report_row.h"
#include "output/shown_record.h"
#include "output/text_values.h"
#include "time/civil_instant.h"

namespace {

// Fixed decimals of the fields, chosen from the model's accuracy and the
// report's resolution (README.md gives them with the fields).
constexpr int jd_decimals = 6;          // 0.09 s
constexpr int seconds_decimals = 1;     // Delta T, its sigma, central duration
constexpr int magnitude_decimals = 4;   // magnitude, obscuration
constexpr int arcsec_decimals = 1;      // radii and separation
constexpr int degree_decimals = 2;      // altitude, azimuth, position angle
constexpr int distance_decimals = 2;    // km from the central line: 10 m
constexpr int depth_decimals = 4;       // depth in the path

// 1582 October 15, the first Gregorian date, as the report's dates give it.
constexpr int reform_year = 1582;
constexpr int reform_month = 10;
constexpr int reform_day = 15;

struct DateOnClock {
    int year, month, day;
    auto operator<=>(const DateOnClock&) const = default;
};

// Collects the fields in order; `present` false keeps the name and leaves
// the value empty.
struct FieldList {
    std::vector<EclipseField> fields;

    void text(const char* name, std::string value, bool present = true) {
        if (!present) value.clear();
        fields.push_back({name, present ? FieldKind::text : FieldKind::empty, std::move(value)});
    }
    void number(const char* name, double value, int decimals, bool present = true) {
        // A value that is not finite has no decimal form: left empty.
        if (!present || !std::isfinite(value)) {
            fields.push_back({name, FieldKind::empty, {}});
            return;
        }
        // The decimal digits correctly rounded, ties to even: what printf's
        // "%.*f" writes, at a fraction of its cost. The buffer holds any
        // finite double in fixed notation (309 digits before the point).
        char buffer[400];
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        fields.push_back({name, FieldKind::number, std::string(buffer, written.ptr)});
    }
    // A direction in degrees from 0 to below 360 (an azimuth or a position
    // angle): one that rounds to 360.00 at the field's decimals is 0.00,
    // the same direction (the text report keeps its own 360).
    void direction(const char* name, double value, bool present = true) {
        number(name, value, degree_decimals, present);
        std::string& text = fields.back().value;
        if (text == "360.00" || text == "-0.00") text = "0.00";
    }
    // A magnitude or a covered fraction with the magnitude's decimals: one
    // below 1, or `short_of_one` (a partial or annular eclipse's), never
    // reads 1 or more (text_values.h, fixed_short_of).
    void fraction(const char* name, double value, bool short_of_one, bool present = true) {
        number(name, value, magnitude_decimals, present);
        EclipseField& field = fields.back();
        if (field.kind == FieldKind::number && (short_of_one || value < 1.0) &&
            reads_at_least(value, 1.0, magnitude_decimals)) {
            field.value = fixed_short_of(value, 1.0, magnitude_decimals);
        }
    }
    void whole(const char* name, long value) {
        fields.push_back({name, FieldKind::number, std::to_string(value)});
    }
};

DateOnClock date_of(const CivilInstant& civil) { return {civil.year, civil.month, civil.day}; }

// The clock time of an instant (in UT or on the run's clock), with its date
// when that is not `reference`.
std::string clock_time(const CivilInstant& civil, const DateOnClock& reference) {
    if (date_of(civil) == reference) return hh_mm_ss(civil);
    return iso_date(civil) + " " + hh_mm_ss(civil);
}

// begin_ or end_: how the eclipse is bounded and the circumstances there.
void add_limit(FieldList& list, const char* const names[9], LimitKind kind,
               const EclipseInstant& at, const ShownInstant& shown, const DateOnClock& date) {
    list.text(names[0], limit_kind_name(kind));
    list.text(names[1], clock_time(shown.ut, date));
    list.number(names[2], at.jd_ut, jd_decimals);
    list.fraction(names[3], at.magnitude, false);
    list.number(names[4], at.sun_altitude_deg, degree_decimals);
    list.direction(names[5], at.sun_azimuth_deg);
    list.direction(names[6], at.position_angle_deg);
    list.direction(names[7], at.north_position_angle_deg);
    list.direction(names[8], at.true_position_angle_deg);
}

// c2_ or c3_: the limit of the central phase, when there is one.
void add_central_limit(FieldList& list, const char* const names[5], bool central,
                       LimitKind kind, const EclipseInstant& at, const ShownInstant& shown,
                       const DateOnClock& date) {
    list.text(names[0], central ? limit_kind_name(kind) : "", central);
    list.text(names[1], central ? clock_time(shown.ut, date) : "", central);
    list.number(names[2], at.jd_ut, jd_decimals, central);
    list.number(names[3], at.sun_altitude_deg, degree_decimals, central);
    list.direction(names[4], at.sun_azimuth_deg, central);
}

constexpr const char* begin_names[9] = {
    "begin_kind",      "begin_time_ut",          "begin_jd_ut",
    "begin_magnitude", "begin_sun_altitude_deg", "begin_sun_azimuth_deg",
    "begin_position_angle_deg", "begin_p_angle_deg", "begin_v_angle_deg"};
constexpr const char* end_names[9] = {
    "end_kind",      "end_time_ut",          "end_jd_ut",
    "end_magnitude", "end_sun_altitude_deg", "end_sun_azimuth_deg",
    "end_position_angle_deg", "end_p_angle_deg", "end_v_angle_deg"};
constexpr const char* c2_names[5] = {"c2_kind", "c2_time_ut", "c2_jd_ut",
                                     "c2_sun_altitude_deg", "c2_sun_azimuth_deg"};
constexpr const char* c3_names[5] = {"c3_kind", "c3_time_ut", "c3_jd_ut",
                                     "c3_sun_altitude_deg", "c3_sun_azimuth_deg"};

}  // namespace

std::vector<EclipseField> eclipse_fields(const RunDescription& run,
                                         const EclipseRecord& record) {
    // The date and weekday of greatest eclipse rounded to the second, as its
    // time beside them (the text report rounds all three to the minute).
    const ShownRecord shown = shown_record(run, record);
    const CivilInstant& greatest = shown.maximum.ut;
    const DateOnClock date = date_of(greatest);
    // The report's dates are Gregorian from the reform on (its dates of
    // 1582 October 5 to 14 do not exist).
    const bool gregorian = date >= DateOnClock{reform_year, reform_month, reform_day};

    FieldList list;
    list.whole("lunation", record.lunation);
    list.whole("saros", shown.saros.series);
    list.whole("saros_member", shown.saros.member);
    list.text("date", iso_date(greatest));
    list.text("calendar", gregorian ? "gregorian" : "julian");
    list.text("weekday", weekday_names[weekday_of(greatest.day_number)]);
    list.text("max_time_ut", clock_time(greatest, date));
    list.number("max_jd_ut", record.maximum.jd_ut, jd_decimals);
    list.number("delta_t_s", record.delta_t_s, seconds_decimals);
    list.text("type", eclipse_type_name(record.type));
    list.fraction("magnitude", record.maximum.magnitude, shown.short_of_totality);
    list.fraction("obscuration", record.obscuration, shown.short_of_totality);
    list.number("sun_radius_arcsec", record.maximum.sun_radius_arcsec, arcsec_decimals);
    list.number("moon_radius_arcsec", record.maximum.moon_radius_arcsec, arcsec_decimals);
    list.number("separation_arcsec", record.maximum.separation_arcsec, arcsec_decimals);
    list.number("sun_altitude_deg", record.maximum.sun_altitude_deg, degree_decimals);
    list.direction("sun_azimuth_deg", record.maximum.sun_azimuth_deg);
    list.direction("position_angle_deg", record.maximum.position_angle_deg);
    list.direction("p_angle_deg", record.maximum.north_position_angle_deg);
    list.direction("v_angle_deg", record.maximum.true_position_angle_deg);
    add_limit(list, begin_names, record.begin_kind, record.begin, shown.begin, date);
    add_limit(list, end_names, record.end_kind, record.end, shown.end, date);
    add_central_limit(list, c2_names, record.central, record.c2_kind, record.c2, shown.c2, date);
    add_central_limit(list, c3_names, record.central, record.c3_kind, record.c3, shown.c3, date);
    list.number("central_duration_s", record.central_duration_s, seconds_decimals,
                record.central);

    if (run.model == EphemerisModel::modern) {
        const bool known = record.has_uncertainty;
        list.number("delta_t_sigma_s", record.delta_t_sigma_s, seconds_decimals, known);
        list.fraction("magnitude_low", record.magnitude_low, false, known);
        list.fraction("magnitude_high", record.magnitude_high, false, known);
        list.text("type_within_sigma", known ? type_names(record.types_within_sigma) : "",
                  known);
    }

    if (shown.local) {
        // Each time on the clock in force at its own instant; the local date
        // is that of greatest eclipse.
        const DateOnClock local = date_of(shown.maximum.local);
        const bool central = record.central;
        list.text("date_local", iso_date(shown.maximum.local));
        list.text("max_time_local", clock_time(shown.maximum.local, local));
        list.text("begin_time_local", clock_time(shown.begin.local, local));
        list.text("end_time_local", clock_time(shown.end.local, local));
        list.text("c2_time_local", central ? clock_time(shown.c2.local, local) : "", central);
        list.text("c3_time_local", central ? clock_time(shown.c3.local, local) : "", central);
        list.text("utc_offset_local", offset_text(shown.maximum.offset_seconds));
        list.text("zone_abbreviation_local", shown.maximum.abbreviation);
    }

    // Last of all, after the columns that callers already read by place.
    if (run.model == EphemerisModel::modern) {
        const bool line = record.has_central_line;
        list.number("central_distance_km", record.central_distance_km, distance_decimals, line);
        // A site within 5 m of the line is on it, neither north nor south.
        if (list.fields.back().value == "-0.00") list.fields.back().value = "0.00";
        list.number("path_depth", record.path_depth, depth_decimals, line);
    }
    return list.fields;
}

std::vector<const char*> eclipse_field_names(const RunDescription& run) {
    EclipseRecord blank{};
    std::vector<const char*> names;
    for (const EclipseField& field : eclipse_fields(run, blank)) names.push_back(field.name);
    return names;
}
