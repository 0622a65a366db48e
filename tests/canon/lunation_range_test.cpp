#include "canon/lunation_range.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct RangeCase {
    std::int32_t first_year, last_year;
    std::int32_t first_lunation, end_lunation;
};

// The lunations examined run from the first lunation up to, not including,
// the end lunation; both are truncated toward zero, on either side of 1900.
// The lunation numbers are Meeus's k of the new moons, counted from 1900
// January (Astronomical Formulae for Calculators, ch. 32): k is about
// (year - 1900) x 12.3685, here worked by hand in exact decimals.
constexpr RangeCase ranges[] = {
    {2000, 2000, 1236, 1249},      // from 1236.85 and 1249.2185
    {1899, 1899, -12, 0},          // from -12.3685 and 0: the new moons of 1899
    {-1000, 4000, -35868, 25986},  // from -35868.65 and 25986.2185
};

TEST(LunationRange, LunationForYearIsMeeusKWithItsFraction) {
    struct Case {
        double year, k;
    };
    constexpr Case cases[] = {
        {2000.0, 1236.85}, {2001.0, 1249.2185}, {1900.0, 0.0},
        {1899.0, -12.3685}, {-1000.0, -35868.65}, {4001.0, 25986.2185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Two roundings of a product of about 1e4 and 1e5: well under 1e-9.
        EXPECT_NEAR(lunation_for_year(c.year), c.k, 1e-9);
    }
}

TEST(LunationRange, TruncatesTheLunationRangeTowardZero) {
    for (const RangeCase& c : ranges) {
        SCOPED_TRACE(c.first_year);
        const LunationRange range = lunation_range(c.first_year, c.last_year);
        EXPECT_EQ(range.first, c.first_lunation);
        EXPECT_EQ(range.end, c.end_lunation);
    }
}

}  // namespace
