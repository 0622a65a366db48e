// The first and last lunation of a canon of whole years.
#include "canon/lunation_range.h"

namespace {

// Lunations per year, and the year whose first new moon is lunation 0.
constexpr double lunations_per_year = 12.3685;
constexpr double lunation_epoch_year = 1900.0;

}  // namespace

double lunation_for_year(double year) {
    return (year - lunation_epoch_year) * lunations_per_year;
}

LunationRange lunation_range(std::int32_t first_year, std::int32_t last_year) {
    // Truncation toward zero on both sides of 1900.
    return LunationRange{static_cast<std::int32_t>(lunation_for_year(first_year)),
                         static_cast<std::int32_t>(lunation_for_year(last_year + 1))};
}
