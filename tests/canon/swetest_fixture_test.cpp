// Local circumstances of six eclipses against the Swiss Ephemeris 2.10.03
// (Debian's swetest with the JPL DE431 files of swe-standard-data in
// /usr/share/libswe/ephe), recorded below with the command that printed
// them. Times are UT as swetest prints them, to
// 0.1 s; magnitudes are its first (NASA) magnitude, the ratio of the
// diameters in a total or annular phase, as the report's Phase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "canon/eclipse_record.h"
#include "canon/lunation_pass.h"
#include "output/run_description.h"
#include "local/circumstances.h"

namespace {

constexpr double seconds_per_day = 86400.0;

// Seconds of the UT day of a clock time.
constexpr double ut(int hours, int minutes, double seconds) {
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

struct SwetestEclipse {
    const char* name;
    ObserverSite site;         // latitude north, longitude WEST positive
    std::int32_t lunation;     // the report's MeeusN
    double day_jd;             // Julian Day of 0h UT of the date
    EclipseType type;          // swetest's kind seen from the site
    double magnitude;
    double c1_s;               // seconds of the UT day
    std::optional<double> c2_s;  // empty: partial, or below the horizon
    double max_s;
    std::optional<double> c3_s;
    std::optional<double> c4_s;
    double duration_s;         // of the whole central phase, 0 if partial
};

// swetest -solecl -local -geopos11.58,48.14,0 -eswe -edir/usr/share/libswe/ephe -b1.8.1999 -n1
//   total 11.08.1999 10:38:18.6 1.0291/1.0091/1.0591 saros 145/21 2451401.943270
//   2 min 8.50 sec 09:16:23.0 10:37:14.3 10:39:22.8 12:01:27.7 dt=63.7
constexpr SwetestEclipse munich_1999{
    "Munich 1999-08-11", {48.14, -11.58}, 1232, 2451401.5, EclipseType::total, 1.0291,
    ut(9, 16, 23.0), ut(10, 37, 14.3), ut(10, 38, 18.6), ut(10, 39, 22.8), ut(12, 1, 27.7),
    128.50};

// swetest -solecl -local -geopos-86.78,36.16,0 -eswe -edir/usr/share/libswe/ephe -b1.8.2017 -n1
//   total 21.08.2017 18:28:23.9 1.0315/1.0050/1.0640 saros 145/22 2457987.269721
//   1 min 53.94 sec 16:58:30.5 18:27:26.9 18:29:20.8 19:54:02.6 dt=68.8
constexpr SwetestEclipse nashville_2017{
    "Nashville 2017-08-21", {36.16, 86.78}, 1455, 2457986.5, EclipseType::total, 1.0315,
    ut(16, 58, 30.5), ut(18, 27, 26.9), ut(18, 28, 23.9), ut(18, 29, 20.8), ut(19, 54, 2.6),
    113.94};

// swetest -solecl -local -geopos-96.80,32.78,0 -eswe -edir/usr/share/libswe/ephe -b1.4.2024 -n1
//   total 8.04.2024 18:42:39.0 1.0567/1.0152/1.1167 saros 139/30 2460409.279618
//   3 min 50.75 sec 17:23:18.4 18:40:43.6 18:44:34.3 20:02:41.7 dt=69.1
constexpr SwetestEclipse dallas_2024{
    "Dallas 2024-04-08", {32.78, 96.80}, 1537, 2460408.5, EclipseType::total, 1.0567,
    ut(17, 23, 18.4), ut(18, 40, 43.6), ut(18, 42, 39.0), ut(18, 44, 34.3), ut(20, 2, 41.7),
    230.75};

// swetest -solecl -local -geopos-106.65,35.08,0 -eswe -edir/usr/share/libswe/ephe -b1.10.2023 -n1
//   annular 14.10.2023 16:37:00.0 0.9473/0.9707/0.8974 saros 134/44 2460232.192361
//   4 min 49.38 sec 15:13:16.5 16:34:35.3 16:39:24.6 18:09:29.9 dt=69.1
constexpr SwetestEclipse albuquerque_2023{
    "Albuquerque 2023-10-14", {35.08, 106.65}, 1531, 2460231.5, EclipseType::annular, 0.9473,
    ut(15, 13, 16.5), ut(16, 34, 35.3), ut(16, 37, 0.0), ut(16, 39, 24.6), ut(18, 9, 29.9),
    289.38};

// The Sun sets during totality, in the Mediterranean off Sardinia, with the
// Sun 0.1 degrees high at greatest eclipse: swetest prints no third and
// fourth contact (the Sun is below the horizon then) but the duration of
// the whole total phase, so its C3 would come at C2 + 91.91 s.
// swetest -solecl -local -geopos6.0,38.5,0 -eswe -edir/usr/share/libswe/ephe -b1.8.2026 -n1
//   total 12.08.2026 18:32:14.1 1.0313/1.0153/1.0635 saros 126/48 2461265.272385
//   1 min 31.91 sec 17:39:24.9 18:31:28.2 - - dt=68.8
constexpr SwetestEclipse sunset_2026{
    "38.5N 6.0E 2026-08-12", {38.5, -6.0}, 1566, 2461264.5, EclipseType::total, 1.0313,
    ut(17, 39, 24.9), ut(18, 31, 28.2), ut(18, 32, 14.1), std::nullopt, std::nullopt, 91.91};

// swetest -solecl -local -geopos11.58,48.14,0 -eswe -edir/usr/share/libswe/ephe -b1.10.2022 -n1
//   partial 25.10.2022 10:14:39.6 0.3515/0.3515/0.2362 saros 124/55 2459877.926847
//   0 min 0.00 sec 09:14:14.1 - - 11:16:37.0 dt=69.2
constexpr SwetestEclipse munich_2022{
    "Munich 2022-10-25", {48.14, -11.58}, 1519, 2459877.5, EclipseType::partial, 0.3515,
    ut(9, 14, 14.1), std::nullopt, ut(10, 14, 39.6), std::nullopt, ut(11, 16, 37.0), 0.0};

// A short totality that the Moon of the truncated series missed (it gave
// a partial eclipse of magnitude 0.9995 here, the separation 1.3" too
// large): the middle of totality, which the lunar radius does not move,
// and the type.
// swetest -solecl -local -geopos32.0408,0.7397,0 -eswe -edir/usr/share/libswe/ephe -b1.4.2041 -n1
//   total 30.04.2041 12:56:06.8 1.0154/1.0006/1.0310 saros 129/53 2466640.038968
//   0 min 17.16 sec 11:22:48.3 12:55:57.6 12:56:14.8 14:17:22.6 dt=72.2
constexpr SwetestEclipse uganda_2041{
    "0.7397N 32.0408E 2041-04-30", {0.7397, -32.0408}, 1748, 2466639.5, EclipseType::total,
    1.0154, ut(11, 22, 48.3), ut(12, 55, 57.6), ut(12, 56, 6.8), ut(12, 56, 14.8),
    ut(14, 17, 22.6), 17.16};

constexpr SwetestEclipse fixtures[] = {munich_1999,      nashville_2017, dallas_2024,
                                       albuquerque_2023, sunset_2026,    munich_2022};

// The one record of the fixture's lunation at its site.
EclipseRecord record_of(const SwetestEclipse& e, EphemerisModel model) {
    const std::vector<EclipseRecord> records =
        process_lunation(e.lunation, LunationQuery{site_geometry(e.site), model, 0.0, false});
    EXPECT_EQ(records.size(), 1u) << e.name;
    return records.empty() ? EclipseRecord{} : records.front();
}

// Seconds from swetest's clock time to the instant jd_ut.
double seconds_after(double jd_ut, const SwetestEclipse& e, double swetest_s) {
    return (jd_ut - e.day_jd) * seconds_per_day - swetest_s;
}

// The traditional model's own error, as tools/accuracy measures it against
// swetest over 1900-2100 at seven sites (README, Accuracy): times of
// maximum 0.6 min off in the median and 1.7 min at most (0.8 min of it the
// Sun's aberration, which this model leaves out), C2 and C3 1.5 min at most.
// So every time may be 1.5 min off here; less than any central phase of
// these eclipses lasts, so a swapped or missing C2/C3 still fails.
constexpr double traditional_time_allowance_s = 90.0;
// The phase: 0.003 in the median, more only at the edge of a central path.
constexpr double traditional_magnitude_allowance = 0.003;
// The duration of a central phase depends on the site's distance from the
// central line, and this model puts the Moon up to 16" off across the path
// (Dallas: 8.0" from the Sun's centre at greatest eclipse, against 24.0"
// in the modern model), which is half a minute of totality there (measured:
// +10.9 s Munich, +24.7 s Nashville, +28.7 s Dallas, -3.4 s Albuquerque).
constexpr double traditional_duration_allowance_s = 35.0;

TEST(SwetestFixture, TraditionalModelWithinItsOwnError) {
    for (const SwetestEclipse& e : fixtures) {
        SCOPED_TRACE(e.name);
        const EclipseRecord r = record_of(e, EphemerisModel::traditional);
        EXPECT_EQ(r.type, e.type);
        EXPECT_NEAR(r.maximum.magnitude, e.magnitude, traditional_magnitude_allowance);
        EXPECT_NEAR(seconds_after(r.maximum.jd_ut, e, e.max_s), 0.0, traditional_time_allowance_s);
        EXPECT_EQ(r.begin_kind, LimitKind::contact);
        EXPECT_NEAR(seconds_after(r.begin.jd_ut, e, e.c1_s), 0.0, traditional_time_allowance_s);
        if (e.c4_s) {
            EXPECT_EQ(r.end_kind, LimitKind::contact);
            EXPECT_NEAR(seconds_after(r.end.jd_ut, e, *e.c4_s), 0.0, traditional_time_allowance_s);
        }
        EXPECT_EQ(r.central, e.type != EclipseType::partial);
        if (!r.central || !e.c2_s) continue;
        EXPECT_EQ(r.c2_kind, LimitKind::contact);
        EXPECT_NEAR(seconds_after(r.c2.jd_ut, e, *e.c2_s), 0.0, traditional_time_allowance_s);
        if (!e.c3_s) continue;
        EXPECT_EQ(r.c3_kind, LimitKind::contact);
        EXPECT_NEAR(seconds_after(r.c3.jd_ut, e, *e.c3_s), 0.0, traditional_time_allowance_s);
        EXPECT_NEAR(r.central_duration_s, e.duration_s, traditional_duration_allowance_s);
    }
}

// Where the Sun sets during totality, C3 and the end are cut at sunset:
// before the geometric C3 (swetest's C2 plus its duration), with the Sun at
// the horizon, and the duration is that of the totality seen.
TEST(SwetestFixture, TotalityCutBySunsetEndsAtSunsetInBothModels) {
    const SwetestEclipse& e = sunset_2026;
    const double geometric_c3_s = *e.c2_s + e.duration_s;
    for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        SCOPED_TRACE(model == EphemerisModel::modern ? "modern" : "traditional");
        const EclipseRecord r = record_of(e, model);
        ASSERT_TRUE(r.central);
        EXPECT_EQ(r.type, EclipseType::total);
        EXPECT_EQ(r.c2_kind, LimitKind::contact);
        EXPECT_EQ(r.c3_kind, LimitKind::sunset);
        EXPECT_EQ(r.end_kind, LimitKind::sunset);
        EXPECT_DOUBLE_EQ(r.c3.jd_ut, r.end.jd_ut);
        EXPECT_LT(seconds_after(r.c3.jd_ut, e, geometric_c3_s), 0.0);
        EXPECT_NEAR(r.c3.sun_altitude_deg, 0.0, 0.1);
        EXPECT_LT(r.central_duration_s, e.duration_s);
    }
}

TEST(SwetestFixture, PartialEclipseHasNoCentralPhase) {
    for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        const EclipseRecord r = record_of(munich_2022, model);
        EXPECT_EQ(r.type, EclipseType::partial);
        EXPECT_FALSE(r.central);
    }
}

