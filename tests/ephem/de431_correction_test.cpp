// The correction of the modern model's theories to DE431: the corrected
// Moon against the DE431 places of tests/data/elp_mpp02_de431.tsv (66
// instants of -1000..4000 that the fit did not take), the turn that takes
// the offsets out, and the splines' reach.
#include "ephem/de431_correction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephem/elp_mpp02.h"
#include "fixture_table.h"

namespace {

constexpr double deg = 0.017453292519943295;
constexpr double arcsec_per_deg = 3600.0;

struct Spherical {
    double longitude_deg, latitude_deg, r;
};

Spherical spherical(const double (&v)[3]) {
    const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return Spherical{std::atan2(v[1], v[0]) / deg, std::asin(v[2] / r) / deg, r};
}

double longitude_difference_arcsec(double a_deg, double b_deg) {
    return std::remainder(a_deg - b_deg, 360.0) * arcsec_per_deg;
}

// The largest differences allowed per era, J2000 ecliptic: longitude of
// great circle and latitude in arcseconds, distance in km; about 1.4 times
// the largest met at the fixture's instants (measured, corrected / the
// theory alone):
//   -1000..599   0.24" / 1.27"   0.11" / 0.39"   0.13 / 0.44 km
//    600-1799    0.050" / 0.69"  0.017" / 0.10"  0.028 / 0.17 km
//   1800-2399    0.014" / 0.051" 0.020" / 0.031" 0.038 / 0.038 km
//   2400-4000    0.053" / 3.2"   0.051" / 0.13"  0.13 / 0.59 km
// The distance is recorded to 1 m, the angles to 1e-7 deg (0.0004").
struct Era {
    double from_year, to_year;
    double longitude_arcsec, latitude_arcsec, distance_km;
};
constexpr Era eras[] = {
    {-1001.0, 600.0, 0.34, 0.15, 0.18},
    {600.0, 1800.0, 0.07, 0.025, 0.04},
    {1800.0, 2400.0, 0.02, 0.028, 0.05},
    {2400.0, 4001.0, 0.075, 0.072, 0.18},
};

TEST(De431Correction, CorrectedMoonMeetsDe431AtInstantsOutsideTheFit) {
    const std::vector<FixtureRow> rows = fixture_table(UMBRANT_TEST_DATA "/elp_mpp02_de431.tsv");
    ASSERT_EQ(rows.size(), 66u);
    for (const FixtureRow& row : rows) {
        const double t = (fixture_number(row, "jd_tt") - 2451545.0) / 36525.0;
        const double year = 2000.0 + 100.0 * t;
        const Era* era = nullptr;
        for (const Era& e : eras) {
            if (year >= e.from_year && year < e.to_year) era = &e;
        }
        ASSERT_NE(era, nullptr) << year;
        SCOPED_TRACE(testing::Message() << "year " << year);
        const ElpMpp02Rectangular m = elp_mpp02_j2000_ecliptic(t);
        double v[3] = {m.x_km, m.y_km, m.z_km};
        const De431Offsets o = de431_offsets(t);
        remove_offsets(v, o.moon_longitude_arcsec, o.moon_latitude_arcsec, o.moon_distance_km);
        const Spherical s = spherical(v);
        const double latitude = fixture_number(row, "lat_j2000_deg");
        EXPECT_LT(std::fabs(longitude_difference_arcsec(s.longitude_deg,
                                                        fixture_number(row, "lon_j2000_deg")) *
                            std::cos(latitude * deg)),
                  era->longitude_arcsec);
        EXPECT_LT(std::fabs(s.latitude_deg - latitude) * arcsec_per_deg, era->latitude_arcsec);
        EXPECT_LT(std::fabs(s.r - fixture_number(row, "dist_km")), era->distance_km);
    }
}

// The turn moves a vector by minus the offsets: along the parallel (of great
// circle), towards the pole and along itself, to first order, at any
// latitude the Moon and the Sun take and beyond.
TEST(De431Correction, RemoveOffsetsMovesByMinusTheOffsets) {
    struct Case {
        double longitude_deg, latitude_deg, r;
        double d_longitude_arcsec, d_latitude_arcsec, d_r;
    };
    constexpr Case cases[] = {
        {0.0, 0.0, 384400.0, 1.0, 0.0, 0.0},
        {123.4, 5.2, 370000.0, -3.2, 0.4, 0.6},
        {250.0, -5.3, 405000.0, 0.8, -1.1, -0.3},
        {301.0, 60.0, 1.0, 2.0, 2.0, 1e-9},
        {359.9, -1e-5, 0.9833, -0.5, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.longitude_deg << " " << c.latitude_deg);
        const double cl = std::cos(c.latitude_deg * deg);
        double v[3] = {c.r * cl * std::cos(c.longitude_deg * deg),
                       c.r * cl * std::sin(c.longitude_deg * deg),
                       c.r * std::sin(c.latitude_deg * deg)};
        remove_offsets(v, c.d_longitude_arcsec, c.d_latitude_arcsec, c.d_r);
        const Spherical s = spherical(v);
        // The second-order remainder: the square of a few arcseconds (1e-5
        // rad) times tan(latitude), 3.4e-5" for 2" at 60 deg, and the
        // distance's change over the distance times the turn.
        constexpr double second_order_arcsec = 5e-5;
        EXPECT_NEAR(longitude_difference_arcsec(s.longitude_deg, c.longitude_deg) * cl,
                    -c.d_longitude_arcsec, second_order_arcsec);
        EXPECT_NEAR((s.latitude_deg - c.latitude_deg) * arcsec_per_deg, -c.d_latitude_arcsec,
                    second_order_arcsec);
        EXPECT_NEAR(s.r - c.r, -c.d_r, 1e-9 * c.r);
    }
}

// Beyond the knots' reach (before -33 and after +23 centuries) the splines
// give nothing; inside it the offsets are those the fit found: a Moon behind
// DE431 by arcseconds at 4000, within 0.06" at the present.
TEST(De431Correction, OffsetsInsideAndBeyondTheirReach) {
    for (const double t : {-40.0, -33.0, 23.0, 1e6, -1e6}) {
        const De431Offsets o = de431_offsets(t);
        EXPECT_EQ(o.moon_longitude_arcsec, 0.0) << t;
        EXPECT_EQ(o.moon_latitude_arcsec, 0.0) << t;
        EXPECT_EQ(o.moon_distance_km, 0.0) << t;
        EXPECT_EQ(o.sun_longitude_arcsec, 0.0) << t;
    }
    const De431Offsets now = de431_offsets(0.25);
    EXPECT_LT(std::fabs(now.moon_longitude_arcsec), 0.06);
    EXPECT_LT(std::fabs(now.sun_longitude_arcsec), 0.06);
    const De431Offsets far = de431_offsets(20.0);
    EXPECT_LT(far.moon_longitude_arcsec, -1.0);
}

}  // namespace
