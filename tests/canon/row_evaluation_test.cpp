#include "canon/row_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canon/daylight_scan.h"
#include "canon/delta_t_band.h"
#include "canon/lunation_range.h"
#include "canon_windows.h"
#include "eclipse/eclipse_candidate.h"
#include "local/circumstances.h"
#include "output/report_row.h"
#include "time/time_units.h"

namespace {

// Every report row that the lunations around a date give for one site.
struct FoundRow {
    std::int32_t lunation;
    ReportRow row;
    DaylightInterval stretch;
    EclipseRecord record;
};

std::vector<FoundRow> rows_around(std::int32_t centre, ObserverSite site, double least_phase) {
    Evaluation e{};
    e.site = site_geometry(site);
    std::vector<FoundRow> found;
    for (std::int32_t k = centre - 2; k <= centre + 2; ++k) {
        EclipseCandidate candidate{};
        if (!find_eclipse_candidate(k, candidate)) continue;
        DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
        for (std::size_t i = 0; i < stretches.count; ++i) {
            if (auto record = evaluate_interval(e, stretches.entries[i], least_phase, k)) {
                found.push_back({k, report_row(*record), stretches.entries[i], *record});
            }
        }
    }
    return found;
}

struct ReferenceEclipse {
    const char* name;
    std::int32_t lunation;       // Meeus's k of the eclipse's new moon
    ObserverSite site;           // longitude west positive
    std::int16_t month, day;     // UT date of the maximum
    int reference_minutes;       // UT of the maximum, minutes after midnight
    double least_phase, greatest_phase;
};

// Greatest eclipse at these places from the local circumstances of swetest
// 2.10.03 (Debian, Moshier ephemeris; `swetest -emos -solecl -local
// -geopos<east longitude>,<latitude>,0 -b<day before>`): 10:38:19.0,
// 18:28:26.0, 18:42:43.5 and 22:34:30.3 UT, magnitudes 1.0291, 1.0315,
// 1.0567 and 0.9401, the minutes below. The calculator formulae omit the
// Sun's aberration, which puts their times some 40 s late (see the Munich
// test of tests/local); three minutes is the allowance.
// The lunations are Meeus's k (Astronomical Formulae for Calculators, ch.
// 32, k = 0 in 1900 January): 1999 August 11 is 1232, and 2017 August 21 one
// saros (223 lunations) later; the rows are looked for two lunations around.
constexpr ReferenceEclipse reference_eclipses[] = {
    {"Munich1999", 1232, {48.14, -11.58}, 8, 11, 10 * 60 + 38, 1.0, 1.1},
    {"Nashville2017", 1455, {36.16, 86.78}, 8, 21, 18 * 60 + 28, 1.0, 1.1},
    {"Dallas2024", 1537, {32.78, 96.80}, 4, 8, 18 * 60 + 42, 1.0, 1.1},
    {"TokyoAnnular2012", 1390, {35.69, -139.69}, 5, 20, 22 * 60 + 34, 0.9, 1.0},
};
constexpr int allowance_minutes = 3;

TEST(EvaluateInterval, FindsReferenceEclipsesAtTheirPlaces) {
    for (const ReferenceEclipse& e : reference_eclipses) {
        SCOPED_TRACE(e.name);
        const std::vector<FoundRow> rows = rows_around(e.lunation, e.site, 0.0);
        const FoundRow* match = nullptr;
        for (const FoundRow& f : rows) {
            if (f.row.month == e.month && f.row.day == e.day) match = &f;
        }
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->lunation, e.lunation);
        const ReportRow& r = match->row;
        EXPECT_GT(r.phase, e.least_phase);
        EXPECT_LT(r.phase, e.greatest_phase);
        const int minutes = r.max_hour * 60 + r.max_minute;
        EXPECT_LE(std::abs(minutes - e.reference_minutes), allowance_minutes);
        // The whole eclipse is in daylight: both ends are contacts, where the
        // phase is zero to within the root finder's tolerance (0.00 printed).
        EXPECT_LT(r.begin_phase, 0.005);
        EXPECT_LT(r.end_phase, 0.005);
        EXPECT_LT(match->stretch.start, match->stretch.maximum);
        EXPECT_LT(match->stretch.maximum, match->stretch.end);
        EXPECT_GT(r.max_altitude, 0.0);
        if (r.phase > 1.0) {
            EXPECT_EQ(r.covered_percent, 100.0);
        }
    }
}

