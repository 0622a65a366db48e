// The canon as CSV: the header line and one CRLF-ended line per eclipse.
#include "output/csv_format.h"

#include <string_view>

#include "output/eclipse_fields.h"

namespace {

// RFC 4180 line end.
constexpr char line_end[] = "\r\n";

// One field: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break (no field does today; a later one may).
void append_field(std::string& out, const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void append_csv_field(std::string& out, const std::string& value) {
    // The first characters with which spreadsheets start a formula (OWASP,
    // "CSV Injection"); the apostrophe is their own mark of a text cell.
    constexpr std::string_view formula_starts = "=+-@\t\r";
    if (!value.empty() && formula_starts.find(value.front()) != std::string_view::npos) {
        append_field(out, "'" + value);
        return;
    }
    append_field(out, value);
}

void append_csv_header(std::string& out, const RunDescription& run) {
    const char* separator = "";
    for (const char* name : eclipse_field_names(run)) {
        out += separator;
        append_field(out, name);
        separator = ",";
    }
    out += line_end;
}

void append_csv_line(std::string& out, const RunDescription& run, const EclipseRecord& eclipse) {
    const char* separator = "";
    for (const EclipseField& field : eclipse_fields(run, eclipse)) {
        out += separator;
        append_field(out, field.value);
        separator = ",";
    }
    out += line_end;
}

void append_csv(std::string& out, const RunDescription& run,
                const std::vector<EclipseRecord>& eclipses) {
    append_csv_header(out, run);
    for (const EclipseRecord& record : eclipses) append_csv_line(out, run, record);
}
