// The Delta T band from the candidate's elements against the direct band:
// the frame's circumstances against the evaluation's from the same fits,
// and over grids of sites for eclipses of several eras, both hemispheres,
// the poles and the stretches cut by sunrise or sunset, every band within
// 1e-4 of the direct one in its least and greatest magnitudes, with the same
// types.
#include "canon/element_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canon/canon_settings.h"
#include "canon/lunation_pass.h"
#include "canon/lunation_range.h"
#include "canon/site_walk.h"
#include "canon_windows.h"
#include "time/time_units.h"

namespace {

// How far the band from the elements may lie from the direct band.
constexpr double magnitude_tolerance = 1e-4;
// And a sample whose least separation lies inside its stretch, where both
// minimisations find the same stationary magnitude (the frame's fits and
// the tolerance of the minima allow some 1e-7).
constexpr double inside_sample_tolerance = 1e-6;

// Sites at latitudes from `south` to `north` and east longitudes from
// `west` to `east` (inclusive), degrees.
struct Grid {
    double south, north, latitude_step;
    double west, east, longitude_step;
};

std::vector<ObserverSite> sites_of(const Grid& g) {
    std::vector<ObserverSite> sites;
    for (double lat = g.south; lat <= g.north + 1e-9; lat += g.latitude_step) {
        for (double lon = g.west; lon <= g.east + 1e-9; lon += g.longitude_step) {
            sites.push_back(ObserverSite{lat, -lon});  // west positive
        }
    }
    return sites;
}

// The evaluation of a started candidate at a site, with the Moon's series.
Evaluation resumed_at(const CandidateStart& start, const ObserverSite& site) {
    Evaluation e{};
    e.model = EphemerisModel::modern;
    e.site = site_geometry(site, EphemerisModel::modern);
    resume_candidate(e, start);
    return e;
}

TEST(ElementBand, TheFramesCircumstancesAreTheEvaluationsFromTheSameFits) {
    // Candidates of four eras, sites from pole to pole, instants across the
    // whole stretch of the fits, Delta T moved to either end of its band.
    double worst_separation_deg = 0.0;
    double worst_magnitude = 0.0;
    double worst_radius_arcmin = 0.0;
    int compared = 0;
    for (const int year : {-500, 1000, 2024, 3000}) {
        const LunationRange range = lunation_range(year, year);
        for (const CandidateStart& start :
             start_candidates(range.first, range.end, EphemerisModel::modern, 4, false)) {
            ASSERT_TRUE(start.band_elements);
            const BandElements& b = *start.band_elements;
            for (const ObserverSite& site : sites_of(Grid{-90, 90, 30, -180, 150, 30})) {
                Evaluation e = resumed_at(start, site);
                const ApparentMoonSeries& series = candidate_moon_series(e);
                const double epoch_delta_t = e.epoch.delta_t_days;
                for (const double shift : {-b.delta_t_sigma_s, 0.0, b.delta_t_sigma_s}) {
                    e.epoch.delta_t_days = epoch_delta_t + shift / seconds_per_day;
                    for (int i = -20; i <= 20; ++i) {
                        const double t = b.half_width_days * i / 20.0;
                        series_circumstances(e, series, t);
                        const InstantCircumstances c =
                            element_circumstances(b, e.site, shift / seconds_per_day, t);
                        worst_separation_deg = std::max(
                            worst_separation_deg, std::fabs(c.separation_deg - e.last.separation_deg));
                        worst_magnitude =
                            std::max(worst_magnitude, std::fabs(c.magnitude - e.last.magnitude));
                        worst_radius_arcmin =
                            std::max(worst_radius_arcmin,
                                     std::fabs(c.moon_semidiameter_arcmin -
                                               e.last.moon_semidiameter_arcmin) +
                                         std::fabs(c.sun_semidiameter_arcmin -
                                                   e.last.sun_semidiameter_arcmin));
                        ++compared;
                    }
                }
            }
        }
    }
    std::printf("%d instants: largest departures %.2g deg in separation, %.2g in magnitude, "
                "%.2g' in the radii\n",
                compared, worst_separation_deg, worst_magnitude, worst_radius_arcmin);
    EXPECT_LT(worst_separation_deg, 1e-8);
    EXPECT_LT(worst_magnitude, 1e-6);
    EXPECT_LT(worst_radius_arcmin, 1e-8);
}

// One guard case: every record of the years at every site of the grid.
struct GuardCase {
    const char* name;
    int first_year, last_year;
    Grid grid;
};

class ElementBandGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ElementBandGuard, EqualsTheDirectBand) {
    const GuardCase& g = GetParam();
    long records = 0;
    long samples = 0;
    long clamped = 0;       // samples whose least separation is at the stretch's end
    long at_horizon = 0;    // records whose greatest eclipse the horizon cuts
    double worst_band = 0.0;
    double worst_clamped = 0.0;
    double worst_inside = 0.0;
    long steps = 0;  // frame evaluations of the samples' Newton steps
    int most_steps = 0;
    for (const ObserverSite& site : sites_of(g.grid)) {
        SCOPED_TRACE(::testing::Message() << "site " << site.latitude << ", " << -site.longitude);
        for_each_record(g.first_year, g.last_year, site, EphemerisModel::modern,
                        [&](Evaluation& e, const DaylightInterval& scanned,
                            const DaylightInterval& narrowed, const EclipseRecord& found) {
            ++records;
            const BandElements b =
                band_elements(e.epoch, e.sun_window, candidate_moon_series(e));
            EclipseRecord direct = found;
            add_delta_t_band(e, scanned, direct);
            EclipseRecord from_elements = found;
            add_element_delta_t_band(b, e, scanned, from_elements);
            const double departure =
                std::max(std::fabs(from_elements.magnitude_low - direct.magnitude_low),
                         std::fabs(from_elements.magnitude_high - direct.magnitude_high));
            worst_band = std::max(worst_band, departure);
            EXPECT_LE(departure, magnitude_tolerance);
            EXPECT_EQ(from_elements.types_within_sigma, direct.types_within_sigma)
                << type_names(from_elements.types_within_sigma) << " against "
                << type_names(direct.types_within_sigma);
            EXPECT_EQ(from_elements.delta_t_sigma_s, direct.delta_t_sigma_s);
            // The minimiser stops within its tolerance of a stretch's end.
            const double near_days = 10.0 * solver_tolerance_days;
            if ((found.begin_kind == LimitKind::sunrise &&
                 narrowed.maximum - narrowed.start < near_days) ||
                (found.end_kind == LimitKind::sunset &&
                 narrowed.end - narrowed.maximum < near_days)) {
                ++at_horizon;
            }
            // Sample by sample against the direct minimisation.
            const double record_offset =
                found.maximum.jd_ut + found.delta_t_days - e.epoch.jde;
            for (int i = 0; i < delta_t_band_samples; ++i) {
                ++samples;
                const double shift = band_shift_days(direct.delta_t_sigma_s, i);
                const ElementBandSample s =
                    element_band_sample(b, e.site, scanned, shift, record_offset);
                EXPECT_TRUE(s.converged) << "sample " << i;
                steps += s.steps;
                most_steps = std::max(most_steps, s.steps);
                const BandSample d = direct_band_sample(e, scanned, shift);
                const double m = std::fabs(std::max(0.0, s.sample.magnitude) -
                                           std::max(0.0, d.magnitude));
                // At an end: the steps stop within their tolerance of it.
                if (s.offset_days - (scanned.start + shift) < near_days ||
                    (scanned.end + shift) - s.offset_days < near_days) {
                    ++clamped;
                    worst_clamped = std::max(worst_clamped, m);
                } else {
                    worst_inside = std::max(worst_inside, m);
                    EXPECT_LE(m, inside_sample_tolerance) << "sample " << i;
                }
            }
        });
        if (::testing::Test::HasFailure()) return;
    }
    std::printf("%s: %ld records (%ld with greatest eclipse at the horizon), %ld samples "
                "(%ld at a stretch's end); largest departures %.2g in the band, %.2g in a "
                "sample inside its stretch, %.2g in one at its end; %.1f frame evaluations a "
                "sample from the record's greatest eclipse, at most %d\n",
                g.name, records, at_horizon, samples, clamped, worst_band, worst_inside,
                worst_clamped, static_cast<double>(steps) / static_cast<double>(samples),
                most_steps);
    EXPECT_GT(records, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Eclipses, ElementBandGuard,
    ::testing::Values(
        // The whole Earth at 12 degrees, both poles among the sites.
        GuardCase{"y2024", 2024, 2024, Grid{-90, 90, 12, -180, 168, 12}},
        GuardCase{"y2026", 2026, 2026, Grid{-90, 90, 12, -180, 168, 12}},
        GuardCase{"yMinus500", -500, -500, Grid{-90, 90, 12, -180, 168, 12}},
        GuardCase{"y3000", 3000, 3000, Grid{-90, 90, 12, -180, 168, 12}},
        // 2026 August 12 over Spain, where the Sun sets during the eclipse,
        // and over the Arctic; 2024 April 8 over North America.
        GuardCase{"Spain2026", 2026, 2026, Grid{36, 44, 1, -10, 4, 2}},
        GuardCase{"Arctic2026", 2026, 2026, Grid{70, 90, 4, -60, 60, 20}},
        GuardCase{"NorthAmerica2024", 2024, 2024, Grid{20, 50, 5, -120, -60, 5}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
