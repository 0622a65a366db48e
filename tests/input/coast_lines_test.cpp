// GSHHG's coastlines read for a map's box: Florida's shore where the
// low-resolution file and libnetcdf are installed, nothing from a file
// that is not there.
#include "input/coast_lines.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(CoastLines, AMissingFileGivesNoLine) {
    EXPECT_TRUE(read_coast_lines("/nonexistent/binned_GSHHS_l.nc", -90, -70, 20, 35).empty());
}

TEST(CoastLines, FloridasShoreLiesInTheBinsOfItsBox) {
    if (!std::ifstream(gshhg_low_path).good()) {
        GTEST_SKIP() << "GSHHG is not installed (Debian package gmt-gshhg-low; "
                        "scripts/ensure-tools.sh installs it)";
    }
    const std::vector<MapLine> lines = read_coast_lines(gshhg_low_path, -88, -78, 24, 32);
    if (lines.empty()) GTEST_SKIP() << "libnetcdf could not be loaded (Debian libnetcdf19)";
    std::size_t points = 0;
    bool near_miami = false;
    for (const MapLine& line : lines) {
        for (const MapPoint& p : line) {
            ++points;
            // The bins of 10 degrees that touch the box: 90 W to 70 W, 20 N to 40 N.
            EXPECT_GE(p.longitude_deg, -90.0);
            EXPECT_LE(p.longitude_deg, -70.0);
            EXPECT_GE(p.latitude_deg, 20.0);
            EXPECT_LE(p.latitude_deg, 40.0);
            // Miami Beach, 25.79 N 80.13 W.
            if (std::abs(p.latitude_deg - 25.79) < 0.1 && std::abs(p.longitude_deg + 80.13) < 0.1) {
                near_miami = true;
            }
        }
    }
    EXPECT_GT(points, 500u);
    EXPECT_TRUE(near_miami) << "a point of the shore within 0.1 degrees of Miami Beach";
}

}  // namespace
