/*
 * Checks how api_request turns an endpoint and its query parameters into command-line arguments,
 * or into an error text. Accepted queries are compared with the exact argument list, and in places
 * with the model and content type reported beside it; refused ones are compared with the exact
 * message. The limits on years and grid points are tried from both sides: just over them in the
 * table of refusals, exactly on them in the last test.
 */
#include "serve/api_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Query = std::multimap<std::string, std::string>;
using Args = std::vector<std::string>;

TEST(ApiRequest, TurnsTheQueryIntoTheCommandLineOfTheSameQuestion) {
    // The underscore of min_phase becomes a hyphen in --min-phase, while the values pass through
    // as written. The whole list is compared, so an extra, missing or reordered argument fails.
    const ApiRequest site = api_request(
        ApiEndpoint::site, {{"date", "2024-04-08"}, {"lat", "32.78"}, {"lon", "-96.8"},
                            {"min_phase", "0.5"}, {"tz", "America/Chicago"}});
    ASSERT_TRUE(site.valid) << site.error;
    // std::multimap keeps the names in order; the endpoint's fixed options follow.
    EXPECT_EQ(site.args, (Args{"--date", "2024-04-08", "--lat", "32.78", "--lon", "-96.8",
                               "--min-phase", "0.5", "--tz", "America/Chicago", "--format",
                               "json", "-o", "-", "-q", "--jobs", "1"}));
    // The query names no model, so this is the default, reported although no --model stands among
    // the arguments.
    EXPECT_EQ(site.model, "modern");
    EXPECT_STREQ(site.content_type, "application/json");

    // format=svg: the same question drawn, its parameter not passed on.
    const ApiRequest svg = api_request(
        ApiEndpoint::site, {{"from", "1900"}, {"to", "2100"}, {"lat", "32.78N"}, {"lon", "96.8W"},
                            {"format", "svg"}, {"tz", "America/Chicago"}});
    ASSERT_TRUE(svg.valid) << svg.error;
    // By name, format would sort before from, yet the list starts with --from: the parameter is
    // taken out and sets the value of the fixed --format instead.
    EXPECT_EQ(svg.args, (Args{"--from", "1900", "--lat", "32.78N", "--lon", "96.8W", "--to",
                              "2100", "--tz", "America/Chicago", "--format", "svg", "-o", "-",
                              "-q", "--jobs", "1"}));
    EXPECT_STREQ(svg.content_type, "image/svg+xml");
    const ApiRequest json = api_request(
        ApiEndpoint::site, {{"date", "2024-04-08"}, {"lat", "1"}, {"lon", "0"}, {"format", "json"}});
    ASSERT_TRUE(json.valid) << json.error;
    // Three parameters fill args[0] to args[5], so the fixed --format belongs at 6. Were
    // format=json passed on as well, it would sort in after --date and push --lon to this place.
    EXPECT_EQ(json.args[6], "--format");
    EXPECT_EQ(json.args[7], "json");

    const ApiRequest map = api_request(
        ApiEndpoint::map, {{"grid", "25:45:5,-110:-70:5"}, {"date", "2024-04-08"},
                           {"model", "traditional"}});
    ASSERT_TRUE(map.valid) << map.error;
    // The grid was given before the date but comes out after it. The query has no format, so the
    // endpoint supplies --format map, whose content type is SVG.
    EXPECT_EQ(map.args, (Args{"--date", "2024-04-08", "--grid", "25:45:5,-110:-70:5", "--model",
                              "traditional", "--format", "map", "-o", "-", "-q", "--jobs", "1"}));
    EXPECT_EQ(map.model, "traditional");
    EXPECT_STREQ(map.content_type, "image/svg+xml");
}

struct Refused {
    const char* name;
    ApiEndpoint endpoint;
    Query query;
    const char* error;
};

TEST(ApiRequest, RefusesWithTheCommandLinesMessageOrTheLimit) {
    // Years count both ends: 1500 to 2000 is 2000 - 1500 + 1 = 501. The fine grid has 20 / 0.2 + 1
    // = 101 latitudes and 40 / 0.2 + 1 = 201 longitudes, 20301 points against 20000.
    const Refused cases[] = {
        {"latitude out of range", ApiEndpoint::site, {{"lat", "95"}, {"lon", "0"}, {"from", "2000"}},
         "umbrant: invalid --lat '95': expected degrees north from -90 to 90, as 48.14, 48.14N, "
         "33.9S, 48:08:24N or 48\u00b008\u2032" "24\u2033N"},
        {"a parameter the endpoint does not take", ApiEndpoint::site,
         {{"lat", "1"}, {"lon", "0"}, {"from", "2000"}, {"output", "/etc/passwd"}},
         "unknown parameter 'output'"},
        {"the grid of the site's endpoint", ApiEndpoint::site,
         {{"grid", "0:1:1,0:1:1"}, {"date", "2024-04-08"}}, "unknown parameter 'grid'"},
        {"501 years", ApiEndpoint::site, {{"lat", "1"}, {"lon", "0"}, {"from", "1500"}, {"to", "2000"}},
         "umbrant serve: at most 500 years per request"},
        {"501 years as SVG", ApiEndpoint::site,
         {{"lat", "1"}, {"lon", "0"}, {"from", "1500"}, {"to", "2000"}, {"format", "svg"}},
         "umbrant serve: at most 500 years per request"},
        {"a format the site's endpoint does not answer in", ApiEndpoint::site,
         {{"lat", "1"}, {"lon", "0"}, {"from", "2000"}, {"format", "csv"}},
         "umbrant serve: invalid format 'csv': expected json or svg"},
        {"the format of an endpoint with one", ApiEndpoint::path,
         {{"date", "2024-04-08"}, {"format", "kml"}}, "unknown parameter 'format'"},
        {"the format given twice", ApiEndpoint::site,
         {{"lat", "1"}, {"lon", "0"}, {"from", "2000"}, {"format", "svg"}, {"format", "json"}},
         "parameter 'format' given more than once"},
        {"a grid of 101 x 201 points", ApiEndpoint::map,
         {{"grid", "25:45:0.2,-110:-70:0.2"}, {"date", "2024-04-08"}},
         "umbrant serve: at most 20000 grid points per request"},
        {"a count over 201 years", ApiEndpoint::map,
         {{"grid", "0:1:1,0:1:1"}, {"from", "1000"}, {"to", "1500"}},
         "umbrant serve: at most 500 years per request"},
    };
    for (const Refused& c : cases) {
        const ApiRequest request = api_request(c.endpoint, c.query);
        EXPECT_FALSE(request.valid) << c.name;
        EXPECT_EQ(request.error, c.error) << c.name;
    }
}

TEST(ApiRequest, TakesTheLimitsThemselves) {
    const ApiRequest years = api_request(
        ApiEndpoint::site, {{"lat", "1"}, {"lon", "0"}, {"from", "1501"}, {"to", "2000"}});
    EXPECT_TRUE(years.valid) << years.error;
    // 100 x 200 points.
    const ApiRequest grid = api_request(
        ApiEndpoint::map, {{"grid", "25:44.8:0.2,-110:-70.2:0.2"}, {"date", "2024-04-08"}});
    // 25 to 44.8 is 99 steps of 0.2 and -110 to -70.2 is 199, so 100 x 200 = 20000. As 0.2 is not
    // exact in binary, careless rounding of the steps could miscount here.
    EXPECT_TRUE(grid.valid) << grid.error;
}

}  // namespace
