// The canon as one JSON object with the run's settings and its eclipses.
#include "output/json_format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "output/eclipse_fields.h"
#include "output/local_clock.h"
#include "ephem/longitude_convention.h"
#include "time/time_units.h"
#include "version.h"

namespace {


// `value` goes out as it stands, so it must already be JSON text: a number, null or a string
// passed through quoted(). The trailing comma is unconditional, which holds only because
// append_json_opening writes "eclipses" after the last of these members.
void append_member(std::string& out, const char* name, const std::string& value) {
    out += "  ";
    append_json_string(out, name);
    out += ": ";
    out += value;
    out += ",\n";
}

std::string quoted(const std::string& text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

}  // namespace

// Works byte by byte and copies bytes of 0x80 and above unchanged, so UTF-8 text passes through as
// UTF-8. The cast to unsigned char below keeps those bytes, negative where char is signed, from
// being taken for control characters.
void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Without a format or precision, to_chars gives the fewest digits that read back as the same
// double, whatever the locale. It writes no terminator, so the string's length comes from
// result.ptr.
std::string shortest_decimal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void append_json_opening(std::string& out, const RunDescription& run) {
    const CanonSettings& settings = run.settings;
    out += "{\n";
    append_member(out, "first_year", std::to_string(settings.first_year));
    append_member(out, "last_year", std::to_string(settings.last_year));
    append_member(out, "latitude_deg", shortest_decimal(settings.site.latitude));
    append_member(out, "longitude_east_deg",
                  shortest_decimal(flip_longitude_convention(settings.site.longitude)));
    // Named only where given, so that a run at sea level reads as before.
    if (settings.site.height_m != 0.0) {
        append_member(out, "elevation_m", shortest_decimal(settings.site.height_m));
    }
    append_member(out, "least_phase", shortest_decimal(settings.least_phase));
    append_member(out, "model",
                  quoted(run.model == EphemerisModel::modern ? "modern" : "traditional"));
    append_member(out, "version", quoted(umbrant_version));
    append_member(out, "time_scale", quoted("UT"));
    // offset_text takes seconds: 120 minutes become 7200 and print as "+02:00". The test is
    // whether an offset was given, so an offset of 0 prints as "+00:00" and not as null.
    append_member(out, "utc_offset",
                  run.utc_offset_minutes ? quoted(offset_text(*run.utc_offset_minutes * 60))
                                         : "null");
    append_member(out, "time_zone", run.time_zone.empty() ? "null" : quoted(run.time_zone));
    append_member(out, "site_name", run.site_name.empty() ? "null" : quoted(run.site_name));
    append_member(out, "types", run.types == 0 ? "null" : quoted(type_names(run.types)));
    // No newline after the bracket: each eclipse brings its own, so that an empty canon closes as
    // [] on one line.
    out += "  \"eclipses\": [";
}

void append_json_eclipse(std::string& out, const RunDescription& run,
                         const EclipseRecord& eclipse, bool first) {
    // The comma goes before every eclipse but the first, so a writer that gets them one by one
    // need not know which is the last.
    out += first ? "\n" : ",\n";
    out += "    {";
    append_json_members(out, run, eclipse);
    out += "}";
}

void append_json_members(std::string& out, const RunDescription& run,
                         const EclipseRecord& eclipse) {
    const char* separator = "";
    for (const EclipseField& field : eclipse_fields(run, eclipse)) {
        out += separator;
        append_json_string(out, field.name);
        out += ": ";
        switch (field.kind) {
            case FieldKind::text: append_json_string(out, field.value); break;
            case FieldKind::number: out += field.value; break;
            case FieldKind::empty: out += "null"; break;
        }
        separator = ", ";
    }
}

void append_json_closing(std::string& out, bool any) {
    // `any` must agree with what was written: after an eclipse the cursor stands at the end of its
    // line, and the bracket needs a new one.
    out += any ? "\n  ]\n}\n" : "]\n}\n";
}

void append_json(std::string& out, const RunDescription& run,
                 const std::vector<EclipseRecord>& eclipses) {
    append_json_opening(out, run);
    bool first = true;
    for (const EclipseRecord& record : eclipses) {
        append_json_eclipse(out, run, record, first);
        first = false;
    }
    append_json_closing(out, !eclipses.empty());
}
