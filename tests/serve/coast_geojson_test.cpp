/*
 * Checks the two steps behind a coastline answer: coast_box turns four texts into a box or an
 * error, and coast_geojson writes the lines that touch a box as GeoJSON. Lines are selected whole
 * and not clipped, so the output may reach outside the box.
 */
#include "serve/coast_geojson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CoastBox, ReadsDecimalDegreesAndNamesTheBadOne) {
    std::string error;
    const std::optional<CoastBox> box = coast_box("-10.5", "35", "30", "60.25", error);
    ASSERT_TRUE(box) << error;
    // Exact comparison works because -10.5 and 60.25 have exact binary forms.
    EXPECT_EQ(box->west_deg, -10.5);
    EXPECT_EQ(box->east_deg, 30.0);
    EXPECT_EQ(box->south_deg, 35.0);
    EXPECT_EQ(box->north_deg, 60.25);

    struct Bad {
        const char *west, *south, *east, *north, *error;
    };
    // The texts come in the order west, south, east, north. A nan needs its own care, since it
    // compares false with both ends of a range; 1N shows that hemisphere letters are refused here.
    // Equal west and east count as an empty box.
    const Bad cases[] = {
        {"", "0", "1", "1", "umbrant serve: west must be decimal degrees from -180 to 180"},
        {"-180.5", "0", "1", "1", "umbrant serve: west must be decimal degrees from -180 to 180"},
        {"0", "-91", "1", "1", "umbrant serve: south must be decimal degrees from -90 to 90"},
        {"0", "0", "1e3", "1", "umbrant serve: east must be decimal degrees from -180 to 180"},
        {"0", "0", "1", "nan", "umbrant serve: north must be decimal degrees from -90 to 90"},
        {"0", "0", "1", "1N", "umbrant serve: north must be decimal degrees from -90 to 90"},
        {"5", "0", "5", "1", "umbrant serve: the box needs west below east and south below north"},
        {"0", "2", "5", "1", "umbrant serve: the box needs west below east and south below north"},
    };
    // The same error string serves every row, so each refusal has to replace the text of the one
    // before.
    for (const Bad& c : cases) {
        EXPECT_FALSE(coast_box(c.west, c.south, c.east, c.north, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CoastGeojson, KeepsWholeEveryLineWithAPointInTheBox) {
    const std::vector<MapLine> lines = {
        {{-20, 50}, {-5, 50}},        // enters the box: kept whole
        {{40, 10}, {41, 11}},         // outside
        {{0, 40}, {1, 41}, {2, 40}},  // inside
        {{30, 60}, {31, 61}},         // on the box's corner: kept
    };
    // The text is compared whole, which fixes longitude before latitude, five decimals, one
    // feature for all the lines kept, and the final newline.
    EXPECT_EQ(coast_geojson(lines, CoastBox{-10, 30, 35, 60}),
              "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
              "\"properties\":{\"source\":\"GSHHG 2.3.7 low resolution\"},"
              "\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":["
              "[[-20.00000,50.00000],[-5.00000,50.00000]],"
              "[[0.00000,40.00000],[1.00000,41.00000],[2.00000,40.00000]],"
              "[[30.00000,60.00000],[31.00000,61.00000]]]}}]}\n");
}

}  // namespace