TEST(EvaluateInterval, LeastPhaseDecidesAndEqualityPasses) {
    const ObserverSite munich{48.14, -11.58};
    const std::vector<FoundRow> all = rows_around(1232, munich, 0.0);
    ASSERT_EQ(all.size(), 1u);
    const FoundRow& total = all.front();

    // The same stretch again: the least phase exactly at its phase still
    // gives the row, a hair above it gives none.
    EclipseCandidate candidate{};
    ASSERT_TRUE(find_eclipse_candidate(total.lunation, candidate));
    Evaluation e{};
    e.site = site_geometry(munich);
    const DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
    ASSERT_EQ(stretches.count, 1u);
    DaylightInterval stretch = stretches.entries[0];
    EXPECT_TRUE(evaluate_interval(e, stretch, total.row.phase, total.lunation).has_value());
    stretch = stretches.entries[0];
    EXPECT_FALSE(evaluate_interval(e, stretch, std::nextafter(total.row.phase, 2.0),
                                   total.lunation)
                     .has_value());
}

// A sunset in the window's last step leaves the solvers' brackets at the
// window's end and cuts the eclipse at the sunset. Played on the total
// eclipse of 1999 at Munich with a sunset put after its last contact, after
// its maximum and before it.
TEST(EvaluateInterval, ASunsetInTheLastStepCutsWhatTheBracketsFind) {
    const ObserverSite munich{48.14, -11.58};
    EclipseCandidate candidate{};
    ASSERT_TRUE(find_eclipse_candidate(1232, candidate));
    Evaluation e{};
    e.site = site_geometry(munich);
    const DaylightIntervals stretches = scan_daylight_window(e, candidate.greatest_time);
    ASSERT_EQ(stretches.count, 1u);
    const DaylightInterval scanned = stretches.entries[0];
    DaylightInterval whole = scanned;
    const EclipseRecord full = *evaluate_interval(e, whole, 0.0, 1232);
    ASSERT_EQ(full.end_kind, LimitKind::contact);

    // The stretch as scanned, with a sunset put at `sunset` (the bracket
    // keeps the window's end), evaluated: the stretch as narrowed, the record.
    struct Cut {
        DaylightInterval stretch;
        EclipseRecord record;
    };
    const auto cut_at = [&](double sunset) {
        Cut cut{scanned, {}};
        cut.stretch.end = sunset;
        cut.stretch.ends_at_sunset = true;
        cut.record = *evaluate_interval(e, cut.stretch, 0.0, 1232);
        return cut;
    };
    // After the last contact: nothing changes, bit for bit.
    const Cut late = cut_at(whole.end + 0.001);
    EXPECT_EQ(late.record.end_kind, LimitKind::contact);
    EXPECT_EQ(late.record.end.jd_ut, full.end.jd_ut);
    EXPECT_EQ(late.record.maximum.jd_ut, full.maximum.jd_ut);

    // After the maximum: the eclipse ends at the sunset, in progress.
    const Cut during = cut_at(whole.maximum + 0.01);
    EXPECT_EQ(during.record.end_kind, LimitKind::sunset);
    EXPECT_EQ(during.stretch.end, whole.maximum + 0.01);
    EXPECT_GT(during.record.end.magnitude, 0.5);
    EXPECT_EQ(during.record.maximum.jd_ut, full.maximum.jd_ut);

    // Before the maximum: the greatest eclipse in daylight is at the sunset.
    const Cut early = cut_at(whole.start + 0.01);
    EXPECT_EQ(early.record.end_kind, LimitKind::sunset);
    EXPECT_EQ(early.stretch.maximum, whole.start + 0.01);
    EXPECT_EQ(early.record.maximum.jd_ut, early.record.end.jd_ut);
    EXPECT_EQ(early.record.maximum.magnitude, early.record.end.magnitude);
}

