// The saros series and member of each eclipse against the Swiss Ephemeris:
// every eclipse that swetest 2.10.03 finds seen from Munich and from Babylon
// in 1900-2100 and in -700..-500 (tests/data/swetest_saros.tsv, recorded by
// tools/record_saros_fixture.sh with the commands in its header), and the
// rules a numbering must keep: one saros later is the same series and the
// next member, one inex later the next series.
#include "eclipse/saros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RecordedEclipse {
    std::string site, date;
    double jd_ut;
    int series, member;
};

std::vector<RecordedEclipse> recorded_eclipses() {
    std::ifstream in(UMBRANT_TEST_DATA "/swetest_saros.tsv");
    std::vector<RecordedEclipse> eclipses;
    std::string line;
    bool header_seen = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!header_seen) {
            header_seen = true;  // site jd_ut date saros member
            continue;
        }
        std::istringstream fields(line);
        RecordedEclipse e;
        fields >> e.site >> e.jd_ut >> e.date >> e.series >> e.member;
        if (fields) eclipses.push_back(e);
    }
    return eclipses;
}

// The canon's lunation (from the new moon of 1900 January; 1237 is the new
// moon of 2000 January 6, JDE 2451550.09766) whose new moon is nearest the
// instant: the mean synodic month of Meeus, Astronomical Algorithms (2nd
// ed., 1998), eq. 49.1. An eclipse lies within a day of its new moon and the
// mean new moon strays less than 0.6 days from the true one, far from the
// half lunation that would round to a neighbour.
std::int32_t lunation_of(double jd) {
    constexpr double new_moon_2000_jde = 2451550.09766;
    constexpr double synodic_month_days = 29.530588861;
    constexpr std::int32_t lunation_2000 = 1237;
    return static_cast<std::int32_t>(std::lround((jd - new_moon_2000_jde) / synodic_month_days)) +
           lunation_2000;
}

TEST(Saros, EveryEclipseSwetestFindsHasItsSeriesAndMember) {
    const std::vector<RecordedEclipse> eclipses = recorded_eclipses();
    // Munich and Babylon, both ranges: 310 eclipses when recorded.
    ASSERT_GE(eclipses.size(), 300u);
    int modern = 0;
    int ancient = 0;
    for (const RecordedEclipse& e : eclipses) {
        SCOPED_TRACE(e.site + " " + e.date);
        const SarosPosition p = saros_position(lunation_of(e.jd_ut));
        EXPECT_EQ(p.series, e.series);
        EXPECT_EQ(p.member, e.member);
        (e.jd_ut > 2400000.0 ? modern : ancient) += 1;
    }
    EXPECT_GE(modern, 100);
    EXPECT_GE(ancient, 100);
}

TEST(Saros, ASarosLaterIsTheNextMemberAndAnInexLaterTheNextSeries) {
    constexpr std::int32_t saros = 223;
    constexpr std::int32_t inex = 358;
    for (const RecordedEclipse& e : recorded_eclipses()) {
        SCOPED_TRACE(e.site + " " + e.date);
        const std::int32_t lunation = lunation_of(e.jd_ut);
        const SarosPosition p = saros_position(lunation);
        // A series runs some 1,200 to 1,500 years: the next member exists
        // unless this is the series' last, the one before unless its first.
        if (solar_eclipse_occurs(lunation + saros)) {
            const SarosPosition next = saros_position(lunation + saros);
            EXPECT_EQ(next.series, p.series);
            EXPECT_EQ(next.member, p.member + 1);
        }
        if (p.member > 1) {
            EXPECT_TRUE(solar_eclipse_occurs(lunation - saros));
        } else {
            EXPECT_FALSE(solar_eclipse_occurs(lunation - saros));
        }
        EXPECT_EQ(saros_position(lunation + inex).series, p.series + 1);
        EXPECT_EQ(saros_position(lunation - inex).series, p.series - 1);
    }
}

// The test takes the penumbra on the Earth for granted close to a node,
// without gamma's formula, from a bound on the formula's terms: at every
// lunation from -2100 to 4600 at which it finds an eclipse, the formula
// must find one too.
TEST(Saros, AnEclipseTakenForGrantedNearANodeIsOneByGammasFormula) {
    int eclipses = 0;
    for (std::int32_t lunation = -48200; lunation <= 34700; ++lunation) {
        if (!solar_eclipse_occurs(lunation)) continue;
        ++eclipses;
        const ShadowAxis axis = shadow_axis(lunation);
        ASSERT_LT(std::fabs(axis.gamma), 1.5433 + axis.umbral_radius) << lunation;
    }
    // Some 2.4 solar eclipses a year over 6,700 years.
    EXPECT_GT(eclipses, 15000);
}

}  // namespace
