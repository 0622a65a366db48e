#include "time/delta_t.h"

#include <gtest/gtest.h>

namespace {

// Julian Day of the instant the model reads as year y.
double jd_of_year(double y) { return 2451545.0 + (y - 2000.0) * 365.25; }

struct DeltaTCase {
    const char* name;
    double year;
    double expected_seconds;
    double tolerance_seconds;
};

// A table entry alone, scaled by 0.01: exact up to the rounding of the
// scaling. Tight enough to tell the entry 69.57 from the range-1 value 69.573.
constexpr double table_entry_s = 1e-9;

// The reference values here and below were evaluated in exact rational
// arithmetic (Python's fractions module) from the decimal coefficients of the
// two parabolas, the yearly table and its tidal correction -0.000091 (n-dot
// + 26) (y - 1955)^2 s with n-dot = -25.8"/cy^2, and Bessel's central-
// difference formula written out term by term (not the in-place difference
// steps of delta_t.cpp); each tolerance is half a unit of the last digit kept.
TEST(DeltaTSeconds, MatchesReferenceValuesAcrossTheRanges) {
    constexpr DeltaTCase cases[] = {
        // After the table: extrapolating parabola.
        {"Just2004Plus", 2004.0001, 69.5731, 0.5e-4},  // to four decimals
        {"Year2010", 2010.0, 75.45, 0.5e-2},
        {"Year2100", 2100.0, 187.365, 0.5e-3},
        {"Year4000", 4000.0, 12947.765, 0.5e-3},
        // The table: 2004.0 is its last entry, not the parabola.
        {"Exactly2004", 2004.0, 69.57, table_entry_s},
        {"LinearOnlyLastInterval", 2003.5, 69.09, 0.5e-2},
        {"ThirdDifferencesLastButOne", 2002.5, 68.13125, 0.5e-5},
        {"Year2000Entry", 2000.0, 65.72, table_entry_s},
        {"Year1990Entry", 1990.0, 56.86, table_entry_s},
        {"Exactly1955NoTidalTerm", 1955.0, 31.07, table_entry_s},
        {"Year1954Half", 1954.5, 30.901167325, 0.5e-9},  // fourth differences + tidal term
        {"Year1900", 1900.0, -2.775055, 0.5e-6},
        {"Year1800", 1800.0, 13.262745, 0.5e-6},
        {"Year1700", 1700.0, 7.816545, 0.5e-6},
        {"Year1620HalfLinearOnly", 1620.5, 119.46359745, 0.5e-8},
        {"Exactly1620", 1620.0, 121.957505, 0.5e-6},
        // Before the table: a jump of about 61 s at 1620.
        {"Just1620Minus", 1619.999, 60.95599, 0.5e-5},
        {"Exactly948", 948.0, 1656.052032, 0.5e-6},
        {"Year1000", 1000.0, 1456.6, 0.5e-1},
        // Before 948: the other parabola.
        {"Just948Minus", 947.999, 1644.156239, 0.5e-6},
        {"Year0", 0.0, 9282.1875, 0.5e-4},
        {"YearMinus1000", -1000.0, 24157.1875, 0.5e-4},
    };
    for (const DeltaTCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
}

// Intervals near the ends of the table, where the interpolation is cut at a
// different order, and one just after the tidal correction stops, against
// Bessel's formula evaluated in exact rational arithmetic from the table
// (plus the tidal term before 1955). The in-place difference steps differ
// from it only by rounding.
TEST(DeltaTSeconds, InterpolationMatchesBesselFormulaNearTableEnds) {
    constexpr double rounding_s = 1e-9;
    constexpr DeltaTCase cases[] = {
        {"SecondIntervalToThirdDifferences", 1621.5, 114.97575505, rounding_s},
        {"ThirdIntervalToFourthDifferences", 1622.25, 111.759019284375, rounding_s},
        {"LastWithFourthDifferences", 2001.75, 67.404665527344, rounding_s},
        {"AfterTidalCutoff", 1955.5, 31.213359375, rounding_s},  // no tidal term
    };
    for (const DeltaTCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(delta_t_seconds(jd_of_year(c.year)), c.expected_seconds,
                    c.tolerance_seconds);
    }
}

}  // namespace