// Guard of the stretches left unminimised, and of the two figures of
// disc_reach.h the walk rests on: over the whole range of years at a polar,
// a northern, an equatorial and a southern site, in both models, every
// stretch whose separation the walk proves to stay above the limit is
// minimised anyway; its least separation must exceed the sum of the radii
// there (no row at any least phase) and the limit itself. Across every
// stretch, the sum of the radii at its least separation and the
// separation's rate of change (central differences over two minutes, every
// 0.02 day) stay below the bounds, with the largest met as
// disc_reach.h states them.
TEST(DiscsStayApart, NoSkippedStretchCouldHaveGivenARow) {
    constexpr double rate_step_days = 0.02;
    constexpr double rate_half_span_days = 1.0 / minutes_per_day;
    long stretches = 0;
    long skipped = 0;
    double largest_radii_deg = 0.0;
    double fastest_deg_per_day = 0.0;
    double closest_skipped_deg = 180.0;
    for_each_canon_window(
        {{78.22, -15.65}, {40.7, 74.0}, {0.5, 78.5}, {-45.9, -170.5}},
        [&](std::int32_t k, Evaluation& e, const DaylightIntervals& list) {
            for (std::size_t i = 0; i < list.count; ++i) {
                ++stretches;
                const DaylightInterval& stretch = list.entries[i];
                for (double t = stretch.start; t <= stretch.end; t = t + rate_step_days) {
                    const double rate = std::fabs(separation_function(e, t + rate_half_span_days) -
                                                  separation_function(e, t - rate_half_span_days)) /
                                        (2.0 * rate_half_span_days);
                    fastest_deg_per_day = std::max(fastest_deg_per_day, rate);
                }
                const bool apart = discs_stay_apart(e, stretch);
                int evaluations = 0;
                const double x = find_minimum(
                    stretch.start, stretch.end,
                    [&e](double t) { return separation_function(e, t); },
                    solver_tolerance_days, evaluations);
                circumstances_at(e, x);
                const double radii_deg =
                    (e.last.sun_semidiameter_arcmin + e.last.moon_semidiameter_arcmin) / 60.0;
                largest_radii_deg = std::max(largest_radii_deg, radii_deg);
                if (!apart) continue;
                ++skipped;
                closest_skipped_deg = std::min(closest_skipped_deg, e.last.separation_deg);
                ASSERT_GT(e.last.separation_deg, radii_deg) << "lunation " << k;
                ASSERT_GT(e.last.separation_deg, disjoint_separation_deg) << "lunation " << k;
            }
        });
    EXPECT_LT(largest_radii_deg, max_radii_sum_deg);
    EXPECT_LT(fastest_deg_per_day, max_separation_rate_deg_per_day);
    EXPECT_GT(skipped, stretches / 4);
    std::printf("%ld of %ld stretches proved apart, the closest %.4f deg apart; largest sum of "
                "radii %.5f deg, fastest change of the separation %.2f deg/day\n",
                skipped, stretches, closest_skipped_deg, largest_radii_deg, fastest_deg_per_day);
}

// The accuracy the canon states for every instant it finds (the report
// prints minutes, the CSV and JSON seconds and Julian Days to 1e-6).
constexpr double one_microday = 1e-6;

// Distance of the centres less the difference of the radii, arcminutes, at
// the latest circumstances: negative while one disc lies inside the other
// (the traditional model, whose internal contacts take the Moon's radius
// as it is).
double central_margin_arcmin(const Evaluation& e) {
    return 60.0 * e.last.separation_deg -
           std::fabs(e.last.sun_semidiameter_arcmin - e.last.moon_semidiameter_arcmin);
}

