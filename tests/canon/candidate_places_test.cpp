// The table of candidate places built into the program (this test links it
// as the program does): it holds every candidate of the canon's lunations,
// in order, and each record is bit for bit what the evaluation computes
// without it, in every quantity the evaluation reads.
#include "canon/candidate_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "canon/canon_settings.h"
#include "canon/lunation_range.h"
#include "eclipse/eclipse_candidate.h"

namespace {

// Equality is exact, with no tolerance. A difference in count ends this helper before the loop,
// since the loop reads b up to a's count. That return leaves only this helper, so the caller still
// compares its remaining fits. Coefficients past count are not compared.
void expect_same_fit(const ChebyshevFit& a, const ChebyshevFit& b, const char* what) {
    EXPECT_EQ(a.centre, b.centre) << what;
    EXPECT_EQ(a.half_width, b.half_width) << what;
    ASSERT_EQ(a.count, b.count) << what;
    for (int i = 0; i < a.count; ++i) EXPECT_EQ(a.coefficients[i], b.coefficients[i]) << what;
}

void expect_same_quadratic(const QuadraticFit& a, const QuadraticFit& b, const char* what) {
    EXPECT_EQ(a.value, b.value) << what;
    EXPECT_EQ(a.slope, b.slope) << what;
    EXPECT_EQ(a.curvature, b.curvature) << what;
}

void expect_same_places(const ApparentPlaces& a, const ApparentPlaces& b) {
    EXPECT_EQ(a.sun.longitude, b.sun.longitude);
    EXPECT_EQ(a.sun.latitude, b.sun.latitude);
    EXPECT_EQ(a.sun.radius_au, b.sun.radius_au);
    EXPECT_EQ(a.sun.equatorial.right_ascension, b.sun.equatorial.right_ascension);
    EXPECT_EQ(a.sun.equatorial.declination, b.sun.equatorial.declination);
    EXPECT_EQ(a.moon.longitude, b.moon.longitude);
    EXPECT_EQ(a.moon.latitude, b.moon.latitude);
    EXPECT_EQ(a.moon.distance_km, b.moon.distance_km);
    EXPECT_EQ(a.moon.parallax, b.moon.parallax);
    EXPECT_EQ(a.moon.equatorial.right_ascension, b.moon.equatorial.right_ascension);
    EXPECT_EQ(a.moon.equatorial.declination, b.moon.equatorial.declination);
    EXPECT_EQ(a.sidereal_less_era_hours, b.sidereal_less_era_hours);
    EXPECT_EQ(a.frame.true_obliquity_deg, b.frame.true_obliquity_deg);
    EXPECT_EQ(a.frame.nutation_longitude_deg, b.frame.nutation_longitude_deg);
}

// Used for the two ends of the search window, which are compared in fewer quantities than its
// centre.
void expect_same_carried(const CarriedPlaces& a, const CarriedPlaces& b) {
    EXPECT_EQ(a.sun.right_ascension, b.sun.right_ascension);
    EXPECT_EQ(a.sun.declination, b.sun.declination);
    EXPECT_EQ(a.moon.equatorial.right_ascension, b.moon.equatorial.right_ascension);
    EXPECT_EQ(a.moon.equatorial.declination, b.moon.equatorial.declination);
    EXPECT_EQ(a.moon.parallax, b.moon.parallax);
    EXPECT_EQ(a.moon.distance_km, b.moon.distance_km);
}

// Compares named fields, not raw memory, so a field added to the record goes unchecked until it
// gets a line here.
void expect_same_record(const CandidatePlaces& stored, const CandidatePlaces& fresh) {
    EXPECT_EQ(stored.jde, fresh.jde);
    EXPECT_EQ(stored.search.window.begin_days, fresh.search.window.begin_days);
    EXPECT_EQ(stored.search.window.end_days, fresh.search.window.end_days);
    expect_same_places(stored.search.centre, fresh.search.centre);
    expect_same_carried(stored.search.at_begin, fresh.search.at_begin);
    expect_same_carried(stored.search.at_end, fresh.search.at_end);

    const SunInterpolator& s = stored.sun_window;
    const SunInterpolator& f = fresh.sun_window;
    EXPECT_EQ(s.jde_center, f.jde_center);
    EXPECT_EQ(s.half_width_days, f.half_width_days);
    expect_same_quadratic(s.longitude, f.longitude, "Sun longitude");
    expect_same_quadratic(s.latitude, f.latitude, "Sun latitude");
    expect_same_quadratic(s.radius_au, f.radius_au, "Sun distance");
    expect_same_quadratic(s.declination, f.declination, "Sun declination");
    expect_same_quadratic(s.right_ascension, f.right_ascension, "Sun right ascension");
    expect_same_quadratic(s.sidereal_less_era_hours, f.sidereal_less_era_hours,
                          "sidereal time less rotation angle");

    expect_same_fit(stored.moon.right_ascension, fresh.moon.right_ascension, "Moon RA");
    expect_same_fit(stored.moon.declination, fresh.moon.declination, "Moon declination");
    expect_same_fit(stored.moon.parallax, fresh.moon.parallax, "Moon parallax");
    expect_same_fit(stored.moon.sin_parallax, fresh.moon.sin_parallax, "Moon sin parallax");
    expect_same_fit(stored.moon.sidereal_less_era_hours, fresh.moon.sidereal_less_era_hours,
                    "Moon's sidereal time less rotation angle");
    expect_same_fit(stored.moon.x, fresh.moon.x, "Moon x");
    expect_same_fit(stored.moon.y, fresh.moon.y, "Moon y");
    expect_same_fit(stored.moon.z, fresh.moon.z, "Moon z");
}

// The canon's lunations with the generator's margin of two on either side.
LunationRange table_range() {
    // The end is exclusive, so both bounds move outward by two: lunations 100 to 110 would become
    // 98 to 112, four more in all. A margin that differs from the generator's can make the count
    // in the order test disagree.
    const LunationRange canon = lunation_range(earliest_canon_year, latest_canon_year);
    return LunationRange{canon.first - 2, canon.end + 2};
}

// Walks lunations and records side by side: k moves on every turn, i only when the lunation has a
// candidate. A record missing from the middle therefore shows as unequal instants from that point
// on.
TEST(CandidateTable, HoldsEveryCandidateOfTheCanonInOrder) {
    const LunationRange range = table_range();
    std::size_t i = 0;
    const std::size_t count = stored_candidate_count();
    ASSERT_GT(count, 10000u) << "the program's table is not linked";
    for (std::int32_t k = range.first; k < range.end; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        // Fatal because the next line reads record i, which must exist. It trips only when the
        // table runs out before the candidates do.
        ASSERT_LT(i, count) << "lunation " << k << " is missing";
        EXPECT_EQ(stored_candidate_at(i).jde, candidate.greatest_time) << "lunation " << k;
        ++i;
    }
    // Catches surplus records left after the last candidate.
    EXPECT_EQ(i, count);
}

TEST(CandidateTable, RecordsAreBitForBitTheEvaluationsOwn) {
    // Every 40th record and the two ends: some 320 candidates spread over
    // -1000..4000, each recomputed by the evaluation's code.
    const std::size_t count = stored_candidate_count();
    // With an empty table, count - 1 below would wrap round to a huge index.
    ASSERT_GT(count, 0u);
    // The fresh record is computed at the stored record's own instant, so a wrong instant would
    // not be noticed here; the order test above covers that.
    const auto check = [](std::size_t i) {
        const CandidatePlaces stored = stored_candidate_at(i);
        SCOPED_TRACE(testing::Message() << "record " << i << " at JDE " << stored.jde);
        expect_same_record(stored, compute_candidate_places(stored.jde));
    };
    for (std::size_t i = 0; i < count; i += 40) check(i);
    // The stride seldom lands on the last record: with 100 records it visits 0, 40 and 80, and
    // this adds 99.
    check(count - 1);
}

TEST(CandidateTable, IsFoundAtTheCandidatesInstantOnly) {
    const CandidatePlaces middle = stored_candidate_at(stored_candidate_count() / 2);
    const std::optional<CandidatePlaces> found = stored_candidate_places(middle.jde);
    // Must be fatal, as the next line dereferences the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->moon.right_ascension.coefficients[0], middle.moon.right_ascension.coefficients[0]);
    // Any other instant, even the next double, is computed, not looked up.
    EXPECT_FALSE(stored_candidate_places(std::nextafter(middle.jde, 0.0)).has_value());
    // Between 2097152 and 4194304, neighbouring doubles are 2^-31 day apart, about 0.00004 s, so a
    // lookup with even a tiny tolerance would fail here.
    EXPECT_FALSE(stored_candidate_places(std::nextafter(middle.jde, 1e9)).has_value());
    // Instants before the first record and after the last must also come back empty, so the lookup
    // has to cope with running off either end of the table.
    EXPECT_FALSE(stored_candidate_places(stored_candidate_at(0).jde - 30.0).has_value());
    EXPECT_FALSE(
        stored_candidate_places(stored_candidate_at(stored_candidate_count() - 1).jde + 30.0)
            .has_value());
}

}  // namespace
