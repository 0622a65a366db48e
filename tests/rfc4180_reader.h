// A reader of comma-separated values as RFC 4180 defines them, to read the
// program's CSV as a spreadsheet would.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace option_program {

using Record = std::vector<std::string>;

// RFC 4180: records end with CRLF (the last one too), fields are separated
// by commas, a field in double quotes may hold commas, CR, LF and doubled
// quotes. Anything else (a bare CR or LF, a quote inside an unquoted field,
// text after a closing quote) is a malformed file: nullopt.
inline std::optional<std::vector<Record>> read_rfc4180(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"' && field.empty()) {
            ++i;
            while (true) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r') return std::nullopt;
            continue;
        }
        const char c = text[i];
        if (c == ',') {
            record.push_back(field);
            field.clear();
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') return std::nullopt;
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            i += 2;
        } else if (c == '\n' || c == '"') {
            return std::nullopt;
        } else {
            field += c;
            ++i;
        }
    }
    if (!record.empty() || !field.empty()) return std::nullopt;  // no CRLF at the end
    return records;
}

}  // namespace option_program