// Every contact is found to 1e-6 day: the phase (for the first and last
// contacts) and the central margin (for the second and third, traditional
// model) take opposite signs one microday before and one after the instant
// given, so the true contact lies within that microday. Both models at
// Munich, Sydney, New York and Tokyo over two centuries: some 1,100
// contacts.
TEST(EvaluateInterval, FindsEveryContactToAMicroday) {
    const ObserverSite sites[] = {
        {48.14, -11.58}, {-33.87, -151.21}, {40.7, 74.0}, {35.69, -139.69}};
    long contacts = 0;
    for (const EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        for (const ObserverSite& site : sites) {
            for_each_record(1900, 2100, site, model,
                            [&](Evaluation& e, const DaylightInterval&,
                                const DaylightInterval& narrowed, const EclipseRecord& r) {
                if (r.begin_kind == LimitKind::contact) {
                    ++contacts;
                    EXPECT_LT(circumstances_at(e, narrowed.start - one_microday), 0.0);
                    EXPECT_GT(circumstances_at(e, narrowed.start + one_microday), 0.0);
                }
                if (r.end_kind == LimitKind::contact) {
                    ++contacts;
                    EXPECT_GT(circumstances_at(e, narrowed.end - one_microday), 0.0);
                    EXPECT_LT(circumstances_at(e, narrowed.end + one_microday), 0.0);
                }
                if (model != EphemerisModel::traditional || !r.central) return;
                // The instants' offsets from the epoch, back from the Julian
                // Days (to 5e-10 day).
                const double epoch_ut = e.epoch.jde - e.epoch.delta_t_days;
                if (r.c2_kind == LimitKind::contact) {
                    ++contacts;
                    const double c2 = r.c2.jd_ut - epoch_ut;
                    circumstances_at(e, c2 - one_microday);
                    EXPECT_GT(central_margin_arcmin(e), 0.0);
                    circumstances_at(e, c2 + one_microday);
                    EXPECT_LT(central_margin_arcmin(e), 0.0);
                }
                if (r.c3_kind == LimitKind::contact) {
                    ++contacts;
                    const double c3 = r.c3.jd_ut - epoch_ut;
                    circumstances_at(e, c3 - one_microday);
                    EXPECT_LT(central_margin_arcmin(e), 0.0);
                    circumstances_at(e, c3 + one_microday);
                    EXPECT_GT(central_margin_arcmin(e), 0.0);
                }
            });
        }
    }
    EXPECT_GT(contacts, 1000);
    std::printf("%ld contacts within a microday\n", contacts);
}

// The magnitude at greatest eclipse with Delta T moved by shift_s seconds,
// as the band defines it: the separation minimised again over the stretch
// moved with the site's daylight, no eclipse counting as 0.
double magnitude_with_delta_t_moved(const Evaluation& e, const DaylightInterval& scanned,
                                    double shift_s) {
    const double shift_days = shift_s / 86400.0;
    Evaluation moved = e;
    moved.epoch.delta_t_days = e.epoch.delta_t_days + shift_days;
    int evaluations = 0;
    const double x = find_minimum(
        scanned.start + shift_days, scanned.end + shift_days,
        [&moved](double t) { return separation_function(moved, t); }, one_microday,
        evaluations);
    circumstances_at(moved, x);
    return std::max(0.0, moved.last.magnitude);
}

// The band of magnitudes over Delta T reaches both ends, -sigma and +sigma,
// and no further: over the modern canon of Babylon from 700 to 500 BC
// (sigma some 7 minutes there), the magnitudes at the two ends, computed
// here, lie within the band of every record; where the magnitude moves
// one way only across the band (checked at 17 values of Delta T), they are
// its ends exactly.
TEST(AddDeltaTBand, ReachesMinusAndPlusOneSigma) {
    long records = 0;
    long monotone = 0;
    for_each_record(-699, -499, {32.54, -44.42}, EphemerisModel::modern,
                    [&](Evaluation& e, const DaylightInterval& scanned, const DaylightInterval&,
                        EclipseRecord r) {
        add_delta_t_band(e, scanned, r);
        ASSERT_TRUE(r.has_uncertainty);
        ASSERT_GT(r.delta_t_sigma_s, 60.0);
        ++records;
        constexpr int samples = 17;
        double m[samples];
        for (int i = 0; i < samples; ++i) {
            const double step = -1.0 + 2.0 * i / (samples - 1);
            m[i] = magnitude_with_delta_t_moved(e, scanned, step * r.delta_t_sigma_s);
        }
        const double low_end = std::min(m[0], m[samples - 1]);
        const double high_end = std::max(m[0], m[samples - 1]);
        EXPECT_LE(r.magnitude_low, low_end);
        EXPECT_GE(r.magnitude_high, high_end);
        bool rising = true;
        bool falling = true;
        for (int i = 1; i < samples; ++i) {
            rising = rising && m[i] > m[i - 1];
            falling = falling && m[i] < m[i - 1];
        }
        if (!(rising || falling)) return;
        ++monotone;
        EXPECT_EQ(r.magnitude_low, low_end);
        EXPECT_EQ(r.magnitude_high, high_end);
    });
    EXPECT_GT(monotone, records / 2);
    std::printf("%ld of %ld bands move one way across +-sigma\n", monotone, records);
}

}  // namespace
