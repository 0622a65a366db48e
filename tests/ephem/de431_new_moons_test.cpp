// The modern model's corrected Moon and Sun against the JPL DE431 files at
// every mean new moon of -1000..4000 (61,800 instants, none of them the
// fitted ones): tools/de431_fit/measure_places.cpp, built as
// measure_de431_places, run with "corrected", its differences read here.
// Needs the Swiss Ephemeris library's DE431 files (Debian swe-basic-data and
// swe-standard-data); skipped without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* ephemeris_dir = "/usr/share/libswe/ephe";

struct Sums {
    int n = 0;
    double moon_lon2 = 0, moon_lat2 = 0, moon_r2 = 0, sun_lon2 = 0;
    double moon_lon_max = 0, sun_lon_max = 0;
};

// Root mean square limits per era (about 1.3 times the measured, in
// brackets; the theories alone gave 0.40", 0.07", 0.08 km and 0.21" in
// 600-1799 and 2.06", 0.09", 0.31 km and 0.39" in 3400-4000), and the
// largest longitude differences: the Moon's longitude, latitude
// (arcseconds), distance (km), the Sun's longitude; then the largest of the
// Moon's and of the Sun's longitude.
struct Era {
    double from_year, to_year;
    double moon_lon, moon_lat, moon_r, sun_lon, moon_lon_max, sun_lon_max;
};
constexpr Era eras[] = {
    // [0.285 0.086 0.081 0.048; 0.823 0.159]
    {-1001, -500, 0.37, 0.12, 0.11, 0.063, 1.07, 0.21},
    // [0.143 0.050 0.042 0.023; 0.598 0.117]
    {-500, 600, 0.19, 0.065, 0.055, 0.03, 0.78, 0.16},
    // [0.033 0.017 0.016 0.006; 0.161 0.034]
    {600, 1800, 0.045, 0.023, 0.021, 0.008, 0.21, 0.045},
    // [0.009 0.007 0.012 0.002; 0.048 0.010]
    {1800, 2400, 0.012, 0.01, 0.016, 0.003, 0.063, 0.013},
    // [0.028 0.017 0.021 0.006; 0.126 0.031]
    {2400, 3400, 0.037, 0.023, 0.028, 0.008, 0.17, 0.041},
    // [0.075 0.040 0.037 0.014; 0.347 0.054]
    {3400, 4004, 0.1, 0.052, 0.05, 0.019, 0.46, 0.071},
};

TEST(De431NewMoons, CorrectedPlacesWithinTheirEraLimits) {
    for (const char* file : {"semo_18.se1", "semom48.se1", "semo_36.se1", "sepl_18.se1"}) {
        if (!std::filesystem::exists(std::filesystem::path(ephemeris_dir) / file)) {
            GTEST_SKIP() << "no DE431 file " << file << " in " << ephemeris_dir;
        }
    }
    const std::string command =
        std::string(UMBRANT_MEASURE_DE431) + " " + ephemeris_dir + " 0 corrected";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<Sums> sums(std::size(eras));
    char line[512];
    bool header = true;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        double jd, year, moon_lon, moon_lat, moon_r, sun_lon;
        fields >> jd >> year >> moon_lon >> moon_lat >> moon_r >> sun_lon;
        ASSERT_TRUE(fields) << line;
        for (std::size_t i = 0; i < std::size(eras); ++i) {
            if (year < eras[i].from_year || year >= eras[i].to_year) continue;
            Sums& s = sums[i];
            ++s.n;
            s.moon_lon2 += moon_lon * moon_lon;
            s.moon_lat2 += moon_lat * moon_lat;
            s.moon_r2 += moon_r * moon_r;
            s.sun_lon2 += sun_lon * sun_lon;
            s.moon_lon_max = std::max(s.moon_lon_max, std::fabs(moon_lon));
            s.sun_lon_max = std::max(s.sun_lon_max, std::fabs(sun_lon));
        }
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    for (std::size_t i = 0; i < std::size(eras); ++i) {
        const Era& e = eras[i];
        const Sums& s = sums[i];
        SCOPED_TRACE(testing::Message() << e.from_year << ".." << e.to_year);
        ASSERT_GT(s.n, 6000);
        EXPECT_LT(std::sqrt(s.moon_lon2 / s.n), e.moon_lon);
        EXPECT_LT(std::sqrt(s.moon_lat2 / s.n), e.moon_lat);
        EXPECT_LT(std::sqrt(s.moon_r2 / s.n), e.moon_r);
        EXPECT_LT(std::sqrt(s.sun_lon2 / s.n), e.sun_lon);
        EXPECT_LT(s.moon_lon_max, e.moon_lon_max);
        EXPECT_LT(s.sun_lon_max, e.sun_lon_max);
    }
}

}  // namespace
