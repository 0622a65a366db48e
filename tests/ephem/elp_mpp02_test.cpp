// ELP/MPP02 against the JPL DE431 places of tests/data/elp_mpp02_de431.tsv
// (recorded by tools/record_elp_mpp02_fixture.sh) and against the package
// the tables come from.
#include "ephem/elp_mpp02.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ephem/numeric.h"
#include "ephemeris_test_support.h"
#include "time/j2000.h"

namespace {

constexpr double arcsec = 1.0 / arcsec_per_degree;  // degrees

struct De431Row {
    double jd_tt;
    double lon_date_deg, lat_date_deg, dist_km;
    double lon_j2000_deg, lat_j2000_deg;
};

std::vector<De431Row> read_fixture() {
    std::ifstream in(std::string(UMBRANT_TEST_DATA) + "/elp_mpp02_de431.tsv");
    std::vector<De431Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("jd_tt", 0) == 0) continue;
        std::istringstream fields(line);
        De431Row r{};
        fields >> r.jd_tt >> r.lon_date_deg >> r.lat_date_deg >> r.dist_km >> r.lon_j2000_deg >>
            r.lat_j2000_deg;
        if (fields) rows.push_back(r);
    }
    return rows;
}

double year_of(double jd) { return julian_epoch_year(jd); }

// The largest differences allowed per era: the measured differences of the
// 6,698-term series (elp_mpp02.h, Note 3) with a margin of about 10 %.
// Longitude in arcseconds of great circle (the longitude difference times
// the cosine of the latitude), latitude in arcseconds, distance in km.
struct EraTolerance {
    const char* name;
    double from_year, to_year;  // [from, to)
    double lon_arcsec, lat_arcsec, dist_km;  // mean ecliptic and equinox of date
    double lon_j2000_arcsec, lat_j2000_arcsec;  // mean ecliptic and equinox of J2000
};
constexpr EraTolerance eras[] = {
    {"Before500BC", -1000.0, -500.0, 6.3, 1.05, 0.49, 1.40, 0.43},
    {"Antiquity", -500.0, 500.0, 3.65, 0.24, 0.13, 0.99, 0.31},
    {"MiddleAges", 500.0, 1800.0, 1.0, 0.11, 0.19, 0.76, 0.115},
    {"Modern", 1800.0, 2400.0, 0.085, 0.034, 0.033, 0.057, 0.035},
    {"Future", 2400.0, 3500.0, 0.61, 0.06, 0.32, 1.18, 0.061},
    {"FarFuture", 3500.0, 4001.0, 1.15, 0.425, 0.65, 3.53, 0.141},
};

class ElpMpp02AgainstDe431 : public ::testing::TestWithParam<EraTolerance> {};

TEST_P(ElpMpp02AgainstDe431, OfDateWithinTheMeasuredDifferences) {
    const EraTolerance& era = GetParam();
    const std::vector<De431Row> rows = read_fixture();
    ASSERT_EQ(rows.size(), 66u) << "tests/data/elp_mpp02_de431.tsv unread or cut short";
    double worst_lon = 0.0, worst_lat = 0.0, worst_dist = 0.0;
    int in_era = 0;
    for (const De431Row& r : rows) {
        const double year = year_of(r.jd_tt);
        if (year < era.from_year || year >= era.to_year) continue;
        ++in_era;
        const ElpMpp02Place p = elp_mpp02_of_date(centuries_since_j2000(r.jd_tt));
        SCOPED_TRACE("JD " + std::to_string(r.jd_tt));
        const double dlon = angle_between(p.longitude_deg, r.lon_date_deg) *
                            std::cos(r.lat_date_deg * deg_to_rad) / arcsec;
        const double dlat = (p.latitude_deg - r.lat_date_deg) / arcsec;
        const double ddist = p.distance_km - r.dist_km;
        EXPECT_LE(std::fabs(dlon), era.lon_arcsec);
        EXPECT_LE(std::fabs(dlat), era.lat_arcsec);
        EXPECT_LE(std::fabs(ddist), era.dist_km);
        EXPECT_GE(p.longitude_deg, 0.0);
        EXPECT_LT(p.longitude_deg, 360.0);
        worst_lon = std::max(worst_lon, std::fabs(dlon));
        worst_lat = std::max(worst_lat, std::fabs(dlat));
        worst_dist = std::max(worst_dist, std::fabs(ddist));
    }
    EXPECT_GT(in_era, 0) << "no fixture row in the era";
    std::printf("%s: largest differences %.3f\" %.3f\" %.3f km\n", era.name, worst_lon, worst_lat,
                worst_dist);
}

