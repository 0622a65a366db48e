// The lunations of a canon of whole years.
#pragma once

#include <cstdint>

// Lunation number, with fraction, at which `year` begins:
// (year - 1900.0) * 12.3685. Not rounded.
double lunation_for_year(double year);

// The lunations of a canon of whole years: from the lunation at which
// first_year begins up to, not including, the one at which last_year + 1
// begins, both truncated toward zero (toward 1900), as the canon has always
// counted its range.
struct LunationRange {
    std::int32_t first;
    std::int32_t end;
};
LunationRange lunation_range(std::int32_t first_year, std::int32_t last_year);
