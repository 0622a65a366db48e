#include "canon/lunation_pass.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "canon/lunation_range.h"
#include "output/report.h"
#include "output/report_row.h"
#include "local/circumstances.h"

namespace {

LunationQuery traditional_query(ObserverSite site, double least_phase) {
    return LunationQuery{site_geometry(site), EphemerisModel::traditional, least_phase, false};
}

// The report lines that the lunations of whole years give for one site.
std::vector<std::string> rows_for_years(std::int32_t first_year, std::int32_t last_year,
                                        ObserverSite site, double least_phase) {
    const auto first = static_cast<std::int32_t>(lunation_for_year(first_year));
    const auto end = static_cast<std::int32_t>(lunation_for_year(last_year + 1));
    std::string report;
    for (std::int32_t k = first; k < end; ++k) {
        for (const EclipseRecord& r : process_lunation(k, traditional_query(site, least_phase))) {
            append_report_row(report, report_row(r));
        }
    }
    std::vector<std::string> rows;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

TEST(ProcessLunation, WritesNothingForALunationWithoutAPossibleEclipse) {
    // Lunation 1231 (1999 July) is too far from the node.
    EXPECT_TRUE(process_lunation(1231, traditional_query({48.14, -11.58}, 0.0)).empty());
}

TEST(ProcessLunation, SeesOnlyTheEclipsesOfThePolarDay) {
    // Four eclipses in 2000. The North Pole sees that of July 31 only: the
    // December 25 eclipse falls in its polar night. The South Pole sees that
    // of February 5 only.
    const auto north = rows_for_years(2000, 2000, {90.0, 0.0}, 0.0);
    ASSERT_EQ(north.size(), 1u);
    EXPECT_EQ(north[0].substr(0, 14), " 2000/07/31 Mo");
    const auto south = rows_for_years(2000, 2000, {-90.0, 0.0}, 0.0);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].substr(0, 14), " 2000/02/05 Sa");
}

TEST(ProcessLunation, AShortNightSplitsOneEclipseIntoTwoRows) {
    // 2626 May 17 at 70 N, 20 E: the Sun sets during the eclipse and rises
    // again before it ends; each daylight stretch gets its row, both with
    // the same lunation, the first ending and the second beginning at the
    // horizon (a non-zero phase there).
    const std::vector<EclipseRecord> records =
        process_lunation(8984, traditional_query({70.0, -20.0}, 0.0));
    const auto rows = rows_for_years(2626, 2626, {70.0, -20.0}, 0.0);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].begin_kind, LimitKind::contact);
    EXPECT_EQ(records[0].end_kind, LimitKind::sunset);
    EXPECT_EQ(records[1].begin_kind, LimitKind::sunrise);
    EXPECT_EQ(records[1].end_kind, LimitKind::contact);
    for (const std::string& row : rows) {
        EXPECT_EQ(row.substr(0, 15), " 2626/05/17 We ");
        EXPECT_EQ(row.substr(21, 6), "  8984");
    }
    // The PhaB and PhaE columns of both rows.
    EXPECT_EQ(rows[0].substr(73, 4), "0.00") << rows[0];  // begins at a contact
    EXPECT_NE(rows[0].substr(91, 4), "0.00") << rows[0];  // ends at sunset
    EXPECT_NE(rows[1].substr(73, 4), "0.00") << rows[1];  // begins at sunrise
    EXPECT_EQ(rows[1].substr(91, 4), "0.00") << rows[1];  // ends at a contact
}

}  // namespace
