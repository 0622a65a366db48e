// GeoJSON and KML of an eclipse's path.
#include "output/map_features_format.h"

#include "output/json_format.h"
#include "output/text_values.h"
#include "output/whole_eclipse_fields.h"
#include "time/civil_instant.h"

namespace {

// 1e-5 degree, about a metre.
constexpr int coordinate_decimals = 5;

// The date and the time of day are taken from one CivilInstant, so they belong to the same
// instant. The form is that of 1999-08-11T11:03:07Z.
std::string utc_text(double jd_ut) {
    const CivilInstant at = civil_instant(jd_ut);
    return iso_date(at) + "T" + hh_mm_ss(at) + "Z";
}

// One property of a feature as text, used by both writers. `number` matters to GeoJSON alone,
// where it leaves the value without quotes; an empty value means that there is none, whatever
// `number` says.
struct Property {
    const char* name;
    std::string value;
    bool number;
};

// The kind, the two times and the sigma offset belong to the feature; the others are the eclipse's
// and repeat on every feature. A duration or width that the eclipse lacks becomes an empty string,
// which GeoJSON shows as null and KML as an empty value.
std::vector<Property> properties(const GlobalCircumstances& g, const PathFeature& f) {
    return {
        {"kind", f.kind, false},
        {"date", greatest_eclipse_date(g), false},
        {"type", global_type_name(g.type), false},
        {"ut_first", utc_text(f.first_jd_ut), false},
        {"ut_last", utc_text(f.last_jd_ut), false},
        {"duration_s", g.duration_s ? fixed_text(*g.duration_s, 1) : "", true},
        {"width_km", g.width_km ? fixed_text(*g.width_km, 1) : "", true},
        {"delta_t_s", fixed_text(g.delta_t_s, 1), true},
        {"delta_t_sigma_s", fixed_text(g.delta_t_sigma_s, 1), true},
        {"sigma_offset", std::to_string(f.sigma_offset), true},
    };
}

// Longitude comes first, the order GeoJSON requires; swapped, the path would land elsewhere on the
// globe.
void append_position(std::string& out, const PlacePoint& p) {
    out += '[';
    append_fixed(out, p.longitude_east_deg, coordinate_decimals);
    out += ", ";
    append_fixed(out, p.latitude_deg, coordinate_decimals);
    out += ']';
}

void append_positions(std::string& out, const std::vector<PlacePoint>& points) {
    out += '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        append_position(out, points[i]);
    }
    out += ']';
}

// The depth of the brackets follows the type. A line of one part is an array of positions; an area
// wraps that array once more, as a polygon is a list of rings; several parts add one more level
// around them all. So an area of two parts opens with four brackets before its first longitude.
// Each part is the outer ring of its own polygon, not a hole in another. Points are written as
// given, so a ring must arrive with its first point repeated at the end.
void append_geometry(std::string& out, const PathFeature& f) {
    const bool multi = f.parts.size() > 1;
    out += "{\"type\": \"";
    out += multi ? "Multi" : "";
    out += f.area ? "Polygon" : "LineString";
    out += "\", \"coordinates\": ";
    if (multi) out += '[';
    for (std::size_t i = 0; i < f.parts.size(); ++i) {
        if (i > 0) out += ", ";
        if (f.area) out += '[';
        append_positions(out, f.parts[i]);
        if (f.area) out += ']';
    }
    if (multi) out += ']';
    out += '}';
}

// Each character is looked at once, so the ampersand of a replacement is not escaped again: "a<b"
// gives "a&lt;b". Quotation marks stay as they are, which suits text between tags but not an
// attribute's value.
void append_kml_text(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

// KML separates points by spaces and a point's numbers by commas, so no space may follow a comma
// here: 11.58000,48.14000,0 is one point, with height 0.
void append_kml_coordinates(std::string& out, const std::vector<PlacePoint>& points) {
    out += "<coordinates>";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ' ';
        append_fixed(out, points[i].longitude_east_deg, coordinate_decimals);
        out += ',';
        append_fixed(out, points[i].latitude_deg, coordinate_decimals);
        out += ",0";
    }
    out += "</coordinates>";
}

}  // namespace

void append_geojson(std::string& out, const GlobalCircumstances& g,
                    const std::vector<PathFeature>& features) {
    out += "{\"type\": \"FeatureCollection\", \"features\": [";
    bool first = true;
    for (const PathFeature& f : features) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"type\": \"Feature\", \"properties\": {";
        bool first_property = true;
        for (const Property& p : properties(g, f)) {
            if (!first_property) out += ", ";
            first_property = false;
            append_json_string(out, p.name);
            out += ": ";
            // Tested before `number`, since a missing number would otherwise leave nothing after
            // the colon.
            if (p.value.empty()) {
                out += "null";
            } else if (p.number) {
                out += p.value;
            } else {
                append_json_string(out, p.value);
            }
        }
        out += "}, \"geometry\": ";
        append_geometry(out, f);
        out += '}';
    }
    // `first` is still true when there were no features, and the array then closes on the line
    // that opened it.
    out += first ? "]}\n" : "\n]}\n";
}

void append_kml(std::string& out, const GlobalCircumstances& g,
                const std::vector<PathFeature>& features) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>";
    append_kml_text(out, "The " + std::string(global_type_name(g.type)) + " solar eclipse of " +
                             greatest_eclipse_date(g));
    out += "</name>\n";
    for (const PathFeature& f : features) {
        out += "<Placemark>\n<name>";
        append_kml_text(out, f.kind);
        out += "</name>\n<ExtendedData>\n";
        for (const Property& p : properties(g, f)) {
            out += "<Data name=\"";
            // Goes into the attribute unescaped: the names are the literals in properties(), which
            // hold no character that XML reserves. A new name there must keep to this.
            out += p.name;
            out += "\"><value>";
            append_kml_text(out, p.value);
            out += "</value></Data>\n";
        }
        out += "</ExtendedData>\n";
        // A placemark takes one geometry, so several parts need the MultiGeometry around them; a
        // single part stands alone.
        const bool multi = f.parts.size() > 1;
        if (multi) out += "<MultiGeometry>\n";
        for (const std::vector<PlacePoint>& part : f.parts) {
            if (f.area) {
                out += "<Polygon><outerBoundaryIs><LinearRing>";
                append_kml_coordinates(out, part);
                out += "</LinearRing></outerBoundaryIs></Polygon>\n";
            } else {
                // Tessellation lets a long segment follow the ground instead of cutting straight
                // through the globe between its ends.
                out += "<LineString><tessellate>1</tessellate>";
                append_kml_coordinates(out, part);
                out += "</LineString>\n";
            }
        }
        if (multi) out += "</MultiGeometry>\n";
        out += "</Placemark>\n";
    }
    out += "</Document>\n</kml>\n";
}
