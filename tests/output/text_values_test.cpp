// The values the writers for people share: durations at the edges of the
// minute, and the magnitudes and obscurations of partial and annular
// phases, which must never read as totality's.
#include <gtest/gtest.h>

#include <string>

#include "output/text_values.h"

namespace {

// A duration of totality to a tenth of a second: the tenths are rounded
// first, so a duration that rounds up to a whole minute carries into the
// minutes and the seconds never read 60.0 or a negative number.
TEST(DurationText, RoundsToTheTenthAndCarriesIntoTheMinute) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "0.0 s"},
        {0.04, "0.0 s"},
        {43.24, "43.2 s"},
        {59.94, "59.9 s"},
        {59.95, "1 min 0.0 s"},     // the tenths carry into the minute
        {60.0, "1 min 0.0 s"},
        {89.96, "1 min 30.0 s"},    // the half minute stays in the first minute
        {95.0, "1 min 35.0 s"},     // never "2 min -25.0 s"
        {119.94, "1 min 59.9 s"},
        {119.96, "2 min 0.0 s"},
        {126.3, "2 min 6.3 s"},
        {449.96, "7 min 30.0 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(duration_text(c.seconds), c.text);
    }
}

// A partial eclipse's magnitude or obscuration rounds toward the boundary
// it may not cross: 1 for the magnitude and the covered fraction, 100 for
// the percentage. Totality's own values round as printf does.
TEST(ShortOfTotality, APartialPhaseNeverReadsAsTotality) {
    struct Case {
        const char* name;
        double value;
        int decimals;
        bool short_of_one;  // a partial or annular eclipse's value
        const char* text;
    };
    const Case fractions[] = {
        {"partial 2024 at the path's edge", 0.99996, 4, true, "0.9999"},
        {"partial just short at three decimals", 0.9996, 3, true, "0.999"},
        {"partial at 1.0 exactly (a graze of the inner contact)", 1.0, 4, true, "0.9999"},
        {"partial rounding down anyway", 0.99994, 4, true, "0.9999"},
        {"far from the boundary", 0.84414, 4, true, "0.8441"},
        {"an instant's magnitude below 1, whatever the type", 0.99997, 4, false, "0.9999"},
        {"total: 1 and above as they round", 1.00004, 4, false, "1.0000"},
        {"total: a magnitude above 1", 1.02806, 4, false, "1.0281"},
    };
    for (const Case& c : fractions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fraction_text(c.value, c.decimals, c.short_of_one), c.text);
    }
    const Case percents[] = {
        {"partial 2024: 99.996 % is not the whole disc", 0.99996, 1, true, "99.9"},
        {"annular: the ring left uncovered", 0.99951, 1, true, "99.9"},
        {"an area below the whole, whatever the type", 0.99999, 1, false, "99.9"},
        {"far from the boundary", 0.78149, 1, true, "78.1"},
        {"total: covered whole", 1.0, 1, false, "100.0"},
    };
    for (const Case& c : percents) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percent_text(c.value, c.decimals, c.short_of_one), c.text);
    }
}

// The boundary itself: the largest number of the decimals below it, for
// each number of decimals the writers use.
TEST(ShortOfTotality, StopsAtTheLargestNumberBelowTheBound) {
    const struct {
        double value, bound;
        int decimals;
        const char* text;
    } cases[] = {
        {0.95, 1.0, 0, "0"},        {0.9999999, 1.0, 6, "0.999999"},
        {99.96, 100.0, 1, "99.9"},  {99.94, 100.0, 1, "99.9"},
        {99.949, 100.0, 2, "99.95"}, {0.99995, 1.0, 4, "0.9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fixed_short_of(c.value, c.bound, c.decimals), c.text);
    }
}

}  // namespace
