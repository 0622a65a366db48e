// The rows of many sites: a site's name is one CSV field whatever it holds
// (quotes doubled, commas and line breaks quoted), and one JSON string.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "output/site_rows.h"
#include "rfc4180_reader.h"

namespace {

// Fields not set here stay zero from the `{}`. A Julian date turns at noon, so the .94328 of the
// maximum is 0.44328 day after 0h UT, about 10:38.
EclipseRecord total_1999() {
    EclipseRecord r{};
    r.lunation = 1232;
    r.type = EclipseType::total;
    r.obscuration = 1.0;
    r.maximum.jd_ut = 2451401.94328;
    r.maximum.magnitude = 1.0281;
    r.begin.jd_ut = 2451401.88640;
    r.end.jd_ut = 2451402.00102;
    return r;
}

TEST(SiteRows, ANameIsOneFieldWhateverItHolds) {
    const char* const names[] = {
        "Munich",
        "Le \"Bec\" d'Allier",
        "\"quoted\"",
        "Sankt Gallen, Kloster",
        "two\nlines",
        "a \"b\", c",
    };
    RunDescription run{};
    // The longitude's sign here is opposite to the label's; the row must show the label's 11.58.
    run.settings = {1999, 1999, {48.14, -11.58}, 0.0};
    run.model = EphemerisModel::traditional;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const SiteLabel site{name, 48.14, 11.58, 0.0};
        std::string csv;
        append_site_rows_header(csv, SiteRowFormat::csv, run);
        append_site_rows(csv, SiteRowFormat::csv, run, site, {total_1999()});
        const auto table = option_program::read_rfc4180(csv);
        ASSERT_TRUE(table.has_value()) << csv;
        // Header and one record: the line break in "two\nlines" must not start a third.
        ASSERT_EQ(table->size(), 2u);
        // An unquoted comma would give the row one field more than the header and shift the
        // coordinates.
        ASSERT_EQ((*table)[1].size(), (*table)[0].size());
        EXPECT_EQ((*table)[1][0], name);
        EXPECT_EQ((*table)[1][1], "48.14");
        EXPECT_EQ((*table)[1][2], "11.58");

        // No header goes in here, since parse() throws on anything beyond one JSON value.
        std::string lines;
        append_site_rows(lines, SiteRowFormat::json_lines, run, site, {total_1999()});
        const nlohmann::json row = nlohmann::json::parse(lines);
        EXPECT_EQ(row.at("site"), name);
        EXPECT_EQ(row.at("lunation"), 1232);
    }
}

}  // namespace
