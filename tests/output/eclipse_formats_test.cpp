// The CSV and JSON texts of a small canon built by hand: read back with an
// RFC 4180 reader and with nlohmann-json, they must hold the same eclipses
// with the same values, in the units and decimals README.md gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/csv_format.h"
#include "output/eclipse_fields.h"
#include "output/json_format.h"
#include "rfc4180_reader.h"

namespace {

// The JD (UT) of a civil time of day on the day whose midnight is `midnight_jd`.
double at(double midnight_jd, int hour, int minute, double second) {
    return midnight_jd + (hour * 3600 + minute * 60 + second) / 86400.0;
}

EclipseInstant instant(double jd, double magnitude, double altitude, double azimuth,
                       double angle) {
    EclipseInstant i{};
    i.jd_ut = jd;
    i.magnitude = magnitude;
    i.sun_altitude_deg = altitude;
    i.sun_azimuth_deg = azimuth;
    i.position_angle_deg = angle;
    i.true_position_angle_deg = angle;
    i.sun_radius_arcsec = 946.9;
    i.moon_radius_arcsec = 973.8;
    i.separation_arcsec = 7.2;
    return i;
}

// Three eclipses of one imagined canon: the total eclipse of 1999 August 11
// at Munich; a partial eclipse whose maximum is just before 0h UT and which
// sunset cuts on the next UT day; and the eclipse of Thales, -584 May 28
// (Julian calendar, astronomical year).
class EclipseFormats : public ::testing::Test {
protected:
    void SetUp() override {
        const double aug_11_1999 = 2451401.5;  // 1999 August 11, 0h UT
        EclipseRecord total{};
        total.lunation = 1232;
        total.delta_t_s = 64.3;
        total.type = EclipseType::total;
        total.obscuration = 1.0;
        total.maximum = instant(at(aug_11_1999, 10, 39, 12), 1.02895, 56.23, 146.5, 60.4);
        total.begin = instant(at(aug_11_1999, 9, 17, 3), 0.0, 48.9, 118.2, 294.1);
        total.end = instant(at(aug_11_1999, 12, 2, 30), 0.0, 56.4, 182.7, 92.0);
        total.begin_kind = LimitKind::contact;
        total.end_kind = LimitKind::contact;
        total.central = true;
        total.c2 = instant(at(aug_11_1999, 10, 38, 10), 1.0, 56.2, 146.0, 30.0);
        total.c3 = instant(at(aug_11_1999, 10, 40, 14.3), 1.0, 56.3, 147.0, 90.0);
        total.c2_kind = LimitKind::contact;
        total.c3_kind = LimitKind::contact;
        total.central_duration_s = 124.26;
        total.has_uncertainty = true;
        total.delta_t_sigma_s = 0.1;
        total.magnitude_low = 1.02891;
        total.magnitude_high = 1.02899;
        total.types_within_sigma = 1U << static_cast<unsigned>(EclipseType::total);

        const double jan_4_2011 = 2455565.5;  // 2011 January 4, 0h UT
        EclipseRecord partial{};
        partial.lunation = 1336;
        partial.delta_t_s = 66.5;
        partial.type = EclipseType::partial;
        partial.obscuration = 0.312;
        partial.maximum = instant(at(jan_4_2011, 23, 50, 0), 0.4111, 2.5, 238.25, 300.0);
        partial.begin = instant(at(jan_4_2011, 22, 58, 45.4), 0.0, 9.75, 230.0, 280.0);
        partial.end = instant(at(jan_4_2011 + 1, 0, 5, 30), 0.3512, -0.01, 241.0, 310.0);
        partial.begin_kind = LimitKind::contact;
        partial.end_kind = LimitKind::sunset;
        partial.central = false;
        partial.has_uncertainty = true;
        partial.delta_t_sigma_s = 0.2;
        partial.magnitude_low = 0.411;
        partial.magnitude_high = 0.4112;
        partial.types_within_sigma = 1U << static_cast<unsigned>(EclipseType::partial);

        const double may_28_585bc = 1507899.5;  // -584 May 28 (Julian), 0h UT
        EclipseRecord thales{};
        thales.lunation = -30721;
        thales.delta_t_s = 20412.0;
        thales.type = EclipseType::total;
        thales.obscuration = 1.0;
        thales.maximum = instant(at(may_28_585bc, 15, 7, 12), 1.0102, 20.37, 270.25, 180.0);
        thales.begin = instant(at(may_28_585bc, 14, 1, 0), 0.0, 33.0, 260.0, 250.0);
        thales.end = instant(at(may_28_585bc, 16, 5, 0), 0.0, 9.0, 280.0, 110.0);
        thales.begin_kind = LimitKind::contact;
        thales.end_kind = LimitKind::contact;
        thales.central = true;
        thales.c2 = instant(at(may_28_585bc, 15, 6, 30), 1.0, 20.5, 270.0, 170.0);
        thales.c3 = instant(at(may_28_585bc, 15, 7, 54), 1.0, 20.2, 270.5, 190.0);
        thales.c2_kind = LimitKind::contact;
        thales.c3_kind = LimitKind::contact;
        thales.central_duration_s = 84.04;
        thales.has_uncertainty = true;
        thales.delta_t_sigma_s = 480.0;
        thales.magnitude_low = 0.97;
        thales.magnitude_high = 1.0102;
        thales.types_within_sigma = (1U << static_cast<unsigned>(EclipseType::partial)) |
                                    (1U << static_cast<unsigned>(EclipseType::total));

        eclipses = {thales, total, partial};
        run.settings = {-584, 2011, {48.14, -11.58}, 0.0};
        run.model = EphemerisModel::traditional;
    }

