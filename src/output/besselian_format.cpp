// Besselian elements as the tables print them, and as JSON.
#include "output/besselian_format.h"

#include <cmath>

#include "output/json_format.h"
#include "output/text_values.h"
#include "output/whole_eclipse_fields.h"
#include "time/civil_instant.h"
#include "time/time_units.h"
#include "version.h"

namespace {

// The published tables' decimals: x, y, l1, l2 and tan f to 1e-7 Earth
// radii, d and mu to 1e-6 degree.
constexpr int radii_decimals = 7;
constexpr int degree_decimals = 6;
// Room for a sign, three digits, the point and six decimals, 11 characters, which leaves three
// spaces before such a value.
constexpr int column_width = 14;

// Pads on the left, so the last digits of a column line up. The size test also keeps the unsigned
// subtraction from wrapping; a text of 14 characters or more goes out whole, with no space before
// it.
void append_column(std::string& out, const std::string& text) {
    if (text.size() < column_width) out.append(column_width - text.size(), ' ');
    out += text;
}

// A name and a pointer to member, so that one loop can read any element of a BesselianElements.
// Only the text writer uses the decimals.
struct NamedElement {
    const char* name;
    const ElementPolynomial BesselianElements::*polynomial;
    int decimals;
};
constexpr NamedElement table_elements[] = {
    {"x", &BesselianElements::x, radii_decimals},   {"y", &BesselianElements::y, radii_decimals},
    {"d", &BesselianElements::d, degree_decimals},  {"l1", &BesselianElements::l1, radii_decimals},
    {"l2", &BesselianElements::l2, radii_decimals}, {"mu", &BesselianElements::mu, degree_decimals},
};
// Member order in the JSON. The decimals stay 0 because these coefficients go through
// shortest_decimal, which is given no count.
constexpr NamedElement json_elements[] = {
    {"x", &BesselianElements::x, 0},      {"y", &BesselianElements::y, 0},
    {"d", &BesselianElements::d, 0},      {"mu", &BesselianElements::mu, 0},
    {"l1", &BesselianElements::l1, 0},    {"l2", &BesselianElements::l2, 0},
    {"tan_f1", &BesselianElements::tan_f1, 0}, {"tan_f2", &BesselianElements::tan_f2, 0},
};

// t0 as "HH:00:00 TT" and its date.
std::string t0_text(double t0_jde) {
    const CivilInstant at = civil_instant(t0_jde);
    return iso_date(at) + " " + hh_mm_ss(at) + " TT";
}

}  // namespace

void append_besselian_text(std::string& out, const std::vector<EclipseWithElements>& eclipses) {
    bool first = true;
    for (const EclipseWithElements& one : eclipses) {
        // Each block ends in a line break, so this one makes an empty line between blocks, with
        // none before the first or after the last.
        if (!first) out += '\n';
        first = false;
        const BesselianElements& e = one.eclipse.elements;
        const GlobalCircumstances& g = one.global;
        out += "Polynomial Besselian elements of the " + std::string(global_type_name(g.type)) +
               " solar eclipse of " + greatest_eclipse_date(g) + "\n";
        // UT and TT are split separately and printed without dates, so they may fall on different
        // days: with Delta T 63 s, 23:59:30 UT stands beside 00:00:33 TT.
        const CivilInstant ut = civil_instant(g.greatest_jd_ut);
        const CivilInstant tt = civil_instant(g.greatest_jde);
        out += "Greatest eclipse " + hh_mm_ss(ut) + " UT (" + hh_mm_ss(tt) +
               " TT), lunation " + std::to_string(g.lunation) + ", saros " +
               std::to_string(g.saros.series) + "/" + std::to_string(g.saros.member) +
               ", gamma " + fixed_text(g.gamma, 4) + ", magnitude " + fixed_text(g.magnitude, 4) +
               "\n";
        out += "t0 = " + t0_text(e.t0_jde) + " (JD " + fixed_text(e.t0_jde, 6) + ")\n";
        out += "Delta T = " + fixed_text(e.delta_t_s, 1) + " s, sigma " +
               fixed_text(e.delta_t_sigma_s, 1) + " s\n\n";
        out += "  n";
        for (const NamedElement& element : table_elements) append_column(out, element.name);
        out += '\n';
        // The row number is the power of t. Rows stay under their headings while it has one digit,
        // as wide as the n above.
        for (int n = 0; n < element_terms; ++n) {
            out += "  " + std::to_string(n);
            for (const NamedElement& element : table_elements) {
                append_column(out, fixed_text((e.*element.polynomial).c[n], element.decimals));
            }
            out += '\n';
        }
        // Only the constant terms are shown, while the JSON carries every coefficient of both.
        out += "\n  tan f1 = " + fixed_text(e.tan_f1.c[0], radii_decimals) +
               "    tan f2 = " + fixed_text(e.tan_f2.c[0], radii_decimals) + "\n";
        out += "  k1 = " + fixed_text(penumbral_moon_radius_er, 6) + " (penumbra)    k2 = " +
               fixed_text(umbral_moon_radius_er, 6) + " (umbra)\n";
        // The cubic written here has to match element_terms. Its last line takes Delta T in
        // seconds: 64 s gives 64 x 0.00417807 = 0.2674 degree.
        out += "  a = a0 + a1 t + a2 t^2 + a3 t^3, t = hours of TT from t0; x, y, l1, l2 in\n"
               "  Earth radii, d and mu in degrees; mu is the ephemeris hour angle: a place\n"
               "  of east longitude L has the hour angle mu + L - 0.00417807 Delta T\n";
    }
}

void append_besselian_json(std::string& out, const std::vector<EclipseWithElements>& eclipses) {
    out += "{\n\"model\": \"modern\",\n\"version\": ";
    append_json_string(out, umbrant_version);
    out += ",\n\"k1\": " + shortest_decimal(penumbral_moon_radius_er) +
           ",\n\"k2\": " + shortest_decimal(umbral_moon_radius_er) + ",\n\"eclipses\": [";
    bool first = true;
    for (const EclipseWithElements& one : eclipses) {
        out += first ? "\n" : ",\n";
        first = false;
        const BesselianElements& e = one.eclipse.elements;
        std::string global;
        // Taking off the last character works only while this text ends with the brace itself; a
        // line break after it would be removed instead, and the object would close before its
        // elements.
        append_whole_eclipse_json(global, whole_eclipse_fields(one.global));
        global.pop_back();  // the closing brace: the elements follow
        out += global;
        out += ", \"t0_tt\": ";
        append_json_string(out, t0_text(e.t0_jde));
        out += ", \"t0_jd_tt\": " + fixed_text(e.t0_jde, 6);
        for (const NamedElement& element : json_elements) {
            out += ", ";
            append_json_string(out, element.name);
            out += ": [";
            for (int n = 0; n < element_terms; ++n) {
                if (n > 0) out += ", ";
                out += shortest_decimal((e.*element.polynomial).c[n]);
            }
            out += ']';
        }
        out += '}';
    }
    // first is still true when the list was empty, which closes the array as [] on one line.
    out += first ? "]\n}\n" : "\n]\n}\n";
}
