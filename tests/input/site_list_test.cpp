// The values of the many-sites options read strictly: grids, whose points
// must be the doubles of their decimal texts; shards, whose parts must tile
// the sites in order; and dates.
#include "input/site_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SiteList, GridPointsAreTheDoublesOfTheirDecimals) {
    const std::optional<GridSpec> grid = parse_grid("30.7:31.4:0.1,-10:10.5:0.25");
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->latitude.count, 8u) << "30.7 to 31.4 by 0.1, both ends";
    EXPECT_EQ(grid->longitude.count, 83u);
    EXPECT_EQ(grid_site_count(*grid), 8u * 83u);
    for (std::size_t i = 0; i < grid->latitude.count; ++i) {
        const std::string text = std::to_string(307 + static_cast<int>(i));
        EXPECT_EQ(grid_value(grid->latitude, i),
                  std::stod(text.substr(0, 2) + "." + text.substr(2)))
            << i;
    }
    EXPECT_EQ(grid_value(grid->longitude, 0), -10.0);
    EXPECT_EQ(grid_value(grid->longitude, 82), 10.5);
    // The end is included only where a whole number of steps reaches it.
    EXPECT_EQ(parse_grid("0:1:0.3,0:0:1")->latitude.count, 4u);
    EXPECT_EQ(parse_grid("-90:90:1,-180:179:1").has_value(), true);
}

TEST(SiteList, BadGridsAreRefused) {
    for (const char* text : {"", "0:1:1", "0:1:1,0:1", "1:0:1,0:1:1", "0:1:0,0:1:1",
                             "0:1:-1,0:1:1", "-91:0:1,0:1:1", "0:1:1,0:181:1", "0:1:1,0:1:1,",
                             "0:1:0.0000001,0:1:1", "0:1:1e0,0:1:1", "0: 1:1,0:1:1", "a:1:1,0:1:1",
                             "-90:90:0.0001,-180:180:0.0001"}) {
        EXPECT_FALSE(parse_grid(text).has_value()) << text;
    }
}

TEST(SiteList, ShardsTileTheSitesInOrder) {
    for (std::size_t sites : {0u, 1u, 6u, 15u, 64800u}) {
        for (std::size_t count : {1u, 2u, 7u, 16u}) {
            std::size_t next = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const SiteSpan span = shard_sites(sites, ShardSpec{i, count});
                EXPECT_EQ(span.first, next) << sites << " " << i << "/" << count;
                EXPECT_LE(span.end - span.first, sites / count + 1);
                next = span.end;
            }
            EXPECT_EQ(next, sites);
        }
    }
    ASSERT_TRUE(parse_shard("6/7").has_value());
    EXPECT_EQ(parse_shard("6/7")->index, 6u);
    for (const char* text : {"7/7", "0/0", "-1/2", "1", "1/", "/2", "+1/2", "1/2/3", "0/1000001"}) {
        EXPECT_FALSE(parse_shard(text).has_value()) << text;
    }
}

TEST(SiteList, DatesAreReadInIsoForm) {
    EXPECT_EQ(parse_date("2024-04-08"), "2024-04-08");
    EXPECT_EQ(parse_date("-584-5-28"), "-0584-05-28");
    EXPECT_EQ(parse_date("999-3-1"), "0999-03-01");
    // Julian before 1582 October 15: 1500 is a leap year there.
    EXPECT_EQ(parse_date("1500-02-29"), "1500-02-29");
    EXPECT_EQ(parse_date("1582-10-04"), "1582-10-04");
    EXPECT_EQ(parse_date("1582-10-15"), "1582-10-15");
    EXPECT_EQ(parse_date("0000-02-29"), "0000-02-29");
    for (const char* text : {"2024-13-01", "2024-00-10", "2024-04-32", "4001-01-01",
                             "-1001-01-01", "2024/04/08", "2024-04", "+2024-04-08",
                             "2024-004-08", " 2024-04-08",
                             // No such day: past the month's end, a Gregorian
                             // century, the reform's gap, year 0 with a sign.
                             "2024-02-31", "2023-02-29", "1900-02-29", "1582-10-10",
                             "1582-10-05", "1582-10-14", "-0000-01-25", "-0-1-25"}) {
        EXPECT_FALSE(parse_date(text).has_value()) << text;
    }
}

}  // namespace
