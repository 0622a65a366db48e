// The CSV of a canon run by the built program, as rows of column name ->
// value, read with the RFC 4180 reader.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

namespace option_program {

using CsvRow = std::map<std::string, std::string>;

// The rows of `--format csv -q` with these options; none (and a failure)
// when the text is not RFC 4180.
inline std::vector<CsvRow> csv_rows(const Arguments& options) {
    const auto records = read_rfc4180(canon_text(joined(options, {"--format", "csv", "-q"})));
    EXPECT_TRUE(records) << "not RFC 4180";
    std::vector<CsvRow> rows;
    if (!records || records->empty()) return rows;
    const Record& header = records->front();
    for (std::size_t i = 1; i < records->size(); ++i) {
        CsvRow row;
        for (std::size_t c = 0; c < header.size(); ++c) row[header[c]] = (*records)[i][c];
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace option_program