    RunDescription run{};
    std::vector<EclipseRecord> eclipses;
};

using Table = std::vector<std::vector<std::string>>;

// The CSV read as RFC 4180 (rfc4180_reader.h); a malformed file fails the
// test and reads as no record.
Table read_csv(const std::string& text) {
    const std::optional<Table> table = option_program::read_rfc4180(text);
    if (!table) {
        ADD_FAILURE() << "not RFC 4180:\n" << text;
        return Table{};
    }
    return *table;
}

// The records of a CSV text as maps from the header's names.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& text) {
    const Table table = read_csv(text);
    std::vector<std::map<std::string, std::string>> rows;
    if (table.empty()) {
        ADD_FAILURE() << "no header";
        return rows;
    }
    for (std::size_t r = 1; r < table.size(); ++r) {
        EXPECT_EQ(table[r].size(), table[0].size()) << "record " << r;
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < table[0].size() && c < table[r].size(); ++c) {
            row[table[0][c]] = table[r][c];
        }
        rows.push_back(row);
    }
    return rows;
}

std::string csv_of(const RunDescription& run, const std::vector<EclipseRecord>& eclipses) {
    std::string text;
    append_csv(text, run, eclipses);
    return text;
}

nlohmann::json json_of(const RunDescription& run, const std::vector<EclipseRecord>& eclipses) {
    std::string text;
    append_json(text, run, eclipses);
    return nlohmann::json::parse(text);  // throws, and fails the test, if not JSON
}

TEST_F(EclipseFormats, CsvHasTheHeaderThenOneRecordPerEclipse) {
    const Table table = read_csv(csv_of(run, eclipses));
    ASSERT_EQ(table.size(), 4U);
    const std::vector<const char*> field_names = eclipse_field_names(run);
    const std::vector<std::string> names(field_names.begin(), field_names.end());
    EXPECT_EQ(table[0], names);
    EXPECT_EQ(table[0].front(), "lunation");
    EXPECT_EQ(table[0].back(), "central_duration_s");
    EXPECT_EQ(table[1][0], "-30721");
    EXPECT_EQ(table[2][0], "1232");
    EXPECT_EQ(table[3][0], "1336");
}

