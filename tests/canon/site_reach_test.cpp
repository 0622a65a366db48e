// The bound that skips a candidate at a site: its separation is the
// topocentric separation the evaluation computes, and over real canons of
// both models every candidate it skips gives no row when evaluated in full.
#include "canon/site_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "canon/lunation_pass.h"
#include "canon/lunation_range.h"
#include "canon/site_walk.h"

namespace {

// Sites from pole to pole and across the date line (west positive), as the
// model places them.
std::vector<SiteGeometry> grid_sites(double latitude_step, double longitude_step,
                                     EphemerisModel model) {
    std::vector<SiteGeometry> sites;
    for (double lat = -90.0; lat <= 90.0; lat += latitude_step) {
        for (double lon = -180.0; lon < 180.0; lon += longitude_step) {
            sites.push_back(site_geometry(ObserverSite{lat, lon}, model));
        }
    }
    return sites;
}

std::vector<CandidateStart> candidates_of(std::int32_t first_year, std::int32_t last_year,
                                          EphemerisModel model) {
    const LunationRange range = lunation_range(first_year, last_year);
    return start_candidates(range.first, range.end, model, 8, true);
}

// The vectors' separation and Sun's altitude at samples of every candidate
// of a year at grid sites, in both models, against the evaluation's: within
// reach_rounding_deg, the bound the margin is a thousand times of
// (bound_site_reach.h states the largest difference met).
TEST(SiteReach, SeparationAndAltitudeAtASampleAreTheEvaluations) {
    double worst_deg = 0.0;
    for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        for (const CandidateStart& start : candidates_of(-650, -649, model)) {
            for (const SiteGeometry& site : grid_sites(45.0, 60.0, model)) {
                Evaluation e{};
                e.model = model;
                e.site = site;
                resume_candidate(e, start);
                for (std::size_t i = 0; i < start.reach.samples.size(); i += 7) {
                    const double t = start.reach.window_begin_days +
                                     static_cast<double>(i) * reach_step_days;
                    const double separation_error = std::fabs(
                        reach_separation_deg(start.reach, i, site) - separation_function(e, t));
                    const double altitude_error =
                        std::fabs(reach_sun_altitude_deg(start.reach, i, site) -
                                  (sun_altitude_function(e, t) - horizon_depression_deg));
                    EXPECT_LT(separation_error, reach_rounding_deg)
                        << start.lunation << " at " << site.site.latitude << "/"
                        << site.site.longitude << ", sample " << i;
                    EXPECT_LT(altitude_error, reach_rounding_deg)
                        << "the Sun's altitude, " << start.lunation << " sample " << i;
                    worst_deg = std::max({worst_deg, separation_error, altitude_error});
                }
            }
        }
    }
    std::printf("largest difference from the evaluation %.2g deg\n", worst_deg);
}

TEST(SiteReach, SamplesCoverTheWindowAndTheScansLastPosition) {
    for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        for (const CandidateStart& start : candidates_of(2024, 2024, model)) {
            const double first = start.reach.window_begin_days;
            const double last = first + reach_step_days *
                                            static_cast<double>(start.reach.samples.size() - 1);
            EXPECT_LE(first, start.window.begin_days - reach_step_days);
            EXPECT_GE(last, start.window.end_days + scan_step_days);
        }
    }
}

// Every candidate the bound skips, evaluated in full at that site, gives
// no record; and the bound skips more than three quarters of all
// (candidate, site) pairs (some 80 %), or it would not be worth its samples.
TEST(SiteReach, EveryCandidateSkippedOverWholeCanonsGivesNoRow) {
    struct Span {
        EphemerisModel model;
        std::int32_t first_year, last_year;
    };
    for (const Span& span : {Span{EphemerisModel::traditional, 1990, 2030},
                             Span{EphemerisModel::modern, 1990, 2030},
                             Span{EphemerisModel::modern, -700, -680},
                             Span{EphemerisModel::traditional, 3980, 4000}}) {
        std::size_t skipped = 0;
        std::size_t pairs = 0;
        for (const CandidateStart& start :
             candidates_of(span.first_year, span.last_year, span.model)) {
            CandidateStart unbounded = start;
            unbounded.reach.samples.clear();
            for (const SiteGeometry& site : grid_sites(15.0, 40.0, span.model)) {
                ++pairs;
                if (may_see_candidate(start.reach, site)) continue;
                ++skipped;
                const LunationQuery query{site, span.model, 0.0, true};
                EXPECT_TRUE(candidate_records(unbounded, query).empty())
                    << "lunation " << start.lunation << " at " << site.site.latitude << "/"
                    << site.site.longitude;
            }
        }
        EXPECT_GT(skipped * 4, pairs * 3) << skipped << " of " << pairs << " skipped";
    }
}

}  // namespace
