// The Delta T band against its definition, nine direct minimisations, over
// whole modern canons: the samples the band leaves to the Moon's series are
// computed directly anyway and must lie within the reaches it assumes, and
// every band must come out bit for bit the same.
#include "canon/delta_t_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "canon_windows.h"
#include "eclipse/eclipse_candidate.h"
#include "time/delta_t_smh2016.h"
#include "time/time_units.h"

namespace {

// The band as it is defined: every sample minimised with the Moon evaluated
// directly.
EclipseRecord band_by_definition(const Evaluation& e, const DaylightInterval& scanned,
                                 EclipseRecord record) {
    const double sigma_s = delta_t_smh2016_sigma_seconds(e.epoch.jde);
    record.has_uncertainty = true;
    record.delta_t_sigma_s = sigma_s;
    record.magnitude_low = record.maximum.magnitude;
    record.magnitude_high = record.maximum.magnitude;
    record.types_within_sigma = record.maximum.magnitude > 0.0 ? type_bit(record.type) : 0;
    for (int i = 0; i < delta_t_band_samples; ++i) {
        const BandSample s = direct_band_sample(e, scanned, band_shift_days(sigma_s, i));
        const double magnitude = std::max(0.0, s.magnitude);
        record.magnitude_low = std::min(record.magnitude_low, magnitude);
        record.magnitude_high = std::max(record.magnitude_high, magnitude);
        if (magnitude > 0.0) record.types_within_sigma |= type_bit(s.type);
    }
    return record;
}

struct Site {
    const char* name;
    ObserverSite site;  // latitude north, longitude west positive
};

class DeltaTBandGuard : public ::testing::TestWithParam<Site> {};

TEST_P(DeltaTBandGuard, SkippedSamplesCouldNotChangeTheBand) {
    const Site& site = GetParam();
    long records = 0;
    long skipped = 0;
    double worst_magnitude = 0.0;
    double worst_margin = 0.0;
    for_each_record(-1000, 4000, site.site, EphemerisModel::modern,
                    [&](Evaluation& e, const DaylightInterval& scanned, const DaylightInterval&,
                        const EclipseRecord& found) {
        ++records;
        EclipseRecord band = found;
        add_delta_t_band(e, scanned, band);
        const EclipseRecord defined = band_by_definition(e, scanned, found);
        ASSERT_EQ(band.magnitude_low, defined.magnitude_low);
        ASSERT_EQ(band.magnitude_high, defined.magnitude_high);
        ASSERT_EQ(band.types_within_sigma, defined.types_within_sigma);

        const BandSurvey survey =
            survey_band(e, scanned, found.maximum.magnitude, band.delta_t_sigma_s);
        for (int s = 0; s < delta_t_band_samples; ++s) {
            if (survey.needs_direct[s]) continue;
            ++skipped;
            const BandSample& rough = survey.rough[s];
            const BandSample direct =
                direct_band_sample(e, scanned, band_shift_days(band.delta_t_sigma_s, s));
            const double magnitude_departure = std::fabs(direct.magnitude - rough.magnitude);
            const double margin = std::max(
                std::fabs(direct.central_margin_arcmin - rough.central_margin_arcmin),
                std::fabs(direct.radius_excess_arcmin - rough.radius_excess_arcmin));
            worst_magnitude = std::max(worst_magnitude, magnitude_departure);
            worst_margin = std::max(worst_margin, margin);
            ASSERT_LE(magnitude_departure, band_magnitude_reach) << "sample " << s;
            ASSERT_LE(margin, band_margin_reach_arcmin) << "sample " << s;
            // A skipped sample is neither the least nor the greatest and
            // adds the type the series gave.
            const double magnitude = std::max(0.0, direct.magnitude);
            EXPECT_GT(magnitude, band.magnitude_low) << "sample " << s;
            EXPECT_LT(magnitude, band.magnitude_high) << "sample " << s;
            EXPECT_EQ(direct.magnitude > 0.0, rough.magnitude > 0.0) << "sample " << s;
            if (direct.magnitude > 0.0) {
                EXPECT_EQ(direct.type, rough.type) << "sample " << s;
            }
        }
    });
    EXPECT_GT(records, 1000);
    // The series settles most samples: the band is cheap only then.
    EXPECT_GT(skipped, 4 * records);
    std::printf("%s: %ld records, %ld of their %ld band samples left to the series; "
                "largest departures %.2g in magnitude, %.2g' in the margins\n",
                site.name, records, skipped, records * delta_t_band_samples, worst_magnitude,
                worst_margin);
}

// The band's shifts stay within the reach the evaluation is prepared for
// beyond the window: the standard error of Delta T at every candidate of
// the canon's lunation range stays below delta_t_band_reach_days.
TEST(DeltaTBandReach, HoldsOneSigmaAtEveryCandidate) {
    const LunationRange canon = lunation_range(-1000, 4000);
    double largest_s = 0.0;
    for (std::int32_t k = canon.first; k < canon.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        largest_s = std::max(largest_s, delta_t_smh2016_sigma_seconds(candidate.greatest_time));
    }
    std::printf("largest sigma of Delta T %.1f s\n", largest_s);
    EXPECT_LT(largest_s / seconds_per_day, delta_t_band_reach_days);
    EXPECT_LE(largest_s, delta_t_sigma_measured_s);
}

INSTANTIATE_TEST_SUITE_P(
    WholeCanons, DeltaTBandGuard,
    ::testing::Values(Site{"Tromso", {69.65, -18.96}}, Site{"Longyearbyen", {78.22, -15.65}},
                      Site{"the equator", {0.0, 0.0}}, Site{"Sydney", {-33.87, -151.21}},
                      Site{"Tokyo", {35.68, -139.69}}),
    [](const ::testing::TestParamInfo<Site>& info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });

}  // namespace
