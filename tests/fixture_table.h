// A tab-separated fixture of tests/data: lines starting with '#' (its
// source and commands) skipped, the first other line the column names,
// each row after it read as column name -> text.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using FixtureRow = std::map<std::string, std::string>;

// The rows of the file at path; none (and a failure) when it cannot be read.
inline std::vector<FixtureRow> fixture_table(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::string> header;
    std::vector<FixtureRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream cells_in(line);
        for (std::string cell; std::getline(cells_in, cell, '\t');) cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        FixtureRow row;
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The row's value of the named column as a number.
inline double fixture_number(const FixtureRow& row, const std::string& name) {
    return std::stod(row.at(name));
}
