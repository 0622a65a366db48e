// Local apparent time and the seasonal hours against published values:
// Meeus's equation of time, and sunrise and sunset from the Swiss
// Ephemeris (Debian's swetest 2.10.03, Moshier's ephemeris, its default
// refraction and the Sun's true radius), commands beside each row.
#include "local/seasonal_hour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/time_units.h"

namespace {

constexpr double one_second_days = 1.0 / seconds_per_day;
double ut(double day_jd, int h, int m, double s) {
    return day_jd + (h * 3600.0 + m * 60.0 + s) / seconds_per_day;
}

// Jean Meeus, Astronomical Algorithms, 2nd ed. (1998), example 28.a: 1992
// October 13.0 TD, the equation of time +13 min 42.6 s. At Greenwich the
// apparent time's offset is the equation of time itself; 59 s of Delta T
// take TD to UT. Rounded to the second; the traditional model's Sun is
// the geometric one, 20.5" (1.4 s of right ascension) ahead of the apparent.
TEST(ApparentTime, GivesMeeusEquationOfTime) {
    const ObserverSite greenwich{51.48, 0.0};
    const double jd_ut = 2448908.5 - 59.0 * one_second_days;
    EXPECT_NEAR(apparent_time_offset_seconds(EphemerisModel::modern, greenwich, jd_ut), 822.6, 1.0);
    EXPECT_NEAR(apparent_time_offset_seconds(EphemerisModel::traditional, greenwich, jd_ut),
                822.6 - 1.4, 1.0);
}

TEST(ApparentTime, AddsTheMeanTimeOfTheLongitude) {
    // 90 degrees west: six hours behind Greenwich's apparent time, the
    // equation of time the same within the second.
    const double jd_ut = 2448908.5;
    const int greenwich = apparent_time_offset_seconds(EphemerisModel::modern, {0.0, 0.0}, jd_ut);
    const int west = apparent_time_offset_seconds(EphemerisModel::modern, {0.0, 90.0}, jd_ut);
    EXPECT_NEAR(west - greenwich, -6 * 3600, 1);
    // Near 180 degrees the offset stays within half a day of it.
    const int date_line = apparent_time_offset_seconds(EphemerisModel::modern, {0.0, -179.99}, jd_ut);
    EXPECT_NEAR(date_line, 179.99 * 240.0 + greenwich, 2.0);
}

struct SunriseCase {
    const char* name;
    double tolerance_s;  // swetest's refraction (its standard atmosphere) and
                         // the Sun's true radius against the fixed -0 deg 50':
                         // a few seconds; in antiquity its sidereal time and
                         // Delta T add some 40 s
    ObserverSite site;   // latitude north, longitude WEST positive
    double instant_jd_ut;
    double rise_jd_ut;   // swetest -rise
    double set_jd_ut;
    bool night;
    int hour;
};

// swetest -rise -p0 -emos -geopos<lon east>,<lat>,0 -b<day> -n2
const SunriseCase sunrise_cases[] = {
    // -geopos11.58,48.14,0 -b11.8.1999: the 1999 eclipse's maximum, 10:38:19 UT.
    {"MunichTotality1999", 20.0, {48.14, -11.58}, ut(2451401.5, 10, 38, 19), ut(2451401.5, 4, 1, 54.6),
     ut(2451401.5, 18, 35, 2.2), false, 6},
    // -geopos-81.4,28.5,0 -b12.8.2045: the maximum of 2045, 17:31:51 UT; sunset
    // after 0h UT of the next day.
    {"Orlando2045", 20.0, {28.5, 81.4}, ut(2468204.5, 17, 31, 51), ut(2468204.5, 10, 53, 48.1),
     ut(2468205.5, 0, 6, 56.1), false, 7},
    // -geopos151.21,-33.87,0 -b21.7.2028: southern winter, sunrise the UT day before.
    {"SydneyWinter2028", 20.0, {-33.87, -151.21}, ut(2461974.5, 3, 0, 0), ut(2461973.5, 20, 54, 35.6),
     ut(2461974.5, 7, 8, 57.8), false, 8},
    // -geopos-21.9,64.15,0 -b12.8.2026: a long day, near the eclipse of 2026.
    {"Reykjavik2026", 20.0, {64.15, 21.9}, ut(2461264.5, 17, 47, 0), ut(2461264.5, 5, 9, 21.5),
     ut(2461264.5, 21, 53, 38.5), false, 10},
    // -geopos44.42,32.55,0 -bj1443069.5: Babylon, -762 November 30 (Julian).
    {"BabylonAntiquity", 60.0, {32.55, -44.42}, ut(1443070.5, 9, 0, 0), ut(1443070.5, 3, 45, 37.8),
     ut(1443070.5, 14, 2, 42.2), false, 7},
    // A night hour at Munich: 1999 August 11 at 23h UT, from that sunset to
    // the next sunrise (-b12.8.1999: 04:03:17.9).
    {"MunichNight", 20.0, {48.14, -11.58}, ut(2451401.5, 23, 0, 0), ut(2451401.5, 18, 35, 2.2),
     ut(2451402.5, 4, 3, 17.9), true, 6},
};

TEST(SeasonalHour, CountsFromSwetestsSunriseAndSunset) {
    for (const SunriseCase& c : sunrise_cases) {
        SCOPED_TRACE(c.name);
        const double tolerance_days = c.tolerance_s * one_second_days;
        const SeasonalHour h = seasonal_hour(EphemerisModel::modern, c.site, c.instant_jd_ut);
        ASSERT_TRUE(h.defined);
        EXPECT_EQ(h.night, c.night);
        EXPECT_NEAR(h.begins_jd_ut, c.rise_jd_ut, tolerance_days)
            << (h.begins_jd_ut - c.rise_jd_ut) * seconds_per_day << " s";
        EXPECT_NEAR(h.ends_jd_ut, c.set_jd_ut, tolerance_days)
            << (h.ends_jd_ut - c.set_jd_ut) * seconds_per_day << " s";
        const double expected = 12.0 * (c.instant_jd_ut - c.rise_jd_ut) / (c.set_jd_ut - c.rise_jd_ut);
        EXPECT_EQ(h.hour, c.hour);
        EXPECT_NEAR(h.hour - 1 + h.fraction, expected, 0.02);
        // The traditional model's Sun gives the same day within its accuracy.
        const SeasonalHour t = seasonal_hour(EphemerisModel::traditional, c.site, c.instant_jd_ut);
        ASSERT_TRUE(t.defined);
        EXPECT_NEAR(t.begins_jd_ut, h.begins_jd_ut, tolerance_days);
        EXPECT_NEAR(t.ends_jd_ut, h.ends_jd_ut, tolerance_days);
    }
}

TEST(SeasonalHour, HasNoHoursInPolarDayOrNight) {
    // Longyearbyen (78.22 N, 15.65 E): swetest -rise finds neither sunrise
    // nor sunset on 2024 June 20 (-b20.6.2024), nor in December.
    const ObserverSite longyearbyen{78.22, -15.65};
    EXPECT_FALSE(seasonal_hour(EphemerisModel::modern, longyearbyen, ut(2460481.5, 12, 0, 0)).defined);
    EXPECT_FALSE(seasonal_hour(EphemerisModel::modern, longyearbyen, ut(2460665.5, 12, 0, 0)).defined);
}

TEST(SeasonalHour, BeginsAtSunriseAndEndsAtSunset) {
    // Munich, 1999 August 11: a second after sunrise is the first hour, a
    // second before sunset the twelfth, whole.
    const ObserverSite munich{48.14, -11.58};
    const SeasonalHour noon = seasonal_hour(EphemerisModel::modern, munich, ut(2451401.5, 11, 0, 0));
    ASSERT_TRUE(noon.defined);
    const SeasonalHour first =
        seasonal_hour(EphemerisModel::modern, munich, noon.begins_jd_ut + one_second_days);
    EXPECT_FALSE(first.night);
    EXPECT_EQ(first.hour, 1);
    EXPECT_LT(first.fraction, 0.001);
    const SeasonalHour last =
        seasonal_hour(EphemerisModel::modern, munich, noon.ends_jd_ut - one_second_days);
    EXPECT_FALSE(last.night);
    EXPECT_EQ(last.hour, 12);
    EXPECT_GT(last.fraction, 0.999);
}

}  // namespace
