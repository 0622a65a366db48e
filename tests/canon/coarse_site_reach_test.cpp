// The bound that leaves a modern candidate without its accurate places at
// one site: the cheap series' separation and Sun's altitude are the
// evaluation's within a fraction of the margin across the span walked, and
// over whole canons every candidate the walk skips is one the accurate
// screens skip too, and gives no row evaluated in full.
#include "canon/coarse_site_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "canon/lunation_pass.h"
#include "canon/lunation_range.h"
#include "canon/one_site_reach.h"
#include "canon/row_evaluation.h"
#include "eclipse/eclipse_candidate.h"

namespace {

struct Site {
    const char* name;
    ObserverSite site;  // latitude north, longitude west positive
};

constexpr Site sites[] = {
    {"north pole", {90.0, 0.0}},   {"south pole", {-90.0, 0.0}},
    {"near the pole", {78.2, -15.6}}, {"arctic", {69.65, -18.96}},
    {"equator", {0.0, 78.5}},      {"southern", {-33.9, -151.2}},
    {"mid-latitude", {40.7, 74.0}},
};

// The largest difference, degrees, between the cheap model and the
// evaluation (the accurate Sun and Moon fitted over the whole span) at
// instants across the span walked and the scan step beyond.
double cheap_model_error(const SiteGeometry& site, double greatest_time) {
    Evaluation e{};
    e.site = site;
    e.model = EphemerisModel::modern;
    begin_epoch(e, greatest_time);
    const ModernSearch search = modern_search(greatest_time);
    begin_sun_window(e, coarse_reach_days + scan_step_days + delta_t_band_reach_days,
                     search.centre.sun);
    const CoarsePlaces c = coarse_places(site, greatest_time, e.epoch.delta_t_days);
    double worst = 0.0;
    const double last = coarse_reach_days + scan_step_days;
    for (int i = 0; i <= 16; ++i) {
        const double t = -coarse_reach_days + (last + coarse_reach_days) * i / 16.0;
        const OneSiteSample m = one_site_sample(site, c.places, c.local_sidereal_hours, t);
        worst = std::max(
            {worst, std::fabs(m.separation_deg - separation_function(e, t)),
             std::fabs(m.sun_altitude_deg - (sun_altitude_function(e, t) - horizon_depression_deg))});
    }
    return worst;
}

}  // namespace

// Over candidates of the canon's first, middle and last years at every
// site: the measured error stays within coarse_model_error_deg, a fifth of
// the margin.
TEST(CoarseSiteReach, TheCheapModelIsTheEvaluationWithinAFifthOfItsMargin) {
    double worst = 0.0;
    for (const std::int32_t first_year : {-1000, -500, 0, 1000, 1990, 3000, 3960}) {
        double worst_of_years = 0.0;
        const LunationRange range = lunation_range(first_year, first_year + 40);
        for (const Site& s : sites) {
            const SiteGeometry site = site_geometry(s.site, EphemerisModel::modern);
            for (std::int32_t k = range.first; k < range.end; ++k) {
                EclipseCandidate candidate{};
                if (!find_eclipse_candidate(k, candidate)) continue;
                worst_of_years =
                    std::max(worst_of_years, cheap_model_error(site, candidate.greatest_time));
            }
        }
        std::printf("largest cheap model error from %d: %.3g deg\n", first_year, worst_of_years);
        worst = std::max(worst, worst_of_years);
    }
    EXPECT_LT(worst, coarse_model_error_deg);
}

class CoarseSiteReachCanon : public ::testing::TestWithParam<Site> {};

// Every candidate of -1000..4000 that the cheap walk skips: the accurate
// screens of begin_scan_in_daylight skip it as well, evaluated in full it
// gives no row at least phase 0, and the cheap model's error over its span
// stays within coarse_model_error_deg.
TEST_P(CoarseSiteReachCanon, EveryCandidateSkippedGivesNoRow) {
    const SiteGeometry site = site_geometry(GetParam().site, EphemerisModel::modern);
    const LunationQuery query{site, EphemerisModel::modern, 0.0, false};
    const LunationRange canon = lunation_range(-1000, 4000);
    int candidates = 0;
    int skipped = 0;
    double worst = 0.0;
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        ++candidates;
        Evaluation e{};
        e.site = site;
        e.model = EphemerisModel::modern;
        begin_epoch(e, candidate.greatest_time);
        if (coarse_site_may_see(site, candidate.greatest_time, e.epoch.delta_t_days)) continue;
        ++skipped;
        const ModernSearch search = modern_search(candidate.greatest_time);
        const HourAngleCoordinates sun =
            sun_at_epoch(e, search.centre.sun, search.centre.sidereal_less_era_hours);
        EXPECT_TRUE(sun_stays_down(site, sun, search.window) ||
                    !one_site_may_see(site, search, e.last.local_sidereal_time_hours))
            << "lunation " << k;
        const std::optional<CandidateStart> start = start_candidate(k, EphemerisModel::modern);
        ASSERT_TRUE(start.has_value());
        EXPECT_TRUE(candidate_records(*start, query).empty()) << "lunation " << k;
        worst = std::max(worst, cheap_model_error(site, candidate.greatest_time));
    }
    std::printf("%s: %d of %d candidates skipped; largest cheap model error %.3g deg\n",
                GetParam().name, skipped, candidates, worst);
    EXPECT_GT(skipped, 0);
    EXPECT_LT(worst, coarse_model_error_deg);
}

INSTANTIATE_TEST_SUITE_P(Sites, CoarseSiteReachCanon, ::testing::ValuesIn(sites),
                         [](const ::testing::TestParamInfo<Site>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
