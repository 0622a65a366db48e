// The eclipses of the whole Earth, one per line (global_circumstances.h):
// as CSV (RFC 4180, the fields of whole_eclipse_fields.h, CRLF), as JSON
// (one object: the run's years, the model, and "eclipses", an array of
// objects of those fields) and as a table to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eclipse/global_circumstances.h"

// What the lists say of their run.
struct WholeEarthRun {
    std::int32_t first_year;  // the years asked for, or the one eclipse's
    std::int32_t last_year;
    unsigned char types;      // --type: bits of global_type_bit; 0 for every type
};

void append_eclipses_csv(std::string& out, const std::vector<GlobalCircumstances>& eclipses);
void append_eclipses_json(std::string& out, const WholeEarthRun& run,
                          const std::vector<GlobalCircumstances>& eclipses);
void append_eclipses_table(std::string& out, const WholeEarthRun& run,
                           const std::vector<GlobalCircumstances>& eclipses);

// The names of the types in `types` joined by '|', in the order partial,
// annular, total, hybrid.
std::string global_type_names(unsigned char types);
