#include "canon/daylight_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "canon/lunation_range.h"
#include "canon/search_window.h"
#include "canon_windows.h"
#include "eclipse/eclipse_candidate.h"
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

using Profile = double (*)(double);

struct ScanCase {
    const char* name;
    Profile altitude;
    std::size_t count;
    struct Span {
        double start, end;
    } first, second;  // second checked when count > 1
};

TEST(ScanWindow, SplitsTheWindowIntoDaylightStretches) {
    const ScanCase cases[] = {
        {"AllDay", always_up, 1, {window_start, window_stop}, {}},
        {"AllNight", always_down, 0, {}, {}},
        {"Sunset", sets_at_005, 1, {window_start, 0.05}, {}},
        {"Sunrise", rises_at_minus_003, 1, {-0.03, window_stop}, {}},
        {"ShortNight", short_night, 2, {window_start, -0.02}, {0.02, window_stop}},
        {"ShortDay", short_day, 1, {-0.04, 0.06}, {}},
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
    // (which is the first sample itself), not at the sample: it counts as a
    // sunrise. Every one of the 81 samples is computed.
    zero_profile_calls = 0;
    const DaylightIntervals list = scan_window(zero_at_first_sample);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.entries[0].start, window_start);
    EXPECT_EQ(list.entries[0].end, window_stop);
    EXPECT_TRUE(list.entries[0].starts_at_sunrise);
    EXPECT_GE(zero_profile_calls, 81);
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

TEST(ScanWindow, TellsSunriseAndSunsetFromTheWindowEdges) {
    const struct {
        const char* name;
        Profile altitude;
        bool starts_at_sunrise, ends_at_sunset;
    } cases[] = {
        {"AllDay", always_up, false, false},
        {"Sunset", sets_at_005, false, true},
        {"Sunrise", rises_at_minus_003, true, false},
        {"ShortDay", short_day, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DaylightIntervals list = scan_window(c.altitude);
        ASSERT_EQ(list.count, 1u);
        EXPECT_EQ(list.entries[0].starts_at_sunrise, c.starts_at_sunrise);
        EXPECT_EQ(list.entries[0].ends_at_sunset, c.ends_at_sunset);
    }
}

// The last sample before the window's end is at 0.13777...: a horizon at
// 0.14 lies in the last step, between that sample and the window's end.
double sets_in_last_step(double t) { return 0.14 - t; }
double rises_in_last_step(double t) { return t - 0.14; }

TEST(ScanWindow, FindsASunsetOrASunriseInTheLastStep) {
    // The window's end is sampled: the sunset is a root, and the solvers'
    // brackets keep the window's end.
    const DaylightIntervals sets = scan_window(sets_in_last_step);
    ASSERT_EQ(sets.count, 1u);
    EXPECT_EQ(sets.entries[0].start, window_start);
    EXPECT_NEAR(sets.entries[0].end, 0.14, root_tolerance_days);
    EXPECT_TRUE(sets.entries[0].ends_at_sunset);
    EXPECT_EQ(sets.entries[0].bracket_end, window_stop);

    // A sunrise there opens a short stretch that the window's end closes.
    const DaylightIntervals rises = scan_window(rises_in_last_step);
    ASSERT_EQ(rises.count, 1u);
    EXPECT_NEAR(rises.entries[0].start, 0.14, root_tolerance_days);
    EXPECT_TRUE(rises.entries[0].starts_at_sunrise);
    EXPECT_FALSE(rises.entries[0].ends_at_sunset);
    EXPECT_EQ(rises.entries[0].end, window_stop);
    EXPECT_EQ(rises.entries[0].bracket_end, window_stop);

    // Anywhere else the brackets end where the stretch does.
    const DaylightIntervals earlier = scan_window(sets_at_005);
    ASSERT_EQ(earlier.count, 1u);
    EXPECT_EQ(earlier.entries[0].bracket_end, earlier.entries[0].end);
}

TEST(ScanWindow, ScansAWiderWindowFromItsOwnBegin) {
    const SearchWindow wide{-0.2, 0.25};
    const DaylightIntervals list = scan_window(always_up, wide);
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.window.begin_days, -0.2);
    EXPECT_EQ(list.entries[0].start, -0.2);
    // The first offset -0.2 + n step (by repeated addition) at or past 0.25.
    EXPECT_GE(list.entries[0].end, 0.25);
    EXPECT_LT(list.entries[0].end, 0.25 + step_days);
    EXPECT_EQ(scan_window(always_up).window.end_days, window_half_width_days);
}

TEST(SamplesOfSameSign, CountsOnlyWhatTheBoundProves) {
    // The bound at the equator: (0.2517 + 0.0010) * 5 = 1.2635 deg.
    const double bound = max_sun_altitude_change_per_step(site_geometry({0.0, 0.0}));
    EXPECT_DOUBLE_EQ(bound, 1.2635);
    EXPECT_EQ(samples_of_same_sign(0.0, bound), 0);
    EXPECT_EQ(samples_of_same_sign(1.2, bound), 0);
    EXPECT_EQ(samples_of_same_sign(-1.2, bound), 0);
    EXPECT_EQ(samples_of_same_sign(2.6, bound), 2);
    EXPECT_EQ(samples_of_same_sign(-2.6, bound), 2);
    // 2 * 1.2635 + 0.01 = 2.537: just below and just above two steps.
    EXPECT_EQ(samples_of_same_sign(2.536, bound), 1);
    EXPECT_EQ(samples_of_same_sign(2.538, bound), 2);
    // At 60 degrees the turning term counts half: (0.12585 + 0.001) * 5.
    EXPECT_NEAR(max_sun_altitude_change_per_step(site_geometry({60.0, 0.0})), 0.63425, 1e-12);
    EXPECT_EQ(samples_of_same_sign(std::nan(""), bound), 0);
    EXPECT_EQ(samples_of_same_sign(45.0, 0.0), 0);  // no bound: every sample
}

TEST(ScanDaylightWindow, SetsTheCandidateEpochAndStartsAfresh) {
    // 2000 January 1.5: Delta T 65.72 s, the table entry for 2000.
    Evaluation e{};
    e.site = site_geometry({0.0, 0.0});
    (void)scan_daylight_window(e, 2451545.0);
    EXPECT_EQ(e.epoch.jde, 2451545.0);
    EXPECT_NEAR(e.epoch.delta_t_days * 86400.0, 65.72, 1e-9);

    // At the North Pole in late December the Sun never rises: an empty list,
    // whatever the previous candidate left.
    e.site = site_geometry({90.0, 0.0});
    const DaylightIntervals night = scan_daylight_window(e, 2451900.0);
    EXPECT_EQ(night.count, 0u);
    EXPECT_EQ(e.epoch.jde, 2451900.0);
}

// Guard of the skipped samples: over the whole range of years, at a polar,
// an equatorial and a southern site, in both models (each candidate's own
// window, its end included), every sample that the scan skips is computed
// anyway and must have the sign of the sample that let it be
// skipped; and the stretches found with skipping equal, bit for bit, those
// of the scan that computes every sample. Also checks the site's rate bound
// itself against the largest change between consecutive samples.
TEST(ScanDaylightWindow, SkippedSamplesNeverChangeSignOverTheWholeRange) {
    double largest_share = 0.0;  // the largest change over the site's bound
    long skipped = 0;
    for_each_canon_window(
        {{78.22, -15.65}, {0.5, 78.5}, {-45.9, -170.5}},
        [&](std::int32_t k, Evaluation& e, const DaylightIntervals& fast) {
            const auto altitude = [&e](double t) { return sun_altitude_function(e, t); };
            const double bound = max_sun_altitude_change_per_step(e.site);
            int skip = 0;
            double source = 0.0;
            double previous_value = 0.0;
            bool have_previous = false;
            // The samples of the window the scan chose, its end included.
            const SearchWindow window = fast.window;
            bool at_end = false;
            for (double t = window.begin_days; !at_end; t = t + scan_step_days) {
                at_end = !(t < window.end_days);
                const double v = altitude(t);
                if (have_previous) {
                    largest_share =
                        std::max(largest_share, std::fabs(v - previous_value) / bound);
                }
                previous_value = v;
                have_previous = true;
                if (skip > 0) {
                    --skip;
                    ++skipped;
                    ASSERT_TRUE(source > 0.0 ? v > 0.0 : v < 0.0)
                        << "lunation " << k << " offset " << t;
                    continue;
                }
                source = v;
                skip = samples_of_same_sign(v, bound);
            }

            const DaylightIntervals full = scan_window(altitude, window);
            ASSERT_EQ(fast.count, full.count) << "lunation " << k;
            for (std::size_t i = 0; i < full.count; ++i) {
                ASSERT_EQ(fast.entries[i].start, full.entries[i].start) << "lunation " << k;
                ASSERT_EQ(fast.entries[i].end, full.entries[i].end) << "lunation " << k;
                ASSERT_EQ(fast.entries[i].bracket_end, full.entries[i].bracket_end)
                    << "lunation " << k;
            }
        });
    EXPECT_LT(largest_share, 1.0);
    EXPECT_GT(skipped, 0);
    std::printf("largest altitude change per 5-min step %.4f of the site's bound, "
                "%ld samples skipped\n",
                largest_share, skipped);
}

// The modern model's candidates that begin_scan_in_daylight leaves without
// their Sun over the window, because the bound says the Sun stays down, are
// begun and scanned in full anyway over whole canons at polar, equatorial,
// northern and southern sites: none has a stretch of daylight, and the
// others that it begins (one_site_may_see leaves out more, tested in
// one_site_reach_test) begin bit for bit as begin_scan begins them.
class SunStaysDownGuard : public ::testing::TestWithParam<ObserverSite> {};

TEST_P(SunStaysDownGuard, NoSkippedCandidateHadDaylight) {
    const ObserverSite site = GetParam();
    const LunationRange canon = lunation_range(-1000, 4000);
    long candidates = 0;
    long skipped = 0;
    long dark = 0;
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        ++candidates;
        SCOPED_TRACE(::testing::Message() << "lunation " << k);
        Evaluation full{};
        full.site = site_geometry(site, EphemerisModel::modern);
        full.model = EphemerisModel::modern;
        Evaluation lean = full;
        const SearchWindow window = begin_scan(full, candidate.greatest_time);
        const DaylightIntervals stretches = scan_begun_window(full, window);
        if (stretches.count == 0) ++dark;
        const std::optional<SearchWindow> begun =
            begin_scan_in_daylight(lean, candidate.greatest_time);
        ASSERT_EQ(lean.epoch.jde, full.epoch.jde);
        ASSERT_EQ(lean.epoch.delta_t_days, full.epoch.delta_t_days);
        // The Sun's bound, as begin_scan_in_daylight applies it first.
        Evaluation probe{};
        probe.site = full.site;
        probe.model = EphemerisModel::modern;
        begin_epoch(probe, candidate.greatest_time);
        const ModernSearch search = modern_search(candidate.greatest_time);
        const HourAngleCoordinates sun =
            sun_at_epoch(probe, search.centre.sun, search.centre.sidereal_less_era_hours);
        if (sun_stays_down(probe.site, sun, search.window)) {
            ++skipped;
            ASSERT_FALSE(begun.has_value());
            ASSERT_EQ(stretches.count, 0u) << "a skipped candidate had daylight";
            continue;
        }
        // Left out by one_site_may_see, whose own test evaluates it in full.
        if (!begun) continue;
        ASSERT_EQ(begun->begin_days, window.begin_days);
        ASSERT_EQ(begun->end_days, window.end_days);
        ASSERT_EQ(std::memcmp(&lean.sun_window, &full.sun_window, sizeof(SunInterpolator)), 0);
    }
    // The bound finds most of the candidates without daylight.
    EXPECT_GT(skipped, dark * 9 / 10);
    std::printf("%.2f, %.2f: %ld candidates, %ld without daylight, %ld of them skipped\n",
                site.latitude, site.longitude, candidates, dark, skipped);
}

INSTANTIATE_TEST_SUITE_P(WholeCanons, SunStaysDownGuard,
                         ::testing::Values(ObserverSite{69.65, -18.96},   // Tromso
                                           ObserverSite{78.22, -15.65},   // Longyearbyen
                                           ObserverSite{-90.0, 0.0},      // South Pole
                                           ObserverSite{0.0, 0.0},        // the equator
                                           ObserverSite{-33.87, -151.21}, // Sydney
                                           ObserverSite{40.7, 74.0}));    // New York

}  // namespace
