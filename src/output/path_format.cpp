// The path table as text and CSV.
#include "output/path_format.h"

#include <cmath>

#include "output/text_values.h"
#include "output/whole_eclipse_fields.h"
#include "time/civil_instant.h"

namespace {

// Writes the path table twice over from the same rows: as padded text for reading and as CSV with
// the sigma limits added. Both append to the caller's string and share the fixed-decimal
// formatting, but a missing point becomes blanks in the text and empty fields in the CSV, so later
// columns keep their place.
constexpr int place_decimals = 3;  // 0.1 km
constexpr int csv_place_decimals = 4;

// "25.512N" or "104.002W", or blanks of that width for no point.
std::string hemisphere(double degrees, char positive, char negative, std::size_t width) {
    // The letter replaces the sign: -104.002 as a longitude reads "104.002W", and 0 takes the
    // positive letter.
    std::string text = fixed_text(std::fabs(degrees), place_decimals) +
                       (degrees < 0.0 ? negative : positive);
    // Pads on the left only; a text longer than the width is kept whole.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string point_text(const std::optional<PlacePoint>& p) {
    // 18 is the sum of the two widths below, 8 and 10; change them together.
    if (!p) return std::string(18, ' ');
    return hemisphere(p->latitude_deg, 'N', 'S', 8) + hemisphere(p->longitude_east_deg, 'E', 'W', 10);
}

// Each field brings its own leading comma, so the caller must already have written the field
// before it and adds no comma after.
void csv_point(std::string& out, const std::optional<PlacePoint>& p) {
    out += ',';
    if (p) out += fixed_text(p->latitude_deg, csv_place_decimals);
    out += ',';
    if (p) out += fixed_text(p->longitude_east_deg, csv_place_decimals);
}

}  // namespace

void append_path_text(std::string& out, const GlobalCircumstances& g,
                      const std::vector<PathRow>& rows) {
    out += "Path of the " + std::string(global_type_name(g.type)) + " solar eclipse of " +
           greatest_eclipse_date(g) + ", modern model, Delta T " + fixed_text(g.delta_t_s, 1) +
           " s (sigma " + fixed_text(g.delta_t_sigma_s, 1) + " s)\n";
    out += "Every whole minute of UT: the northern and southern limits of the " +
           std::string(g.type == GlobalType::annular  ? "antumbra"
                       : g.type == GlobalType::hybrid ? "umbra (antumbra where annular)"
                                                      : "umbra") +
           "\nand the central line, geodetic degrees; alt: the Sun's altitude on the central "
           "line;\nwidth of the path and central duration there\n\n";
    out += "UT       northern limit        southern limit        central line        alt  width   duration\n";
    for (const PathRow& row : rows) {
        const CivilInstant at = civil_instant(row.jd_ut);
        out += hh_mm_ss(at).substr(0, 5) + "  " + point_text(row.north) + "  " +
               point_text(row.south) + "  " + point_text(row.central);
        std::string alt = fixed_text(row.sun_altitude_deg, 0);
        // The size is tested first because the unsigned subtraction would wrap for a text longer
        // than 5; "45" gets three blanks.
        out += std::string(alt.size() < 5 ? 5 - alt.size() : 0, ' ') + alt;
        std::string width = fixed_text(row.width_km, 1);
        out += std::string(width.size() < 7 ? 7 - width.size() : 0, ' ') + width + "  ";
        out += duration_text(row.duration_s) + "\n";
    }
}

void append_path_csv(std::string& out, const std::vector<PathRow>& rows) {
    // The names must stay in the order of the appends below: both limits at minus sigma come
    // before both at plus sigma.
    out += "time_ut,jd_ut,north_lat,north_lon,south_lat,south_lon,central_lat,central_lon,"
           "sun_altitude_deg,path_width_km,central_duration_s,"
           "north_lat_minus_sigma,north_lon_minus_sigma,south_lat_minus_sigma,"
           "south_lon_minus_sigma,north_lat_plus_sigma,north_lon_plus_sigma,"
           "south_lat_plus_sigma,south_lon_plus_sigma\r\n";
    for (const PathRow& row : rows) {
        const CivilInstant at = civil_instant(row.jd_ut);
        // Six decimals of a day resolve about 0.09 s, finer than the clock time beside them.
        out += iso_date(at) + " " + hh_mm_ss(at) + "," + fixed_text(row.jd_ut, 6);
        csv_point(out, row.north);
        csv_point(out, row.south);
        csv_point(out, row.central);
        out += "," + fixed_text(row.sun_altitude_deg, 1) + "," + fixed_text(row.width_km, 1) +
               "," + fixed_text(row.duration_s, 1);
        csv_point(out, row.north_minus_sigma);
        csv_point(out, row.south_minus_sigma);
        csv_point(out, row.north_plus_sigma);
        csv_point(out, row.south_plus_sigma);
        out += "\r\n";
    }
}