TEST_F(EclipseFormats, ValuesOfTheTotalEclipseOfMunich) {
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    const auto& munich = rows[1];
    const std::map<std::string, std::string> expected = {
        {"date", "1999-08-11"}, {"calendar", "gregorian"}, {"weekday", "We"},
        {"max_time_ut", "10:39:12"}, {"max_jd_ut", "2451401.943889"}, {"delta_t_s", "64.3"},
        {"type", "total"}, {"magnitude", "1.0290"}, {"obscuration", "1.0000"},
        {"sun_radius_arcsec", "946.9"}, {"moon_radius_arcsec", "973.8"},
        {"separation_arcsec", "7.2"}, {"sun_altitude_deg", "56.23"},
        {"sun_azimuth_deg", "146.50"}, {"position_angle_deg", "60.40"},
        {"begin_kind", "contact"}, {"begin_time_ut", "09:17:03"}, {"begin_magnitude", "0.0000"},
        {"end_kind", "contact"}, {"end_time_ut", "12:02:30"}, {"end_sun_azimuth_deg", "182.70"},
        {"c2_kind", "contact"}, {"c2_time_ut", "10:38:10"}, {"c2_sun_altitude_deg", "56.20"},
        {"c3_kind", "contact"}, {"c3_time_ut", "10:40:14"}, {"central_duration_s", "124.3"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(munich.at(name), value) << name;
}

TEST_F(EclipseFormats, PartialEclipseCutBySunsetHasNoCentralPhase) {
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    const auto& partial = rows[2];
    EXPECT_EQ(partial.at("type"), "partial");
    EXPECT_EQ(partial.at("end_kind"), "sunset");
    EXPECT_EQ(partial.at("end_magnitude"), "0.3512");
    EXPECT_EQ(partial.at("end_sun_altitude_deg"), "-0.01");
    // The maximum on January 4, the sunset after 0h UT: its time carries
    // its own date.
    EXPECT_EQ(partial.at("max_time_ut"), "23:50:00");
    EXPECT_EQ(partial.at("end_time_ut"), "2011-01-05 00:05:30");
    for (const char* name : {"c2_kind", "c2_time_ut", "c2_jd_ut", "c2_sun_altitude_deg",
                             "c3_kind", "c3_time_ut", "c3_jd_ut", "c3_sun_altitude_deg",
                             "central_duration_s"}) {
        EXPECT_EQ(partial.at(name), "") << name;
    }
}

TEST_F(EclipseFormats, AncientEclipseInTheJulianCalendarWithANegativeYear) {
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    const auto& thales = rows[0];
    EXPECT_EQ(thales.at("date"), "-0584-05-28");
    EXPECT_EQ(thales.at("calendar"), "julian");
    // Julian Day Number 1507900: (1507900 + 1) mod 7 = 3, a Wednesday.
    EXPECT_EQ(thales.at("weekday"), "We");
    EXPECT_EQ(thales.at("max_time_ut"), "15:07:12");
    EXPECT_EQ(thales.at("max_jd_ut"), "1507900.130000");
    EXPECT_EQ(thales.at("delta_t_s"), "20412.0");
    EXPECT_EQ(thales.at("central_duration_s"), "84.0");
}

TEST_F(EclipseFormats, JsonStatesTheSettingsOfTheRun) {
    const nlohmann::json json = json_of(run, eclipses);
    EXPECT_EQ(json.at("first_year"), -584);
    EXPECT_EQ(json.at("last_year"), 2011);
    EXPECT_EQ(json.at("latitude_deg"), 48.14);
    EXPECT_EQ(json.at("longitude_east_deg"), 11.58);  // the canon's -11.58 west
    EXPECT_EQ(json.at("least_phase"), 0.0);
    EXPECT_EQ(json.at("model"), "traditional");
    EXPECT_EQ(json.at("version"), "1.2.0");
    EXPECT_EQ(json.at("time_scale"), "UT");
    EXPECT_TRUE(json.at("utc_offset").is_null());
    EXPECT_EQ(json.at("eclipses").size(), 3U);
}

TEST_F(EclipseFormats, JsonLongitudeAtGreenwichIsNotMinusZero) {
    for (double west : {0.0, -0.0}) {
        run.settings.site.longitude = west;
        std::string text;
        append_json(text, run, {});
        EXPECT_NE(text.find("\"longitude_east_deg\": 0,"), std::string::npos) << text;
        EXPECT_EQ(nlohmann::json::parse(text).at("eclipses").size(), 0U);
    }
}

// Every field of every eclipse: the same in CSV and JSON, a number where
// the CSV has a number, null where it is empty.
void expect_same_eclipses(const RunDescription& run, const std::vector<EclipseRecord>& eclipses) {
    const auto rows = csv_rows(csv_of(run, eclipses));
    const nlohmann::json json = json_of(run, eclipses);
    const nlohmann::json& objects = json.at("eclipses");
    ASSERT_EQ(rows.size(), objects.size());
    const std::vector<const char*> names = eclipse_field_names(run);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("eclipse " + std::to_string(r));
        EXPECT_EQ(objects[r].size(), names.size());
        for (const char* name : names) {
            const std::string& csv = rows[r].at(name);
            const nlohmann::json& value = objects[r].at(name);
            if (csv.empty()) {
                EXPECT_TRUE(value.is_null()) << name;
            } else if (value.is_string()) {
                EXPECT_EQ(value.get<std::string>(), csv) << name;
            } else {
                ASSERT_TRUE(value.is_number()) << name;
                EXPECT_EQ(value.get<double>(), std::stod(csv)) << name;
            }
        }
    }
}

TEST_F(EclipseFormats, CsvAndJsonHoldTheSameEclipses) {
    expect_same_eclipses(run, eclipses);
    run.model = EphemerisModel::modern;
    run.utc_offset_minutes = 120;
    expect_same_eclipses(run, eclipses);
}

TEST_F(EclipseFormats, UncertaintyFieldsOnlyWithTheModernModel) {
    const std::vector<const char*> traditional = eclipse_field_names(run);
    run.model = EphemerisModel::modern;
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(eclipse_field_names(run).size(), traditional.size() + 6);
    EXPECT_EQ(rows[0].count("delta_t_sigma_s"), 1U);
    EXPECT_EQ(rows[0].at("type_within_sigma"), "partial|total");
    EXPECT_EQ(rows[0].at("magnitude_low"), "0.9700");
    EXPECT_EQ(rows[0].at("delta_t_sigma_s"), "480.0");
    EXPECT_EQ(rows[1].at("type_within_sigma"), "total");
    EXPECT_EQ(std::string(traditional.back()), "central_duration_s");
    for (const char* name : traditional) EXPECT_STRNE(name, "delta_t_sigma_s");

    // A record of a modern run without its uncertainty leaves them empty.
    eclipses[1].has_uncertainty = false;
    const auto without = csv_rows(csv_of(run, eclipses));
    EXPECT_EQ(without[1].at("delta_t_sigma_s"), "");
    EXPECT_EQ(without[1].at("type_within_sigma"), "");
}

// The modern model's distance from the central line and depth in the path
// come last, after the local times too (callers read the columns before
// them by place): empty in the CSV and null in the JSON for an eclipse
// without a central line, "0.00" rather than "-0.00" on the line, and no
// such fields in the traditional model.
TEST_F(EclipseFormats, TheCentralLineFieldsComeLastInModernRuns) {
    for (const char* name : eclipse_field_names(run)) {
        EXPECT_STRNE(name, "central_distance_km");
        EXPECT_STRNE(name, "path_depth");
    }
    run.model = EphemerisModel::modern;
    run.utc_offset_minutes = 120;
    const std::vector<const char*> names = eclipse_field_names(run);
    ASSERT_GE(names.size(), 2U);
    EXPECT_STREQ(names[names.size() - 2], "central_distance_km");
    EXPECT_STREQ(names.back(), "path_depth");

    eclipses[1].has_central_line = true;  // Munich 1999, south of the line
    eclipses[1].central_distance_km = -21.0649;
    eclipses[1].path_depth = 0.384119;
    eclipses[2].has_central_line = true;
    eclipses[2].central_distance_km = -0.004;
    eclipses[2].path_depth = 0.00007;
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].at("central_distance_km"), "");
    EXPECT_EQ(rows[0].at("path_depth"), "");
    EXPECT_EQ(rows[1].at("central_distance_km"), "-21.06");
    EXPECT_EQ(rows[1].at("path_depth"), "0.3841");
    EXPECT_EQ(rows[2].at("central_distance_km"), "0.00");
    EXPECT_EQ(rows[2].at("path_depth"), "0.0001");
    const nlohmann::json json = json_of(run, eclipses);
    EXPECT_TRUE(json.at("eclipses")[0].at("central_distance_km").is_null());
    EXPECT_TRUE(json.at("eclipses")[0].at("path_depth").is_null());
    EXPECT_EQ(json.at("eclipses")[1].at("central_distance_km").get<double>(), -21.06);
    expect_same_eclipses(run, eclipses);
}

