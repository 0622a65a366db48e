// The calendar from records built by hand, read back with libical and as
// raw text: TEXT values escaped as RFC 5545 3.3.11 asks, GEO east positive,
// DTSTAMP the time the file is made, and the UID apart for every height.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ephem/longitude_convention.h"
#include "output/ics_format.h"

namespace {

EclipseInstant instant(double jd, double magnitude) {
    EclipseInstant i{};
    i.jd_ut = jd;
    i.magnitude = magnitude;
    i.sun_altitude_deg = 40.0;
    return i;
}

// The partial eclipse of 2024 April 8 at 38.28 N, 90 W, as a record.
EclipseRecord partial_2024() {
    EclipseRecord r{};
    r.lunation = 1537;
    r.type = EclipseType::partial;
    r.obscuration = 0.99996;
    r.begin = instant(2460409.2380671, 0.0);
    r.maximum = instant(2460409.2922454, 0.99996);
    r.end = instant(2460409.3454977, 0.0);
    r.begin_kind = LimitKind::contact;
    r.end_kind = LimitKind::contact;
    return r;
}

RunDescription run_at(double latitude, double longitude_east, double height_m,
                      const std::string& name) {
    RunDescription run{};
    run.settings = {2024, 2024, {latitude, flip_longitude_convention(longitude_east), height_m},
                    0.0};
    run.model = EphemerisModel::modern;
    run.site_name = name;
    return run;
}

constexpr std::int64_t stamp_2023 = 1700000000;  // 2023-11-14 22:13:20 UTC

std::string calendar_of(const RunDescription& run, std::int64_t stamp = stamp_2023) {
    std::string text;
    append_ics(text, run, {partial_2024()}, stamp);
    return text;
}

// The value of the first property `name` of the raw text, its folds undone.
std::string raw_value(const std::string& ics, const std::string& name) {
    std::string unfolded;
    for (std::size_t i = 0; i < ics.size(); ++i) {
        if (ics.compare(i, 3, "\r\n ") == 0) {
            i += 2;
            continue;
        }
        unfolded += ics[i];
    }
    const std::size_t start = unfolded.find("\r\n" + name + ":");
    if (start == std::string::npos) return "(none)";
    const std::size_t value = start + name.size() + 3;
    return unfolded.substr(value, unfolded.find("\r\n", value) - value);
}

// A site name with each character that TEXT escapes: written escaped, read
// back by libical as given.
TEST(CalendarText, EscapesBackslashSemicolonCommaAndLineBreaks) {
    const struct {
        const char* name;
        const char* escaped;
    } cases[] = {
        {"Saint-Louis; Missouri", "Saint-Louis\\; Missouri"},
        {"Carbondale, Illinois", "Carbondale\\, Illinois"},
        {"C:\\sites\\south", "C:\\\\sites\\\\south"},
        {"a;b,c\\d", "a\\;b\\,c\\\\d"},
        {"plain \"quoted\" name", "plain \"quoted\" name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ics = calendar_of(run_at(38.2845, -90.0, 0.0, c.name));
        const std::string site = std::string(c.name) + " (38.28\u00b0 N, 90.00\u00b0 W)";
        EXPECT_EQ(raw_value(ics, "LOCATION"),
                  std::string(c.escaped) + " (38.28\u00b0 N\\, 90.00\u00b0 W)");
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        ASSERT_NE(calendar, nullptr);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(std::string(icalcomponent_get_location(event)), site);
        icalcomponent_free(calendar);
    }
    // The description's lines are joined by the escaped line break, and
    // libical reads them back as lines.
    const std::string ics = calendar_of(run_at(38.2845, -90.0, 0.0, ""));
    const std::string description = raw_value(ics, "DESCRIPTION");
    EXPECT_EQ(description.find('\n'), std::string::npos);
    EXPECT_NE(description.find("\\nGreatest 19:00:50 UT\\, magnitude 0.999\\, obscuration 99.9 %"),
              std::string::npos)
        << description;
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::string(icalcomponent_get_description(event))
                  .find("\nGreatest 19:00:50 UT, magnitude 0.999, obscuration 99.9 %"),
              std::string("Begin (C1) 17:42:49 UT, Sun at 40.0\u00b0").size());
    EXPECT_EQ(std::string(icalcomponent_get_summary(event)),
              "Partial solar eclipse, magnitude 0.999");
    icalcomponent_free(calendar);
}

// GEO is latitude;longitude in degrees, east positive (RFC 5545 3.8.1.6),
// whatever the canon's own west-positive convention.
TEST(CalendarGeo, GivesTheLongitudeEastPositive) {
    const struct {
        const char* name;
        double latitude, longitude_east;
        const char* geo;
    } cases[] = {
        {"Munich", 48.14, 11.58, "48.140000;11.580000"},
        {"St. Louis", 38.2845, -90.0, "38.284500;-90.000000"},
        {"Chatham Islands", -44.0, -176.5, "-44.000000;-176.500000"},
        {"Greenwich", 51.4769, 0.0, "51.476900;0.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ics = calendar_of(run_at(c.latitude, c.longitude_east, 0.0, ""));
        EXPECT_EQ(raw_value(ics, "GEO"), c.geo);
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        ASSERT_NE(calendar, nullptr);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        ASSERT_NE(event, nullptr);
        icalproperty* geo = icalcomponent_get_first_property(event, ICAL_GEO_PROPERTY);
        ASSERT_NE(geo, nullptr);
        const icalgeotype read = icalproperty_get_geo(geo);
        EXPECT_NEAR(read.lat, c.latitude, 5e-7);        // six decimals written
        EXPECT_NEAR(read.lon, c.longitude_east, 5e-7);
        icalcomponent_free(calendar);
    }
}

// DTSTAMP is the time given for the making of the file, in UTC, whatever
// the eclipse's own dates.
TEST(CalendarStamp, IsTheTimeTheFileIsMade) {
    const struct {
        std::int64_t unix_seconds;
        const char* stamp;
    } cases[] = {
        {0, "19700101T000000Z"},
        {stamp_2023, "20231114T221320Z"},
        {951782400, "20000229T000000Z"},   // a Gregorian leap day
        {253402300799, "99991231T235959Z"},  // the last second of four-digit years
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        const std::string ics = calendar_of(run_at(38.2845, -90.0, 0.0, ""), c.unix_seconds);
        EXPECT_EQ(raw_value(ics, "DTSTAMP"), c.stamp);
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        ASSERT_NE(calendar, nullptr);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        ASSERT_NE(event, nullptr);
        const icaltimetype stamp = icalcomponent_get_dtstamp(event);
        EXPECT_TRUE(icaltime_is_utc(stamp));
        EXPECT_EQ(static_cast<std::int64_t>(icaltime_as_timet(stamp)), c.unix_seconds);
        icalcomponent_free(calendar);
    }
}

// One UID per eclipse and site: two heights of one place differ, the same
// site gives the same UID again, and a site at sea level keeps the form of
// the UIDs calendars have imported before.
TEST(CalendarUid, KeepsTwoHeightsOfOnePlaceApart) {
    const auto uid = [](double height_m) {
        return raw_value(calendar_of(run_at(38.2845, -90.0, height_m, "")), "UID");
    };
    EXPECT_EQ(uid(0.0), "umbrant-1537-38.2845--90.0000-modern");
    EXPECT_EQ(uid(150.0), "umbrant-1537-38.2845--90.0000-150.0m-modern");
    EXPECT_EQ(uid(-12.5), "umbrant-1537-38.2845--90.0000--12.5m-modern");
    EXPECT_NE(uid(150.0), uid(1500.0));
    EXPECT_EQ(uid(150.0), uid(150.0));
}

}  // namespace
