/*
 * Compares the header and the rows of the text report, character by character, with texts written
 * out in full. The header depends on the site, the least phase and the ephemeris model; a row
 * depends only on its ReportRow, so the tests fill rows by hand and compute no eclipse. Both
 * append functions add to a string the caller owns, which lets a test build a header and a row in
 * one text.
 */
#include "output/report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string column_line =
    "===Date==== Dw TM,UT MeeusN ET-UT Phase Sun_% Sra Lrad Dist HM AnM TB,UT PhaB HB "
    "AnB TE,UT PhaE HE AnE\n";

std::string header_for(double latitude, double longitude, double least_phase) {
    CanonSettings settings{2000, 2000, {latitude, longitude}, least_phase};
    std::string text;
    append_report_header(text, settings, EphemerisModel::traditional);
    return text;
}

TEST(ReportFile, WritesTheHeaderAndRowOfTheWorkedExample) {
    // Longitude is positive to the west, so -12.25 must print as 12.25 E.
    CanonSettings settings{2000, 2000, {45.5, -12.25}, 0.5};
    ReportRow row{};
    row.year = 2000; row.month = 7; row.day = 1; row.weekday = 6;
    row.max_hour = 12; row.max_minute = 5; row.lunation = 1243;
    row.delta_t_minutes = 1.1; row.phase = 0.512; row.covered_percent = 41.7;
    row.sun_radius_arcsec = 944; row.moon_radius_arcsec = 1001;
    row.separation_arcsec = 978; row.max_altitude = 38.2; row.max_angle = 250.4;
    row.begin_hour = 11; row.begin_minute = 10; row.begin_phase = 0.0;
    row.begin_altitude = 45.3; row.begin_angle = 300.0;
    row.end_hour = 13; row.end_minute = 2; row.end_phase = 0.0;
    row.end_altitude = 29.4; row.end_angle = 195.2;

    std::string text;
    append_report_header(text, settings, EphemerisModel::traditional);
    append_report_row(text, row);
    EXPECT_EQ(text,
              " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n"
              "  for latitude  45.50 N, longitude  12.25 E.\n"
              "  All eclipses with phase >= 0.500.\n"
              "\n" +
                  column_line +
                  " 2000/07/01 Sa 12:05   1243   1.1 0.512  41.7 944 1001  978 38 250 "
                  "11:10 0.00 45 300 13:02 0.00 29 195\n");
}

struct SiteLine {
    double latitude, longitude, least_phase;
    const char* second_line;
    const char* third_line;
};

TEST(ReportFile, NamesTheHemispheresFromTheSigns) {
    // A hemisphere letter must come from a comparison with zero, not from the sign bit: 0.0 and
    // -0.0 both give N and W, and neither prints a minus sign.
    const SiteLine cases[] = {
        {-33.5, 70.25, 0.5, "  for latitude  33.50 S, longitude  70.25 W.\n",
         "  All eclipses with phase >= 0.500.\n"},
        {0.0, 0.0, 0.0, "  for latitude   0.00 N, longitude   0.00 W.\n",
         "  All eclipses with phase >= 0.000.\n"},
        {-0.0, -0.0, 1.0, "  for latitude   0.00 N, longitude   0.00 W.\n",
         "  All eclipses with phase >= 1.000.\n"},
        {-90.0, 180.0, 0.25, "  for latitude  90.00 S, longitude 180.00 W.\n",
         "  All eclipses with phase >= 0.250.\n"},
    };
    for (const SiteLine& c : cases) {
        SCOPED_TRACE(c.second_line);
        EXPECT_EQ(header_for(c.latitude, c.longitude, c.least_phase),
                  std::string(" LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n") + c.second_line +
                      c.third_line + "\n" + column_line);
    }
}

TEST(ReportFile, KeepsTheColumnsForEarlyYearsAndRoundsAsPrintfDoes) {
    // Fields left unset stay zero, which is why the maximum and the begin print as 00:00. Ties go
    // to the even digit, so 5.5 gives 6 but 10.5 gives 10. The angle 359.6 prints as 360 and is
    // not wrapped to 0, and the altitude -0.3 keeps its sign as -0.
    ReportRow row{};
    row.year = -1000; row.month = 1; row.day = 2; row.weekday = 0;
    row.lunation = -35868; row.delta_t_minutes = 402.6; row.phase = 1.0234;
    row.covered_percent = 100.0; row.sun_radius_arcsec = 975.6;
    row.moon_radius_arcsec = 1003.4; row.separation_arcsec = 12.4;
    row.max_altitude = 89.6; row.max_angle = 359.6;
    row.begin_phase = 0.1234; row.begin_altitude = -0.3; row.begin_angle = 0.4;
    row.end_hour = 23; row.end_minute = 59; row.end_phase = 1.0;
    row.end_altitude = 5.5; row.end_angle = 10.5;
    std::string text;
    append_report_row(text, row);
    EXPECT_EQ(text,
              "-1000/01/02 Su 00:00 -35868 402.6 1.023 100.0 976 1003   12 90 360 00:00 "
              "0.12 -0   0 23:59 1.00  6  10\n");

    // The year is padded with spaces to five columns, so 800 takes the same width as -1000. The
    // first 28 characters end just after the lunation, which covers both changed fields.
    row.year = 800;
    row.lunation = 25985;
    std::string second;
    append_report_row(second, row);
    EXPECT_EQ(second.substr(0, 28), "  800/01/02 Su 00:00  25985 ");
}

}  // namespace