TEST_F(EclipseFormats, LocalTimesInTheFixedOffsetWithTheirDate) {
    run.utc_offset_minutes = 120;  // +02:00, Central European Summer Time
    const auto rows = csv_rows(csv_of(run, eclipses));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1].at("date_local"), "1999-08-11");
    EXPECT_EQ(rows[1].at("max_time_local"), "12:39:12");
    EXPECT_EQ(rows[1].at("begin_time_local"), "11:17:03");
    EXPECT_EQ(rows[1].at("c3_time_local"), "12:40:14");
    // At +02:00 the whole partial eclipse falls on January 5.
    EXPECT_EQ(rows[2].at("date_local"), "2011-01-05");
    EXPECT_EQ(rows[2].at("max_time_local"), "01:50:00");
    EXPECT_EQ(rows[2].at("end_time_local"), "02:05:30");
    EXPECT_EQ(rows[2].at("c2_time_local"), "");

    run.utc_offset_minutes = -330;  // -05:30: the maximum still on the 4th
    const auto west = csv_rows(csv_of(run, eclipses));
    EXPECT_EQ(west[2].at("date_local"), "2011-01-04");
    EXPECT_EQ(west[2].at("end_time_local"), "18:35:30");
    EXPECT_EQ(json_of(run, eclipses).at("utc_offset"), "-05:30");
}

