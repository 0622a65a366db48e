// The list of the eclipses of the whole Earth.
#include "output/eclipses_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "output/csv_format.h"
#include "output/json_format.h"
#include "output/text_values.h"
#include "output/whole_eclipse_fields.h"
#include "version.h"

namespace {

// A latitude or longitude to a tenth of a degree with its hemisphere.
std::string hemisphere_text(double degrees, char positive, char negative) {
    // The hemisphere follows the unrounded sign: -33.87 gives 33.9 with the negative letter, -0.04
    // gives 0.0 with it too, and zero takes the positive one.
    return fixed_text(degrees < 0.0 ? -degrees : degrees, 1) + "\u00b0 " +
           (degrees < 0.0 ? negative : positive);
}

// The width is a column counted from the start of the line, not the size of a cell. A line already
// that long is left alone.
void pad_to(std::string& line, std::size_t width) {
    // Widths count characters: the degree sign is two bytes and one column.
    std::size_t columns = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "48.1° N" is 8 bytes
    // but 7 columns.
    for (char c : line) columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    if (columns < width) line.append(width - columns, ' ');
}

}  // namespace

std::string global_type_names(unsigned char types) {
    std::string names;
    // Relies on the enum values running from 0 to global_type_count - 1; their order is the order
    // of the names.
    for (int i = 0; i < global_type_count; ++i) {
        const auto type = static_cast<GlobalType>(i);
        if ((types & global_type_bit(type)) == 0) continue;
        if (!names.empty()) names += '|';
        names += global_type_name(type);
    }
    return names;
}

void append_eclipses_csv(std::string& out, const std::vector<GlobalCircumstances>& eclipses) {
    // A blank record serves for the header, since only the names are read. The columns match as
    // long as whole_eclipse_fields returns the same names in the same order for any eclipse.
    const GlobalCircumstances none{};
    bool first = true;
    for (const WholeEclipseField& f : whole_eclipse_fields(none)) {
        if (!first) out += ',';
        first = false;
        out += f.name;
    }
    out += "\r\n";
    for (const GlobalCircumstances& g : eclipses) {
        first = true;
        for (const WholeEclipseField& f : whole_eclipse_fields(g)) {
            if (!first) out += ',';
            first = false;
            // Numbers as they are; words through the field writer.
            if (f.number) {
                // append_csv_field would put an apostrophe before a leading minus sign and turn
                // -0.5062 into text, so numbers bypass it.
                out += f.value;
            } else {
                append_csv_field(out, f.value);
            }
        }
        out += "\r\n";
    }
}

void append_eclipses_json(std::string& out, const WholeEarthRun& run,
                          const std::vector<GlobalCircumstances>& eclipses) {
    out += "{\n";
    out += "\"first_year\": " + std::to_string(run.first_year) + ",\n";
    out += "\"last_year\": " + std::to_string(run.last_year) + ",\n";
    out += "\"model\": \"modern\",\n";
    out += "\"version\": ";
    append_json_string(out, umbrant_version);
    out += ",\n\"types\": ";
    // 0 means that no types were chosen, written as null rather than as an empty string.
    if (run.types == 0) {
        out += "null";
    } else {
        append_json_string(out, global_type_names(run.types));
    }
    out += ",\n\"eclipses\": [";
    bool first = true;
    for (const GlobalCircumstances& g : eclipses) {
        out += first ? "\n" : ",\n";
        first = false;
        append_whole_eclipse_json(out, whole_eclipse_fields(g));
    }
    out += first ? "]\n}\n" : "\n]\n}\n";
}

void append_eclipses_table(std::string& out, const WholeEarthRun& run,
                           const std::vector<GlobalCircumstances>& eclipses) {
    out += "Solar eclipses of the whole Earth, years " + year_text(run.first_year) + " to " +
           year_text(run.last_year) + ", modern model";
    if (run.types != 0) out += ", types " + global_type_names(run.types);
    out += ": " + std::to_string(eclipses.size()) +
           (eclipses.size() == 1 ? " eclipse\n" : " eclipses\n");
    out += "Greatest eclipse (the shadow's axis nearest the Earth's centre) in UT, dates\n"
           "Gregorian from 1582 October 15, Julian before; years astronomical.\n"
           "gamma: the axis's least distance from the Earth's centre, Earth\n"
           "radii, south negative; place: where the eclipse is greatest; alt: the Sun's\n"
           "altitude there; width and duration of the central path there\n\n";
    const char* const heads[] = {"date",  "UT",    "type",      "saros", "gamma", "mag",
                                 "place", "",      "alt",       "width", "duration"};
    // Widths include the gap to the next cell. Heads, widths and the cells of a row must stay
    // equal in number, as append_row indexes widths by cell. The last is 0 because nothing is
    // padded after it.
    constexpr std::size_t widths[] = {12, 10, 9, 8, 9, 8, 8, 9, 5, 10, 0};
    const auto append_row = [&out, &widths](const std::vector<std::string>& cells) {
        std::string line;
        // Running sum of the widths: cells start at columns 0, 12, 22, 31 and so on, so a cell
        // that runs over need not shift all those after it.
        std::size_t at = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            line += cells[i];
            at += widths[i];
            if (i + 1 < cells.size()) pad_to(line, at);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    };
    append_row(std::vector<std::string>(std::begin(heads), std::end(heads)));
    for (const GlobalCircumstances& g : eclipses) {
        const std::vector<WholeEclipseField> fields = whole_eclipse_fields(g);
        // A name that no field has gives an empty cell, not an error, so a field renamed in
        // whole_eclipse_fields must be renamed here as well.
        const auto value = [&fields](std::string_view name) {
            for (const WholeEclipseField& f : fields) {
                if (name == f.name) return f.value;
            }
            return std::string();
        };
        // The altitude is left blank unless g.central is set. Width and duration are tested for
        // presence, not for zero, before they are read. append_row strips the spaces that blank
        // last cells leave.
        append_row({value("date"), value("greatest_time_ut"), value("type"),
                    value("saros") + "/" + value("saros_member"), value("gamma"),
                    value("magnitude"),
                    hemisphere_text(g.latitude_deg, 'N', 'S'),
                    hemisphere_text(g.longitude_east_deg, 'E', 'W'),
                    g.central ? fixed_text(g.sun_altitude_deg, 0) : "",
                    g.width_km ? fixed_text(*g.width_km, 0) + " km" : "",
                    g.duration_s ? duration_text(*g.duration_s) : ""});
    }
}