TEST_P(ElpMpp02AgainstDe431, J2000EclipticWithinTheMeasuredDifferences) {
    const EraTolerance& era = GetParam();
    double worst_lon = 0.0, worst_lat = 0.0;
    for (const De431Row& r : read_fixture()) {
        const double year = year_of(r.jd_tt);
        if (year < era.from_year || year >= era.to_year) continue;
        const ElpMpp02Rectangular x = elp_mpp02_j2000_ecliptic(centuries_since_j2000(r.jd_tt));
        SCOPED_TRACE("JD " + std::to_string(r.jd_tt));
        const double lon_deg = std::atan2(x.y_km, x.x_km) * rad_to_deg;
        const double lat_deg = std::atan2(x.z_km, std::hypot(x.x_km, x.y_km)) * rad_to_deg;
        const double dlon = angle_between(lon_deg, r.lon_j2000_deg) *
                            std::cos(r.lat_j2000_deg * deg_to_rad) / arcsec;
        const double dlat = (lat_deg - r.lat_j2000_deg) / arcsec;
        EXPECT_LE(std::fabs(dlon), era.lon_j2000_arcsec);
        EXPECT_LE(std::fabs(dlat), era.lat_j2000_arcsec);
        // The rotation keeps the distance of the series.
        EXPECT_NEAR(std::sqrt(x.x_km * x.x_km + x.y_km * x.y_km + x.z_km * x.z_km), r.dist_km,
                    era.dist_km);
        worst_lon = std::max(worst_lon, std::fabs(dlon));
        worst_lat = std::max(worst_lat, std::fabs(dlat));
    }
    std::printf("%s J2000: largest differences %.3f\" %.3f\"\n", era.name, worst_lon, worst_lat);
}

INSTANTIATE_TEST_SUITE_P(Eras, ElpMpp02AgainstDe431, ::testing::ValuesIn(eras),
                         [](const auto& info) { return std::string(info.param.name); });

// The same series as evaluated by the package they come from: astronomia
// 4.2.0's elp.Moon given data.elpMppDeFull truncated as the tables are
// (tools/elp_mpp02/elp_series.mjs, committed), position() (longitude and
// latitude converted to degrees, range in km) and positionXYZ() (km),
// printed to 17 digits by node. They pin the reading of the data: W1, the
// precession added for the equinox of date, the units, the powers of T and
// every term the tables hold (the smallest of them moves the place by
// about 2e-4" at 4000).
struct PackageCase {
    const char* name;
    double jd_tt;
    double lon_deg, lat_deg, dist_km;
    double x_km, y_km, z_km;
};
constexpr PackageCase package_cases[] = {
    {"YearMinus1000", 1355807.5, 152.01858095345671, -3.1457730811001761, 386071.90072259185,
     -374603.56964552664, -90839.719152151039, -21721.499965293118},
    {"Year1201", 2159967.25, 192.56780233453577, 4.7879276256520251, 406324.99792094959,
     -370763.27243143047, -162809.65656234935, 33579.986322904035},
    {"J2000", 2451545.0, 223.31893706190451, 5.1708685497059825, 402448.63027171005,
     -291608.31655498152, -274979.80223457038, 36271.174320413455},
    {"April2024", 2460409.26, 19.322878379093247, 0.34201094040766927, 359797.32367377146,
     340222.00847041066, 117040.68265339988, 2139.5511666235084},
    {"Year3000", 2816787.5, 313.77692353484827, 5.0832004009026699, 402280.53586054471,
     199010.70230173261, -347709.72909357538, 36363.638367064290},
    {"Year4000", 3182029.5, 44.632157174456353, 5.1112125414991914, 368918.58598370722,
     352213.03551487485, 104950.12638335435, 32130.541074396282},
};

// The two programs round differently in the last bits (the sines of
// JavaScript and glibc, the arcsecond factor, the order of the additions);
// the largest share is an ulp or two of the mean longitude W1, 170,000 rad at
// 4000 (3e-11 rad, 6e-6"). 2e-5" (and 4e-5 km at the Moon's distance) is
// well below the smallest term, 4e-4" (T^0) or 2e-4" (T^1 and T^2 at 4000).
constexpr double package_tolerance_deg = 2e-5 * arcsec;
constexpr double package_tolerance_km = 4e-5;

class ElpMpp02AsThePackage : public ::testing::TestWithParam<PackageCase> {};

TEST_P(ElpMpp02AsThePackage, GivesThePackagesPlace) {
    const PackageCase& c = GetParam();
    const double t = centuries_since_j2000(c.jd_tt);
    const ElpMpp02Place p = elp_mpp02_of_date(t);
    EXPECT_NEAR(angle_between(p.longitude_deg, c.lon_deg), 0.0, package_tolerance_deg);
    EXPECT_NEAR(p.latitude_deg, c.lat_deg, package_tolerance_deg);
    EXPECT_NEAR(p.distance_km, c.dist_km, package_tolerance_km);
    const ElpMpp02Rectangular x = elp_mpp02_j2000_ecliptic(t);
    EXPECT_NEAR(x.x_km, c.x_km, package_tolerance_km);
    EXPECT_NEAR(x.y_km, c.y_km, package_tolerance_km);
    EXPECT_NEAR(x.z_km, c.z_km, package_tolerance_km);
}

INSTANTIATE_TEST_SUITE_P(Epochs, ElpMpp02AsThePackage, ::testing::ValuesIn(package_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
