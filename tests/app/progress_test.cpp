#include "app/progress.h"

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

TEST(Progress, ProgressEndsJustBelowAHundredPercent) {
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

TEST(Progress, ShowsEveryChangeOfTheTwoThousandProgress) {
    std::string expected;
    for (const char* shown : {"  0.0", "  7.1", " 14.2", " 21.4", " 28.5", " 35.7",
                              " 42.8", " 50.0", " 57.1", " 64.2", " 71.4", " 78.5",
                              " 85.7", " 92.8"}) {
        expected += std::string("\b\b\b\b\b\b") + shown + "%";
    }
    EXPECT_EQ(progress_text(LunationRange{1236, 1249}), expected);
}

TEST(Progress, PrintsNothingWhenTheValueDoesNotChange) {
    ProgressMeter progress = progress_for(LunationRange{-35868, 25986});  // the full canon
    CapturedOutput out;
    advance_progress(progress, out.stream());
    advance_progress(progress, out.stream());  // still 0 tenths
    EXPECT_EQ(out.text(), "\b\b\b\b\b\b  0.0%");
    EXPECT_EQ(progress.counter, 2);
}

}  // namespace
