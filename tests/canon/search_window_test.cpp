// The modern search window and its bounds (bound_search_window.h).
#include "canon/search_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "canon/daylight_scan.h"
#include "canon/lunation_range.h"
#include "eclipse/eclipse_candidate.h"
#include "local/circumstances.h"

namespace {

// Beyond each end the separation is sampled this far out, every this much.
constexpr double beyond_span_days = 0.3;
constexpr double beyond_step_days = 0.02;

// Over every candidate of -1000..4000: both ends of the modern window lie
// where no observer can see the discs touch, the separation keeps growing
// beyond them (the one-minimum argument the window rests on), and the
// widening stops well before its limit.
TEST(ModernSearchWindow, HoldsEveryVisibleInstantOfEveryCandidate) {
    const LunationRange canon = lunation_range(-1000, 4000);
    double widest_days = 0.0;
    long candidates = 0;
    long widened = 0;
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        ++candidates;
        const double jde = candidate.greatest_time;
        const SearchWindow w = modern_search_window(jde);
        ASSERT_LE(w.begin_days, -window_half_width_days) << "lunation " << k;
        ASSERT_GE(w.end_days, window_half_width_days) << "lunation " << k;
        if (w.begin_days < -window_half_width_days || w.end_days > window_half_width_days) {
            ++widened;
        }
        widest_days = std::max({widest_days, -w.begin_days, w.end_days});
        double before = geocentric_separation_deg(jde + w.begin_days);
        double after = geocentric_separation_deg(jde + w.end_days);
        ASSERT_GT(before, eclipse_reach_deg) << "lunation " << k;
        ASSERT_GT(after, eclipse_reach_deg) << "lunation " << k;
        for (double d = beyond_step_days; d <= beyond_span_days; d = d + beyond_step_days) {
            const double s_before = geocentric_separation_deg(jde + w.begin_days - d);
            const double s_after = geocentric_separation_deg(jde + w.end_days + d);
            ASSERT_GT(s_before, before) << "lunation " << k << " " << d << " d before";
            ASSERT_GT(s_after, after) << "lunation " << k << " " << d << " d after";
            before = s_before;
            after = s_after;
        }
    }
    EXPECT_LT(widest_days, max_window_reach_days - window_widening_days);
    EXPECT_GT(widened, 0);
    std::printf("%ld of %ld candidate windows widened; the widest reaches %.4f d\n", widened,
                candidates, widest_days);
}

// The window as it is defined: every end tested with the separation
// evaluated directly.
SearchWindow window_by_definition(double jde) {
    const double centre_deg = geocentric_separation_deg(jde);
    const auto far_enough = [&](double offset_days) {
        const double s = geocentric_separation_deg(jde + offset_days);
        return s > eclipse_reach_deg && s > centre_deg;
    };
    SearchWindow window = traditional_search_window;
    while (!far_enough(window.begin_days) && window.begin_days > -max_window_reach_days) {
        window.begin_days = window.begin_days - window_widening_days;
    }
    while (!far_enough(window.end_days) && window.end_days < max_window_reach_days) {
        window.end_days = window.end_days + window_widening_days;
    }
    return window;
}

// Over every candidate of -1000..4000: the separation with the Sun and the
// Moon carried from the centre stays within a tenth of its reach of the
// direct one at offsets up to carried_places_span_days (27 offsets, the
// ends included), and the window comes out as from direct evaluations
// alone.
TEST(ModernSearchWindow, TheCarriedSunStaysWithinItsReachAndTheWindowIsTheDefinedOne) {
    const LunationRange canon = lunation_range(-1000, 4000);
    constexpr double farthest_days = carried_places_span_days;
    constexpr int offsets = 27;
    double worst_deg = 0.0;
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        const double jde = candidate.greatest_time;
        const SearchWindow own = modern_search_window(jde);
        const SearchWindow defined = window_by_definition(jde);
        ASSERT_EQ(own.begin_days, defined.begin_days) << "lunation " << k;
        ASSERT_EQ(own.end_days, defined.end_days) << "lunation " << k;
        const SearchCentre centre = search_centre(jde);
        for (int i = 0; i < offsets; ++i) {
            const double at = jde - farthest_days + 2.0 * farthest_days * i / (offsets - 1);
            const double error =
                std::fabs(carried_separation_deg(centre, at) - geocentric_separation_deg(at));
            worst_deg = std::max(worst_deg, error);
            ASSERT_LT(error, carried_places_reach_deg / 10.0) << "lunation " << k;
        }
    }
    std::printf("the carried places' separation departs by at most %.2g deg\n", worst_deg);
}

TEST(ModernSearchWindow, TheTraditionalModelKeepsItsWindow) {
    // 1999 August 11 (lunation 1232) at Munich: the traditional scan runs
    // over -0.14..0.14 d, the modern one over its own window, at least that.
    EclipseCandidate candidate{};
    ASSERT_TRUE(find_eclipse_candidate(1232, candidate));
    Evaluation e{};
    e.site = site_geometry({48.14, -11.58});
    e.model = EphemerisModel::traditional;
    const DaylightIntervals traditional = scan_daylight_window(e, candidate.greatest_time);
    EXPECT_EQ(traditional.window.begin_days, -window_half_width_days);
    EXPECT_EQ(traditional.window.end_days, window_half_width_days);
    e.model = EphemerisModel::modern;
    const DaylightIntervals modern = scan_daylight_window(e, candidate.greatest_time);
    const SearchWindow own = modern_search_window(candidate.greatest_time);
    EXPECT_EQ(modern.window.begin_days, own.begin_days);
    EXPECT_EQ(modern.window.end_days, own.end_days);
}

}  // namespace
