#include "eclipse/eclipse_candidate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ephem/numeric.h"

namespace {

// Lunation numbers of the canon's year range, -1000 to +4000.
constexpr std::int32_t first_canon_lunation = -35868;
constexpr std::int32_t last_canon_lunation = 25986;

double reduced_latitude_argument(std::int32_t k) {
    return normalize_degrees(lunation_latitude_argument(k), 360.0);
}

struct CandidateCase {
    const char* name;
    std::int32_t k;
    bool possible;
    double latitude_argument_deg;  // F reduced to one turn
    double greatest_time_jde;
};

// Meeus's formulae for calculators (Astronomical Formulae for Calculators:
// the mean new moon, M, M', F and the seven periodic terms of greatest
// eclipse) evaluated with Python's mpmath at 30 digits from the published
// coefficients, quoted to five decimals.
constexpr CandidateCase candidate_cases[] = {
    // The 0.00033 sin A term lifts the first mean new moon from .75933;
    // |sin F| = 0.36319 just misses the limit.
    {"FirstLunationOf1900", 0, false, 21.2964, 2415020.75941},
    {"EclipseOf1900May", 5, true, 174.64893, 2415168.12356},
    // 1999 August 11, the total eclipse over central Europe.
    {"EclipseOf1999August", 1232, true, 7.35872, 2451401.96145},
};

TEST(EclipseCandidate, WorkedLunations) {
    constexpr double five_decimals = 0.5e-5;  // quoted to five decimals
    for (const CandidateCase& c : candidate_cases) {
        SCOPED_TRACE(c.name);
        EclipseCandidate candidate{0.0};
        EXPECT_EQ(find_eclipse_candidate(c.k, candidate), c.possible);
        EXPECT_NEAR(reduced_latitude_argument(c.k), c.latitude_argument_deg, five_decimals);
        EXPECT_NEAR(candidate.greatest_time, c.greatest_time_jde, five_decimals);
    }
}

// The mean new moons of these lunations, from the same mpmath evaluation:
// the first and last of the canon, and those around 1900 and 1999.
struct MeanNewMoon {
    std::int32_t k;
    double jde;
};
constexpr MeanNewMoon mean_new_moons[] = {
    {first_canon_lunation, 1355817.70707299}, {0, 2415020.75940670},
    {5, 2415168.41234709},   {1231, 2451372.91382241},
    {1232, 2451402.44441158}, {1233, 2451431.97500075},
    {last_canon_lunation - 1, 3182373.15705409},
};
// Twelve significant digits of a Julian Day near 2.4e6, and the rounding of
// the double evaluation (a few 1e-10 day).
constexpr double mean_phase_digits = 0.5e-8;

TEST(EclipseCandidate, MeanPhaseTimeGivesTheMeanNewMoon) {
    for (const MeanNewMoon& m : mean_new_moons) {
        SCOPED_TRACE(m.k);
        EXPECT_NEAR(mean_phase_time(m.k), m.jde, mean_phase_digits);
    }
}

TEST(EclipseCandidate, ImpossibleLunationKeepsTheMeanNewMoon) {
    struct Case { std::int32_t k; double abs_sin_f; double mean_jde; };
    constexpr Case cases[] = {{0, 0.36319, 2415020.75940670},
                              {1231, 0.39573, 2451372.91382241},
                              {1233, 0.61606, 2451431.97500075}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(std::fabs(std::sin(reduced_latitude_argument(c.k) * deg_to_rad)),
                    c.abs_sin_f, 0.5e-5);  // quoted to five decimals
        EclipseCandidate candidate{0.0};
        EXPECT_FALSE(find_eclipse_candidate(c.k, candidate));
        // The smallest periodic term, 0.0021 d, would show at once.
        EXPECT_NEAR(candidate.greatest_time, c.mean_jde, mean_phase_digits);
    }
}

// The lunations of the canon nearest the limit |sin F| = 0.36 on either
// side (|sin F| from the same mpmath evaluation, to nine decimals): 1,260
// lunations of the range lie between 0.33 and 0.36, and the two nearest
// the limit from below must still be candidates, the two nearest from above
// must not. The margins (8e-6 and 4e-6) are far above the rounding of F
// (1e-9 degree at the ends of the range).
TEST(EclipseCandidate, LimitOfSinFLiesAtPointThirtySix) {
    struct Case { std::int32_t k; double abs_sin_f; bool possible; };
    constexpr Case cases[] = {
        {-5477, 0.359991652, true},    // 1457, just inside
        {-31605, 0.359989999, true},   // -655
        {2729, 0.360004256, false},    // 2120, just outside
        {13315, 0.360071886, false},   // 2976
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(std::fabs(std::sin(reduced_latitude_argument(c.k) * deg_to_rad)),
                    c.abs_sin_f, 0.5e-9);  // quoted to nine decimals
        EclipseCandidate candidate{0.0};
        EXPECT_EQ(find_eclipse_candidate(c.k, candidate), c.possible);
    }
}

TEST(EclipseCandidate, CorrectionOfLunationFiveIsAboutSevenHours) {
    // 2415168.12356012 - 2415168.41234709 in the mpmath evaluation.
    EclipseCandidate candidate{0.0};
    ASSERT_TRUE(find_eclipse_candidate(5, candidate));
    EXPECT_NEAR(candidate.greatest_time - 2415168.41234709, -0.28878697, mean_phase_digits);
}

// F advances 30.67 degrees per lunation and the limit |sin F| <= 0.36 opens
// a window of 42.2 degrees around each node, met every 180 degrees: every
// node passage brings one or two possible lunations, never three, and no
// more than five lunations in a row are without one. Over the whole canon
// range this catches a wrong limit, rate or reduction of F anywhere.
TEST(EclipseCandidate, EveryNodePassageOverTheCanonBringsOneOrTwoCandidates) {
    int possible_run = 0;
    int impossible_run = 0;
    int longest_possible_run = 0;
    int longest_impossible_run = 0;
    for (std::int32_t k = first_canon_lunation; k <= last_canon_lunation; ++k) {
        EclipseCandidate candidate{0.0};
        const bool possible = find_eclipse_candidate(k, candidate);
        ASSERT_TRUE(std::isfinite(candidate.greatest_time)) << "k = " << k;
        if (possible) {
            ++possible_run;
            impossible_run = 0;
            // The seven periodic terms together stay well under a day.
            ASSERT_LT(std::fabs(candidate.greatest_time - mean_phase_time(k)), 0.7)
                << "k = " << k;
        } else {
            ++impossible_run;
            possible_run = 0;
        }
        if (possible_run > longest_possible_run) longest_possible_run = possible_run;
        if (impossible_run > longest_impossible_run) longest_impossible_run = impossible_run;
    }
    EXPECT_EQ(longest_possible_run, 2);
    EXPECT_EQ(longest_impossible_run, 5);
}

// The mean synodic month of Meeus, Astronomical Algorithms, 2nd ed. 1998,
// eq. 49.1 (from the ELP-2000/82 theory), not the coefficient of the
// calculator formula.
TEST(EclipseCandidate, MeanNewMoonsAreOneSynodicMonthApart) {
    constexpr double synodic_month_days = 29.530588861;
    for (std::int32_t k : {first_canon_lunation, -1, 0, 1232, last_canon_lunation - 1}) {
        SCOPED_TRACE(k);
        // Only the small T^2 and sin A terms separate consecutive steps.
        EXPECT_NEAR(mean_phase_time(k + 1) - mean_phase_time(k), synodic_month_days, 1e-3);
    }
}

// A memo that ignores or rounds its key fails the pattern k1, k2, k1: the
// first and third values must agree bit for bit and differ from the second.
TEST(LunationPolynomials, MemoKeepsOnlyTheLatestLunation) {
    using Polynomial = double (*)(double);
    constexpr Polynomial polynomials[] = {lunation_sun_anomaly, lunation_moon_anomaly,
                                          lunation_latitude_argument};
    for (Polynomial polynomial : polynomials) {
        const double first = polynomial(1232.0);
        const double repeated = polynomial(1232.0);
        const double next_bit = polynomial(std::nextafter(1232.0, 2000.0));
        const double other = polynomial(1233.0);
        const double again = polynomial(1232.0);
        EXPECT_EQ(repeated, first);
        EXPECT_EQ(again, first);
        EXPECT_NE(other, first);
        EXPECT_NE(next_bit, first);
    }
}

TEST(LunationPolynomials, AreNotReducedToOneTurn) {
    // About 1232 lunations of 29.1 degrees of mean anomaly each.
    EXPECT_GT(lunation_sun_anomaly(1232.0), 35000.0);
    EXPECT_LT(lunation_latitude_argument(-1232.0), -480000.0);
}

}  // namespace
