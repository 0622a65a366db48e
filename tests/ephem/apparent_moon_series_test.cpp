// The Moon's series against the direct evaluation across the canon's years,
// and across 0/360 of right ascension.
#include "ephem/apparent_moon_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ephem/apparent_places.h"
#include "ephem/true_of_date.h"
#include "ephemeris_test_support.h"

namespace {

// The series against the direct evaluation at 2001 instants across
// stretches of the longest length each number of nodes is taken for (the
// worst for it) and of a short one, starting at four times of day at epochs
// across the canon. The bounds are those the header states.
TEST(ApparentMoonSeries, StaysWithinItsBoundOfTheDirectEvaluation) {
    double worst_ra = 0.0;
    double worst_declination = 0.0;
    double worst_parallax = 0.0;
    double worst_sin_parallax = 0.0;
    double worst_equation = 0.0;
    for (const double year : {-1000.0, -300.0, 500.0, 1200.0, 2000.0, 2700.0, 3400.0, 4000.0}) {
        for (const double start : {0.1, 0.35, 0.6, 0.85}) {
            double lengths[std::size(apparent_moon_series_nodes_by_length) + 1] = {0.05};
            for (std::size_t i = 0; i < std::size(apparent_moon_series_nodes_by_length); ++i) {
                lengths[i + 1] = apparent_moon_series_nodes_by_length[i].max_days;
            }
            for (const double length : lengths) {
                const double begin = jd_of_year(year) + start;
                const ApparentMoonSeries series = make_apparent_moon_series(begin, begin + length);
                for (int i = 0; i <= 2000; ++i) {
                    const double jde = begin + length * i / 2000;
                    const TrueOfDate n = true_of_date(jde);
                    const ApparentMoon direct = apparent_moon(jde, n);
                    const SeriesMoon fitted = apparent_moon_from_series(series, jde);
                    ASSERT_GE(fitted.equatorial.right_ascension, 0.0);
                    ASSERT_LT(fitted.equatorial.right_ascension, 360.0);
                    worst_ra = std::max(worst_ra, std::fabs(angle_between(
                        fitted.equatorial.right_ascension, direct.equatorial.right_ascension)));
                    worst_declination =
                        std::max(worst_declination, std::fabs(fitted.equatorial.declination -
                                                              direct.equatorial.declination));
                    worst_parallax =
                        std::max(worst_parallax, std::fabs(fitted.parallax - direct.parallax));
                    worst_sin_parallax = std::max(
                        worst_sin_parallax,
                        std::fabs(fitted.sin_parallax -
                                  std::sin(direct.parallax * 0.01745329251994329)));
                    worst_equation = std::max(
                        worst_equation, std::fabs(fitted.sidereal_less_era_hours -
                                                  n.sidereal_less_era_hours));
                }
            }
        }
    }
    std::printf("largest departures: %.2g deg in right ascension, %.2g deg in declination, "
                "%.2g deg in parallax, %.2g in its sine, %.2g h in sidereal time less the "
                "rotation angle\n",
                worst_ra, worst_declination, worst_parallax, worst_sin_parallax, worst_equation);
    EXPECT_LT(worst_ra, apparent_moon_series_angle_bound_deg);
    EXPECT_LT(worst_declination, apparent_moon_series_angle_bound_deg);
    EXPECT_LT(worst_parallax, apparent_moon_series_parallax_bound_deg);
    EXPECT_LT(worst_sin_parallax, apparent_moon_series_parallax_bound_deg * 0.0175);
    EXPECT_LT(worst_equation, apparent_moon_series_equation_bound_hours);
}

// Each length takes the nodes of the shortest entry that holds it, and the
// table's lengths are those the bound test above measures.
TEST(ApparentMoonSeries, TakesTheFewestNodesTheLengthAllows) {
    struct Case {
        double days;
        int nodes;
    };
    for (const Case& c : {Case{0.01, 5}, Case{0.2, 5}, Case{0.2000001, 6}, Case{0.45, 6},
                          Case{0.6, 7}, Case{0.75, 7}, Case{0.76, 9}, Case{1.2, 9}}) {
        EXPECT_EQ(apparent_moon_series_nodes_for(c.days), c.nodes) << c.days;
    }
    EXPECT_EQ(make_apparent_moon_series(2451545.0, 2451545.1).x.count, 5);
    EXPECT_EQ(make_apparent_moon_series(2451545.0, 2451546.0).x.count, 9);
}

// A stretch across 0/360 of right ascension: the fit runs on through the
// turn and the places come back reduced.
TEST(ApparentMoonSeries, CarriesTheRightAscensionAcrossZero) {
    // Search a day of 2001 on which the Moon's right ascension passes 360.
    double begin = jd_of_year(2001.0);
    while (!(apparent_moon(begin + 1.0, true_of_date(begin + 1.0)).equatorial.right_ascension <
             apparent_moon(begin, true_of_date(begin)).equatorial.right_ascension)) {
        begin += 1.0;
    }
    const ApparentMoonSeries series = make_apparent_moon_series(begin, begin + 1.0);
    for (int i = 0; i <= 100; ++i) {
        const double jde = begin + i / 100.0;
        const double direct = apparent_moon(jde, true_of_date(jde)).equatorial.right_ascension;
        const double fitted = apparent_moon_from_series(series, jde).equatorial.right_ascension;
        EXPECT_LT(std::fabs(angle_between(fitted, direct)), apparent_moon_series_angle_bound_deg);
    }
}

}  // namespace
