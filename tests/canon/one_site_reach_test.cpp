// The bound that leaves a modern candidate unevaluated at one site
// (bound_one_site.h): its model is the evaluation's separation and Sun's
// altitude within one_site_model_error_deg, and over whole canons every candidate it skips,
// evaluated in full, gives no row and never brings the discs within
// disjoint_separation_deg in daylight.
#include "canon/one_site_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canon/lunation_pass.h"
#include "canon/lunation_range.h"
#include "canon/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"
#include "local/solvers.h"

namespace {

// A modern candidate begun at one site as begin_scan_in_daylight begins it.
struct BegunCandidate {
    Evaluation e;
    ModernSearch search;
    double local_sidereal_hours;
    bool sun_stays_down;
};

BegunCandidate begun(const SiteGeometry& site, double greatest_time) {
    BegunCandidate b{};
    b.e.site = site;
    b.e.model = EphemerisModel::modern;
    begin_epoch(b.e, greatest_time);
    b.search = modern_search(greatest_time);
    const HourAngleCoordinates sun =
        sun_at_epoch(b.e, b.search.centre.sun, b.search.centre.sidereal_less_era_hours);
    b.local_sidereal_hours = b.e.last.local_sidereal_time_hours;
    b.sun_stays_down = sun_stays_down(site, sun, b.search.window);
    return b;
}

struct Site {
    const char* name;
    ObserverSite site;  // latitude north, longitude west positive
};

constexpr Site sites[] = {
    {"north pole", {90.0, 0.0}}, {"south pole", {-90.0, 0.0}},  {"near the pole", {78.2, -15.6}},
    {"equator", {0.0, 78.5}},    {"southern", {-33.9, -151.2}}, {"mid-latitude", {40.7, 74.0}},
};

}  // namespace

// At instants across the window and a scan step beyond, the model's
// separation and altitude against the evaluation's (the Sun over the window
// built, as the scan uses it), over candidates of the canon's first,
// middle and last years.
TEST(OneSiteReach, TheModelIsTheEvaluationWithinAFractionOfItsMargin) {
    double worst_separation = 0.0;
    double worst_altitude = 0.0;
    for (const std::int32_t first_year : {-1000, -200, 1990, 3960}) {
        const LunationRange range = lunation_range(first_year, first_year + 40);
        for (const Site& s : sites) {
            const SiteGeometry site = site_geometry(s.site, EphemerisModel::modern);
            for (std::int32_t k = range.first; k < range.end; ++k) {
                EclipseCandidate candidate{};
                if (!find_eclipse_candidate(k, candidate)) continue;
                BegunCandidate b = begun(site, candidate.greatest_time);
                const SearchWindow w = b.search.window;
                begin_sun_window(b.e, std::max(-w.begin_days, w.end_days) + delta_t_band_reach_days,
                                 b.search.centre.sun);
                const double last = w.end_days + scan_step_days;
                for (int i = 0; i <= 16; ++i) {
                    const double t = w.begin_days + (last - w.begin_days) * i / 16.0;
                    const OneSiteSample m =
                        one_site_sample(site, one_site_places(b.search), b.local_sidereal_hours, t);
                    worst_separation =
                        std::max(worst_separation,
                                 std::fabs(m.separation_deg - separation_function(b.e, t)));
                    worst_altitude = std::max(
                        worst_altitude,
                        std::fabs(m.sun_altitude_deg -
                                  (sun_altitude_function(b.e, t) - horizon_depression_deg)));
                }
            }
        }
    }
    std::printf("largest model error: separation %.3g deg, Sun's altitude %.3g deg\n",
                worst_separation, worst_altitude);
    EXPECT_LT(worst_separation, one_site_model_error_deg);
    EXPECT_LT(worst_altitude, one_site_model_error_deg);
}

class OneSiteReachCanon : public ::testing::TestWithParam<Site> {};

// Every candidate of -1000..4000 that the walk skips is evaluated in full:
// no row at least phase 0, in each daylight stretch the least topocentric
// separation stays above disjoint_separation_deg, and at instants across
// the window the model stays within its stated error bound.
TEST_P(OneSiteReachCanon, EveryCandidateSkippedGivesNoRow) {
    const SiteGeometry site = site_geometry(GetParam().site, EphemerisModel::modern);
    const LunationQuery query{site, EphemerisModel::modern, 0.0, false};
    const LunationRange canon = lunation_range(-1000, 4000);
    int with_daylight_possible = 0;
    int skipped = 0;
    double closest_deg = 180.0;    // least separation in daylight of a skipped candidate
    double worst_model_deg = 0.0;  // the model's largest error over the skipped windows
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        const BegunCandidate b = begun(site, candidate.greatest_time);
        if (b.sun_stays_down) continue;
        ++with_daylight_possible;
        if (one_site_may_see(site, b.search, b.local_sidereal_hours)) continue;
        ++skipped;
        const std::optional<CandidateStart> start = start_candidate(k, EphemerisModel::modern);
        ASSERT_TRUE(start.has_value());
        EXPECT_TRUE(candidate_records(*start, query).empty()) << "lunation " << k;
        Evaluation e{};
        e.site = site;
        e.model = EphemerisModel::modern;
        e.epoch = start->epoch;
        e.sun_window = start->sun_window;
        const double last = start->window.end_days + scan_step_days;
        for (int i = 0; i <= 8; ++i) {
            const double t = start->window.begin_days + (last - start->window.begin_days) * i / 8.0;
            const OneSiteSample m =
                one_site_sample(site, one_site_places(b.search), b.local_sidereal_hours, t);
            worst_model_deg =
                std::max({worst_model_deg, std::fabs(m.separation_deg - separation_function(e, t)),
                          std::fabs(m.sun_altitude_deg -
                                    (sun_altitude_function(e, t) - horizon_depression_deg))});
        }
        const DaylightIntervals stretches = scan_begun_window(e, start->window);
        for (std::size_t i = 0; i < stretches.count; ++i) {
            const DaylightInterval& d = stretches.entries[i];
            int count = 0;
            const double at = find_minimum(
                d.start, d.bracket_end, [&e](double t) { return separation_function(e, t); },
                solver_tolerance_days, count);
            const double least =
                std::min({separation_function(e, std::min(at, d.end)),
                          separation_function(e, d.start), separation_function(e, d.end)});
            closest_deg = std::min(closest_deg, least);
            EXPECT_GT(least, disjoint_separation_deg) << "lunation " << k;
        }
    }
    std::printf(
        "%s: %d of %d candidates with possible daylight skipped; closest in daylight "
        "%.4f deg; largest model error %.3g deg\n",
        GetParam().name, skipped, with_daylight_possible, closest_deg, worst_model_deg);
    EXPECT_GT(skipped, 0);
    EXPECT_LT(worst_model_deg, one_site_model_error_deg);
}

INSTANTIATE_TEST_SUITE_P(Sites, OneSiteReachCanon, ::testing::ValuesIn(sites),
                         [](const ::testing::TestParamInfo<Site>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
