#include "app/daylight_scan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "local/circumstances.h"

namespace {

// The scan's first sample and the offset at which it stops.
constexpr double window_start = -0.14;
constexpr double window_stop = 0.14124999999999996;
constexpr double root_tolerance_days = 1e-6;
constexpr double step_days = 0.003472222222222222;

// Stand-in altitude profiles: positive while the Sun counts as up.
double always_up(double) { return 1.0; }
double always_down(double) { return -1.0; }
double sets_at_005(double t) { return 0.05 - t; }
double rises_at_minus_003(double t) { return t + 0.03; }
double short_night(double t) { return std::fabs(t) - 0.02; }    // dark in (-0.02, 0.02)
double short_day(double t) { return 0.05 - std::fabs(t - 0.01); }  // up in (-0.04, 0.06)
int zero_profile_calls = 0;
double zero_at_first_sample(double t) {
    ++zero_profile_calls;
    return t - window_start;
}
// Changes sign between nearly every pair of samples: far more stretches
// than the list holds.
double flickering(double t) { return std::sin(M_PI * (t - window_start) / step_days + 0.5); }

struct ScanCase {
    const char* name;
    Objective altitude;
    std::size_t count;
    DaylightInterval first;
    DaylightInterval second;  // checked when count > 1
};

TEST(ScanWindow, SplitsTheWindowIntoDaylightStretches) {
    const ScanCase cases[] = {
        {"AllDay", always_up, 1, {window_start, window_stop, 0}, {}},
        {"AllNight", always_down, 0, {}, {}},
        {"Sunset", sets_at_005, 1, {window_start, 0.05, 0}, {}},
        {"Sunrise", rises_at_minus_003, 1, {-0.03, window_stop, 0}, {}},
        {"ShortNight", short_night, 2, {window_start, -0.02, 0}, {0.02, window_stop, 0}},
        {"ShortDay", short_day, 1, {-0.04, 0.06, 0}, {}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DaylightIntervals list = scan_window(c.altitude);
        ASSERT_EQ(list.count, c.count);
        if (c.count == 0) continue;
        EXPECT_NEAR(list.entries[0].start, c.first.start, root_tolerance_days);
        EXPECT_NEAR(list.entries[0].end, c.first.end, root_tolerance_days);
        if (c.count > 1) {
            EXPECT_NEAR(list.entries[1].start, c.second.start, root_tolerance_days);
            EXPECT_NEAR(list.entries[1].end, c.second.end, root_tolerance_days);
        }
    }
}

TEST(ScanWindow, AFirstSampleOfExactlyZeroDoesNotOpenAStretch) {
    // The stretch opens at the root sought between the first two samples
    // (which is the first sample itself), not at the sample: the root
    // search costs evaluations beyond the 81 samples.
    zero_profile_calls = 0;
    const DaylightIntervals list = scan_window(zero_at_first_sample);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.entries[0].start, window_start);
    EXPECT_EQ(list.entries[0].end, window_stop);
    EXPECT_GT(zero_profile_calls, 81);
}

TEST(ScanWindow, WindowEdgesAreTheExactScanOffsets) {
    // Repeated addition of the step, not -0.14 + n * step.
    const DaylightIntervals list = scan_window(always_up);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.entries[0].start, -0.14);
    EXPECT_EQ(list.entries[0].end, 0.14124999999999996);
}

TEST(ScanWindow, KeepsTheFirstTenStretchesOfACrowdedWindow) {
    const DaylightIntervals list = scan_window(flickering);
    ASSERT_EQ(list.count, max_daylight_intervals);
    for (std::size_t i = 0; i < list.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(list.entries[i].start, list.entries[i].end);
        if (i > 0) {
            EXPECT_LT(list.entries[i - 1].end, list.entries[i].start);
        }
    }
}

TEST(ScanDaylightWindow, SetsTheCandidateEpochAndStartsAfresh) {
    // 2000 January 1.5: Delta T 65.72 s, the table entry for 2000.
    observer_site = {0.0, 0.0};
    (void)scan_daylight_window(2451545.0);
    EXPECT_EQ(candidate_epoch.jde, 2451545.0);
    EXPECT_NEAR(candidate_epoch.delta_t_days * 86400.0, 65.72, 1e-9);

    // At the North Pole in late December the Sun never rises: an empty list,
    // whatever the previous candidate left.
    observer_site = {90.0, 0.0};
    const DaylightIntervals night = scan_daylight_window(2451900.0);
    EXPECT_EQ(night.count, 0u);
    EXPECT_EQ(candidate_epoch.jde, 2451900.0);
}

}  // namespace
