#include "app/canon_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "capture.h"

namespace {

struct RangeCase {
    std::int32_t first_year, last_year;
    std::int32_t first_lunation, end_lunation;
    const char* last_shown;  // the last progress display before " Done."
};

// The lunations examined run from the first lunation up to, not including,
// the end lunation; both are truncated toward zero, on either side of 1900.
// The lunation numbers are Meeus's k of the new moons, counted from 1900
// January (Astronomical Formulae for Calculators, ch. 32): k is about
// (year - 1900) x 12.3685, here worked by hand in exact decimals.
constexpr RangeCase ranges[] = {
    {2000, 2000, 1236, 1249, " 92.8%"},      // from 1236.85 and 1249.2185
    {1899, 1899, -12, 0, " 92.3%"},          // from -12.3685 and 0: the new moons of 1899
    {-1000, 4000, -35868, 25986, " 99.9%"},  // from -35868.65 and 25986.2185
};

// The console text of a whole run's progress: the first step before the
// loop, then one per lunation.
std::string progress_text(LunationRange range) {
    ProgressMeter progress = progress_for(range);
    CapturedOutput out;
    advance_progress(progress, out.stream());
    for (std::int32_t k = range.first; k < range.end; ++k) {
        advance_progress(progress, out.stream());
    }
    return out.text();
}

TEST(CanonRun, LunationForYearIsMeeusKWithItsFraction) {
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

TEST(CanonRun, TruncatesTheLunationRangeTowardZero) {
    for (const RangeCase& c : ranges) {
        SCOPED_TRACE(c.first_year);
        const LunationRange range = lunation_range(c.first_year, c.last_year);
        EXPECT_EQ(range.first, c.first_lunation);
        EXPECT_EQ(range.end, c.end_lunation);
    }
}

TEST(CanonRun, ProgressEndsJustBelowAHundredPercent) {
    for (const RangeCase& c : ranges) {
        SCOPED_TRACE(c.first_year);
        const std::string text = progress_text(LunationRange{c.first_lunation, c.end_lunation});
        ASSERT_GE(text.size(), 12u);
        EXPECT_EQ(text.substr(0, 12), "\b\b\b\b\b\b  0.0%");
        EXPECT_EQ(text.substr(text.size() - 6), c.last_shown);
        // Each display is six backspaces and six characters.
        EXPECT_EQ(text.size() % 12, 0u);
        EXPECT_LE(text.size() / 12, 1000u);
    }
}

TEST(CanonRun, ShowsEveryChangeOfTheTwoThousandProgress) {
    std::string expected;
    for (const char* shown : {"  0.0", "  7.1", " 14.2", " 21.4", " 28.5", " 35.7",
                              " 42.8", " 50.0", " 57.1", " 64.2", " 71.4", " 78.5",
                              " 85.7", " 92.8"}) {
        expected += std::string("\b\b\b\b\b\b") + shown + "%";
    }
    EXPECT_EQ(progress_text(LunationRange{1236, 1249}), expected);
}

TEST(CanonRun, PrintsNothingWhenTheValueDoesNotChange) {
    ProgressMeter progress = progress_for(LunationRange{-35868, 25986});  // the full canon
    CapturedOutput out;
    advance_progress(progress, out.stream());
    advance_progress(progress, out.stream());  // still 0 tenths
    EXPECT_EQ(out.text(), "\b\b\b\b\b\b  0.0%");
    EXPECT_EQ(progress.counter, 2);
}

}  // namespace