// The date is that of the instant rounded to the second, as the time beside
// it, not of the report's minute: 1030 March 6 (Julian) at 23:59:47 UT is
// the report's March 7, 00:00; at 23:59:59.6 the second itself rounds to
// March 7, 00:00:00. JD 2097330.5 is 1030 March 7, 0h UT, a Saturday
// ((2097331 + 1) mod 7 = 6).
TEST_F(EclipseFormats, DateAndWeekdayAreTheInstantsToTheSecond) {
    const double mar_7_1030 = 2097330.5;
    const struct {
        const char* name;
        double jd;
        const char* date;
        const char* weekday;
        const char* time;
    } cases[] = {
        {"ThirteenSecondsBefore", mar_7_1030 - 13.0 / 86400.0, "1030-03-06", "Fr", "23:59:47"},
        {"HalfASecondBefore", mar_7_1030 - 0.4 / 86400.0, "1030-03-07", "Sa", "00:00:00"},
        {"AtMidnight", mar_7_1030, "1030-03-07", "Sa", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EclipseRecord near = eclipses[2];
        near.maximum.jd_ut = c.jd;
        near.begin.jd_ut = c.jd - 0.02;
        near.end.jd_ut = c.jd + 0.02;
        run.utc_offset_minutes = 0;
        const auto rows = csv_rows(csv_of(run, {near}));
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].at("date"), c.date);
        EXPECT_EQ(rows[0].at("weekday"), c.weekday);
        EXPECT_EQ(rows[0].at("max_time_ut"), c.time);  // on its own date: no date
        EXPECT_EQ(rows[0].at("date_local"), c.date);
        EXPECT_EQ(rows[0].at("max_time_local"), c.time);
    }
}

// Numbers are rounded to their decimals as printf's "%.*f" rounds them:
// correctly, an exact tie to the even digit, a small negative value to
// "-0.0" (a direction to "0.00"). Each value is exactly representable in
// binary, so that the ties are true ties.
TEST_F(EclipseFormats, NumbersRoundToTheirDecimalsAsPrintfDoes) {
    struct Case {
        double magnitude;     // 4 decimals
        double altitude_deg;  // 2 decimals
        double delta_t_s;     // 1 decimal
        const char* magnitude_text;
        const char* altitude_text;
        const char* delta_t_text;
    };
    const Case cases[] = {
        {0.03125, 12.125, 62.25, "0.0312", "12.12", "62.2"},       // ties to even, down
        {0.09375, 12.375, 62.75, "0.0938", "12.38", "62.8"},       // ties to even, up
        {1.09999, -0.125, -0.04, "1.1000", "-0.12", "-0.0"},       // carry; negatives
        {1.0 / 3.0, 89.99999, 20412.0, "0.3333", "90.00", "20412.0"},
    };
    for (const Case& c : cases) {
        eclipses[1].maximum.magnitude = c.magnitude;
        eclipses[1].maximum.sun_altitude_deg = c.altitude_deg;
        eclipses[1].delta_t_s = c.delta_t_s;
        const auto rows = csv_rows(csv_of(run, eclipses));
        ASSERT_EQ(rows.size(), 3U);
        EXPECT_EQ(rows[1].at("magnitude"), c.magnitude_text) << c.magnitude;
        EXPECT_EQ(rows[1].at("sun_altitude_deg"), c.altitude_text) << c.altitude_deg;
        EXPECT_EQ(rows[1].at("delta_t_s"), c.delta_t_text) << c.delta_t_s;
    }
}

TEST_F(EclipseFormats, AnEmptyCanonIsAHeaderAndAnEmptyArray) {
    EXPECT_EQ(read_csv(csv_of(run, {})).size(), 1U);
    EXPECT_TRUE(json_of(run, {}).at("eclipses").is_array());
}

}  // namespace