// The modern model, with a Delta T within a second of swetest's for these
// years: greatest eclipse within 10 s and the magnitude within 0.001. In
// these total and annular phases both magnitudes are the ratio of the
// diameters: the program's with the Moon of the central phase, k = 0.272281
// Earth radii, swetest's with 1737.4 km (0.272399 of the equatorial radius
// 6378.137 km), so swetest's is scaled by their ratio (0.0005 at 1.03).
constexpr double modern_time_allowance_s = 10.0;
constexpr double modern_magnitude_allowance = 0.001;
constexpr double central_moon_radius_earth_radii = 0.272281;
constexpr double swetest_moon_radius_earth_radii = 1737.4 / 6378.137;
// C2 and C3 use the Moon's radius of published durations of totality,
// k = 0.272281 Earth radii; swetest's durations agree with it within 2 s
// (measured: -0.1 s Munich, -0.3 s Nashville, 0.0 s Dallas, +1.8 s
// Albuquerque). The outer contacts' k = 0.272476 makes the Moon 0.7" larger,
// which lengthens these totalities by 4.0 s (Munich), 5.6 s (Nashville) and
// 4.0 s (Dallas): a C2/C3 computed with that radius fails here.
constexpr double modern_duration_allowance_s = 2.5;

TEST(SwetestFixture, ModernModelMaximaMagnitudesAndDurations) {
    for (const SwetestEclipse& e : {munich_1999, nashville_2017, dallas_2024, albuquerque_2023}) {
        SCOPED_TRACE(e.name);
        const EclipseRecord r = record_of(e, EphemerisModel::modern);
        EXPECT_EQ(r.type, e.type);
        EXPECT_NEAR(seconds_after(r.maximum.jd_ut, e, e.max_s), 0.0, modern_time_allowance_s);
        EXPECT_NEAR(r.maximum.magnitude,
                    e.magnitude * central_moon_radius_earth_radii / swetest_moon_radius_earth_radii,
                    modern_magnitude_allowance);
        ASSERT_TRUE(r.central);
        EXPECT_EQ(r.c2_kind, LimitKind::contact);
        EXPECT_EQ(r.c3_kind, LimitKind::contact);
        EXPECT_NEAR(seconds_after(r.c2.jd_ut, e, *e.c2_s), 0.0, modern_time_allowance_s);
        EXPECT_NEAR(seconds_after(r.c3.jd_ut, e, *e.c3_s), 0.0, modern_time_allowance_s);
        EXPECT_NEAR(r.central_duration_s, e.duration_s, modern_duration_allowance_s);
    }
}

}  // namespace

namespace {

// The short totality of 2041 April 30 is total, and its middle,
// (C2 + C3) / 2, falls within a second of the DE431 one at the same Delta T
// as swetest's (72.2 s against the program's, whose difference moves every
// time alike and is taken out here). The duration is shorter by the ratio
// of the lunar radii: swetest's Moon of 1737.4 km is 0.2 km larger.
TEST(SwetestFixture, TheTotalityOf2041AprilAtTheEquatorIsTotalWithItsMiddleInPlace) {
    const SwetestEclipse& e = uganda_2041;
    const EclipseRecord r = record_of(e, EphemerisModel::modern);
    EXPECT_EQ(r.type, EclipseType::total);
    ASSERT_TRUE(r.central);
    const double shift_s = seconds_after(r.maximum.jd_ut, e, e.max_s);
    const double middle_s =
        0.5 * (seconds_after(r.c2.jd_ut, e, *e.c2_s) + seconds_after(r.c3.jd_ut, e, *e.c3_s));
    EXPECT_NEAR(middle_s - shift_s, 0.0, 1.0);
    EXPECT_NEAR(r.central_duration_s, e.duration_s, 3.0);
}

}  // namespace
