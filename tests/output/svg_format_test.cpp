/*
 * Checks the SVG drawing of a canon in three ways: as text, as a parsed XML tree and as rendered
 * pixels. Records built by hand go through svg_document, the fixture class parses the result, and
 * helpers find elements by their class attribute and compare them with the records that went in.
 * Geometry is checked by turning panel coordinates back into arcseconds and position angles. The
 * last test hands the drawing to an external renderer and is skipped where that program is not
 * installed. Parsing again replaces the tree, so element pointers must be looked up anew after
 * each parse.
 */
#include "output/svg/svg_format.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/svg/svg_panel.h"

#include <unistd.h>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// The geometry of the eclipse at one instant, as the canon would give it.
EclipseInstant instant(double jd_ut, double separation_arcsec,
                       double true_position_angle_deg, double sun_altitude_deg,
                       double magnitude = 0.0) {
    // The apparent and the true position angle get the same value here, so these records alone
    // cannot show which of the two a panel uses. The azimuth is fixed at 160, the value the panel
    // text test expects.
    EclipseInstant at{};
    at.jd_ut = jd_ut;
    at.magnitude = magnitude;
    at.sun_altitude_deg = sun_altitude_deg;
    at.sun_azimuth_deg = 160.0;
    at.position_angle_deg = true_position_angle_deg;
    at.true_position_angle_deg = true_position_angle_deg;
    at.separation_arcsec = separation_arcsec;
    at.sun_radius_arcsec = 946.0;
    at.moon_radius_arcsec = 974.0;
    return at;
}

// A record built by hand: greatest eclipse at `jd_ut`, begin and end an hour
// and a quarter either side, where the Moon touches the Sun.
EclipseRecord eclipse(std::int32_t lunation, double jd_ut, EclipseType type,
                      double magnitude, double separation_arcsec, double angle_deg,
                      double sun_altitude_deg, double sun_radius_arcsec,
                      double moon_radius_arcsec) {
    EclipseRecord record{};
    record.lunation = lunation;
    record.type = type;
    // The covered part of the disc cannot exceed the whole, while a total eclipse's magnitude
    // does: 1.029 gives an obscuration of 1.0.
    record.obscuration = std::min(magnitude, 1.0);
    // At outer contact the discs touch from outside, so the centres are the sum of the radii
    // apart: 946.6 + 973.8 = 1920.4 arcsec for the first record of the fixture.
    const double contact = sun_radius_arcsec + moon_radius_arcsec;
    record.maximum = instant(jd_ut, separation_arcsec, angle_deg, sun_altitude_deg, magnitude);
    // The Moon's angles at begin and end are offsets from the angle at maximum, reduced to below
    // 360: an angle of 62 gives 312 at begin and 172 at end.
    record.begin = instant(jd_ut - 0.052, contact, std::fmod(angle_deg + 250.0, 360.0),
                           sun_altitude_deg - 8.0);
    record.end = instant(jd_ut + 0.052, contact, std::fmod(angle_deg + 110.0, 360.0),
                         sun_altitude_deg + 8.0);
    // Replaces the default radii that instant() sets. This must come before c2 and c3 are copied
    // from the maximum below, or they would keep the defaults.
    for (EclipseInstant* at : {&record.maximum, &record.begin, &record.end}) {
        at->sun_radius_arcsec = sun_radius_arcsec;
        at->moon_radius_arcsec = moon_radius_arcsec;
    }
    record.begin_kind = LimitKind::contact;
    record.end_kind = LimitKind::contact;
    if (type != EclipseType::partial) {
        record.central = true;
        // At inner contact one disc touches the other from within, so the centres are the
        // difference of the radii apart: |946.6 - 973.8| = 27.2 arcsec. The absolute value serves
        // the annular case, where the Moon is the smaller disc.
        const double inner = std::fabs(sun_radius_arcsec - moon_radius_arcsec);
        record.c2 = record.maximum;
        record.c2.jd_ut = jd_ut - 0.0008;
        record.c2.separation_arcsec = inner;
        record.c2.true_position_angle_deg = std::fmod(angle_deg + 200.0, 360.0);
        record.c3 = record.maximum;
        record.c3.jd_ut = jd_ut + 0.0008;
        record.c3.separation_arcsec = inner;
        record.c3.true_position_angle_deg = std::fmod(angle_deg + 160.0, 360.0);
        record.c2_kind = LimitKind::contact;
        record.c3_kind = LimitKind::contact;
        // Agrees with the contacts 0.0008 d either side of the maximum: 0.0016 d is 138.24 s.
        record.central_duration_s = 138.2;
    }
    return record;
}

// The fixture: a total eclipse (Munich 1999's discs, the Moon 7" from the
// centre), an annular, a partial whose Moon stays well off the Sun's centre,
// one that ends at sunset with the Sun 0.3 degrees high at greatest eclipse,
// and the Moon at position angles near 0 (both sides of it), 90, 180 and 270.
std::vector<EclipseRecord> fixture() {
    // Tests pick these records by index and expect marks and panels in this order, which is also
    // the order of date. Inserting or moving a record means updating the case tables and the
    // expected lunations, titles and shapes.
    std::vector<EclipseRecord> records;
    records.push_back(eclipse(1232, 2451401.944, EclipseType::total, 1.029, 7.2, 62.0,
                              56.0, 946.6, 973.8));
    records.push_back(eclipse(1237, 2451550.5, EclipseType::annular, 0.948, 21.0, 179.6,
                              40.0, 975.0, 924.0));
    records.push_back(eclipse(1243, 2451727.0, EclipseType::partial, 0.42, 1150.0, 90.4,
                              35.0, 944.0, 980.0));
    EclipseRecord setting = eclipse(1250, 2451934.0, EclipseType::partial, 0.61, 800.0,
                                    270.3, 0.3, 975.0, 990.0);
    // Replaces the contact that eclipse() set. At 1400 arcsec the discs, whose radii sum to 1965,
    // still overlap, so the eclipse is cut by the horizon and not finished.
    setting.end_kind = LimitKind::sunset;
    setting.end.sun_altitude_deg = -0.6;
    setting.end.separation_arcsec = 1400.0;
    records.push_back(setting);
    records.push_back(eclipse(1260, 2452229.0, EclipseType::partial, 0.55, 900.0, 359.7,
                              20.0, 970.0, 960.0));
    records.push_back(eclipse(1266, 2452406.0, EclipseType::partial, 0.30, 1400.0, 0.5,
                              25.0, 950.0, 930.0));
    return records;
}

RunDescription munich_run(int first_year, int last_year) {
    RunDescription run{};
    // Longitude counts positive to the west, so -11.58 is 11.58 E.
    run.settings = {first_year, last_year, {48.14, -11.58}, 0.0};
    run.model = EphemerisModel::traditional;
    return run;
}

// Every element of `root`'s subtree whose class attribute is `cls`.
void collect(XMLElement* root, const std::string& cls, std::vector<XMLElement*>& found) {
    // Walks depth first and takes an element before its children, so matches come out in document
    // order, which the lunation comparisons rely on. The root itself is not tested, and the
    // attribute must equal the class exactly: an element with two class names would not be found.
    for (XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const char* attribute = child->Attribute("class");
        if (attribute != nullptr && cls == attribute) found.push_back(child);
        collect(child, cls, found);
    }
}

std::vector<XMLElement*> with_class(XMLElement* root, const std::string& cls) {
    std::vector<XMLElement*> found;
    collect(root, cls, found);
    return found;
}

// For elements that must occur exactly once. A wrong count is recorded as a failure but does not
// stop the test, and with no match the result is null, so callers check it before use.
XMLElement* only(XMLElement* root, const std::string& cls) {
    std::vector<XMLElement*> found = with_class(root, cls);
    EXPECT_EQ(found.size(), 1u) << "elements of class " << cls;
    return found.empty() ? nullptr : found.front();
}

// Keeps order and duplicates, so comparing with the records' own lunations checks count, order and
// identity at once. A missing attribute reads as 0.
std::vector<std::int32_t> lunations(const std::vector<XMLElement*>& elements) {
    std::vector<std::int32_t> numbers;
    for (XMLElement* element : elements) numbers.push_back(element->IntAttribute("data-lunation"));
    return numbers;
}

std::vector<std::int32_t> lunations(const std::vector<EclipseRecord>& records) {
    std::vector<std::int32_t> numbers;
    for (const EclipseRecord& record : records) numbers.push_back(record.lunation);
    return numbers;
}

struct Circle {
    double x, y, r;
};

// Centre and radius in the panel's own coordinates, before the panel's transform. Without such an
// element the failure is already recorded by only(), and a zero circle is returned.
Circle circle(XMLElement* panel, const std::string& cls) {
    XMLElement* element = only(panel, cls);
    if (element == nullptr) return {0, 0, 0};
    return {element->DoubleAttribute("cx"), element->DoubleAttribute("cy"),
            element->DoubleAttribute("r")};
}

// The angle of `moon` seen from `sun`, counterclockwise from up, degrees
// [0, 360): SVG's y grows downwards, so up is -y and the left is -x.
double position_angle(const Circle& sun, const Circle& moon) {
    // With both differences negated, a Moon straight above gives atan2(0, 1) = 0 and one to the
    // left gives atan2(1, 0) = 90. One to the right gives -90, which the next line turns into 270.
    const double angle = std::atan2(-(moon.x - sun.x), -(moon.y - sun.y)) * 180.0 / std::numbers::pi;
    return angle < 0.0 ? angle + 360.0 : angle;
}

// Shortest way round the circle. For 359.7 and 0.2 the plain difference is 359.5, but the result
// is 0.5; without this the cases near 0 degrees could fail though the Moon is drawn in the right
// place.
double angle_difference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class SvgDocument : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The document owns the elements: a second
    // call frees the earlier tree, and with it each pointer taken from it.
    void parse(const std::string& svg) {
        ASSERT_EQ(document.Parse(svg.c_str(), svg.size()), tinyxml2::XML_SUCCESS)
            << document.ErrorStr();
        root = document.RootElement();
        ASSERT_NE(root, nullptr);
    }
    XMLDocument document;
    XMLElement* root = nullptr;
};

TEST_F(SvgDocument, IsOneSelfContainedSvgWithAMarkAndAPanelPerRecord) {
    const std::vector<EclipseRecord> records = fixture();
    const std::string svg = svg_document(munich_run(1999, 2002), records);
    ASSERT_NO_FATAL_FAILURE(parse(svg));
    EXPECT_STREQ(root->Name(), "svg");
    EXPECT_STREQ(root->Attribute("version"), "1.1");
    EXPECT_STREQ(root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
    // Nothing runs and nothing is fetched: no script, and every reference
    // points inside the document.
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    // The search starts behind the value of the xlink namespace, which itself holds such a prefix.
    // The offset of 45 clears the attribute's name, quotes and value, and the plain xmlns
    // declaration has to stand before it.
    EXPECT_EQ(svg.find("http://", svg.find("xmlns:xlink") + 45), std::string::npos);
    // The opening text is six characters long, so at + 6 is the first character of the value. The
    // search also meets xlink:href, since it ends in the same text.
    for (std::size_t at = svg.find("href=\""); at != std::string::npos;
         at = svg.find("href=\"", at + 1))
        EXPECT_EQ(svg[at + 6], '#') << svg.substr(at, 30);
    for (std::size_t at = svg.find("url("); at != std::string::npos; at = svg.find("url(", at + 1))
        EXPECT_EQ(svg[at + 4], '#') << svg.substr(at, 30);

    const std::vector<XMLElement*> marks = with_class(root, "eclipse");
    EXPECT_EQ(lunations(marks), lunations(records));
    for (XMLElement* mark : marks) {
        EXPECT_NE(mark->Attribute("data-date"), nullptr);
        EXPECT_NE(mark->Attribute("data-magnitude"), nullptr);
        ASSERT_NE(mark->FirstChildElement("title"), nullptr);
    }
    EXPECT_EQ(lunations(with_class(root, "panel")), lunations(records));

    // The first mark tells the total eclipse of 1999 from Munich.
    EXPECT_STREQ(marks[0]->Attribute("data-date"), "1999-08-11");
    EXPECT_STREQ(marks[0]->Attribute("data-magnitude"), "1.029");
    EXPECT_STREQ(marks[0]->FirstChildElement("title")->GetText(),
                 "1999-08-11 10:39:22 UT, total, magnitude 1.029, saros 145/21");
    // JD 2451934.0 has no fraction and is therefore noon. This record ends at sunset, so its title
    // carries the extra remark that the first mark's title lacks.
    EXPECT_STREQ(marks[3]->FirstChildElement("title")->GetText(),
                 "2001-01-24 12:00:00 UT, partial, magnitude 0.610, saros 160/1, ends at sunset");
}

TEST_F(SvgDocument, TitleNamesTheSiteTheYearsAndTheModel) {
    RunDescription run = munich_run(-584, 4000);
    run.settings.site = {-33.9, 70.5};  // west positive: 70.5 W
    run.model = EphemerisModel::modern;
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(run, fixture())));
    XMLElement* timeline = only(root, "timeline");
    ASSERT_NE(timeline, nullptr);
    std::string text;
    // Visits only the text elements directly below the timeline, not those nested in deeper
    // groups.
    for (XMLElement* line = timeline->FirstChildElement("text"); line != nullptr;
         line = line->NextSiblingElement("text"))
        text += std::string(line->GetText()) + "\n";
    EXPECT_NE(text.find("33.90° S, 70.50° W"), std::string::npos) << text;
    // A negative year is written with the minus sign U+2212, not with a hyphen, so a search for
    // "-584" would not find it.
    EXPECT_NE(text.find("years \u2212584 to 4000, modern model"), std::string::npos) << text;

    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(1999, 2002), fixture())));
    // Looked up again because the second parse freed the element found before.
    timeline = only(root, "timeline");
    ASSERT_NE(timeline, nullptr);
    const std::string heading = timeline->FirstChildElement("text")->GetText();
    EXPECT_EQ(heading, "Solar eclipses seen from 48.14° N, 11.58° E");
    EXPECT_NE(std::string(timeline->FirstChildElement("text")->NextSiblingElement("text")->GetText())
                  .find("traditional model"),
              std::string::npos);
}

TEST_F(SvgDocument, MarksAreHollowWhereTheHorizonOrTheWindowCutsTheEclipse) {
    std::vector<EclipseRecord> records = fixture();
    // Either end is enough to make a mark hollow: here the begin is cut, by sunrise in one record
    // and by the window in the other, while the fixture's fourth record is cut at its end. The
    // last two records have contacts at both ends and keep the filled shapes.
    records[1].begin_kind = LimitKind::sunrise;
    records[2].begin_kind = LimitKind::window;
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(1999, 2002), records)));
    std::vector<std::string> shapes;
    for (XMLElement* mark : with_class(root, "eclipse"))
        shapes.push_back(mark->Attribute("xlink:href"));
    EXPECT_EQ(shapes, (std::vector<std::string>{"#total", "#annular-cut", "#partial-cut",
                                                "#partial-cut", "#partial", "#partial"}));
}

// One case of the panel geometry: an instant of a record and the circle
// that draws the Moon then.
struct PanelCase {
    std::size_t record;
    const char* moon_class;
    const char* what;
};

TEST_F(SvgDocument, PanelsDrawTheDiscsToScaleAtTheTruePositionAngle) {
    const std::vector<EclipseRecord> records = fixture();
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(1999, 2002), records)));
    std::map<std::int32_t, XMLElement*> panels;
    for (XMLElement* panel : with_class(root, "panel"))
        panels[panel->IntAttribute("data-lunation")] = panel;

    const PanelCase cases[] = {
        {0, "moon", "total, 62 degrees, 7 arcsec off centre"},
        {0, "moon-begin", "total at the begin, 312 degrees"},
        {0, "moon-end", "total at the end, 172 degrees"},
        {1, "moon", "annular, near 180 degrees"},
        {2, "moon", "partial, near 90 degrees (left)"},
        {3, "moon", "cut at sunset, near 270 degrees (right)"},
        {3, "moon-end", "at sunset"},
        {4, "moon", "just below 360 degrees"},
        {5, "moon", "just above 0 degrees"},
        {5, "moon-begin", "250.5 degrees"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const EclipseRecord& record = records[c.record];
        const std::string cls = c.moon_class;
        const EclipseInstant& at = cls == "moon" ? record.maximum
                                   : cls == "moon-begin" ? record.begin
                                                         : record.end;
        // Indexing the map with a lunation that has no panel inserts a null pointer, which the
        // next check catches.
        XMLElement* panel = panels[record.lunation];
        ASSERT_NE(panel, nullptr);
        const double scale = panel->DoubleAttribute("data-scale");
        ASSERT_GT(scale, 0.0);
        const Circle sun = circle(panel, "sun");
        const Circle moon = circle(panel, cls);
        const double distance = std::hypot(moon.x - sun.x, moon.y - sun.y) / scale;
        EXPECT_NEAR(distance, at.separation_arcsec, 0.005 * at.separation_arcsec);
        EXPECT_NEAR(sun.r / scale, at.sun_radius_arcsec, 0.005 * at.sun_radius_arcsec);
        EXPECT_NEAR(moon.r / scale, at.moon_radius_arcsec, 0.005 * at.moon_radius_arcsec);
        EXPECT_LT(angle_difference(position_angle(sun, moon), at.true_position_angle_deg), 1.0)
            << position_angle(sun, moon);
    }
}

TEST_F(SvgDocument, PanelsDrawTheHorizonOfGreatestEclipseOnlyWhereItCrossesThePicture) {
    const std::vector<EclipseRecord> records = fixture();
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(1999, 2002), records)));
    for (XMLElement* panel : with_class(root, "panel")) {
        const std::int32_t lunation = panel->IntAttribute("data-lunation");
        SCOPED_TRACE(lunation);
        const std::vector<XMLElement*> horizons = with_class(panel, "horizon");
        // Lunation 1250 is the fixture's sunset record, the one whose Sun stands 0.3 degrees high
        // at maximum.
        if (lunation != 1250) {
            EXPECT_TRUE(horizons.empty());  // the Sun 20 degrees and more high
            continue;
        }
        // 0.3 degrees = 1080 arcsec below the Sun's centre.
        ASSERT_EQ(horizons.size(), 1u);
        const double scale = panel->DoubleAttribute("data-scale");
        const Circle sun = circle(panel, "sun");
        // The drawing's y grows downwards, so a horizon below the Sun has the larger y and the
        // difference is positive. The altitude of the maximum counts: the -0.6 degrees at the end
        // would put the line above the Sun instead. The margin of 5.4 is half a percent of 1080.
        EXPECT_NEAR((horizons[0]->DoubleAttribute("y1") - sun.y) / scale, 1080.0, 5.4);
        EXPECT_DOUBLE_EQ(horizons[0]->DoubleAttribute("y1"), horizons[0]->DoubleAttribute("y2"));
    }
}

TEST_F(SvgDocument, PanelTextGivesTheTimesDurationAndSun) {
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(1999, 2002), fixture())));
    XMLElement* panel = with_class(root, "panel").front();
    std::string text;
    for (XMLElement* line = panel->FirstChildElement("text"); line != nullptr;
         line = line->NextSiblingElement("text"))
        text += std::string(line->GetText()) + "|";
    // Greatest eclipse JD 2451401.944 is 10:39:21.6 UT; begin and end 0.052 d
    // (1 h 14 min 52.8 s) either side, C2 and C3 0.0008 d (69.1 s).
    EXPECT_NE(text.find("1999-08-11  total|saros 145/21|"), std::string::npos) << text;
    // Each time is rounded to the second on its own: begin 09:24:28.8 gives 29, C2 10:38:12.48
    // gives 12, C3 10:40:30.72 gives 31 and end 11:54:14.4 gives 14. The bars between the lines
    // make the search check their order too.
    EXPECT_NE(text.find("begin|09:24:29|C2|10:38:12|greatest|10:39:22 UT|C3|10:40:31|"
                        "end|11:54:14|totality|2 min 18.2 s|magnitude|1.029|obscuration|"
                        "100.0 % of the disc|Sun altitude|56.0°|Sun azimuth|160.0° (from north)|"),
              std::string::npos)
        << text;
}

TEST_F(SvgDocument, MoreThan24RecordsGiveTheGreatestInDateOrderAndSaySo) {
    // 30 partial eclipses a year apart; magnitudes in a scrambled order.
    std::vector<EclipseRecord> records;
    std::vector<std::pair<double, std::int32_t>> by_magnitude;
    for (int i = 0; i < 30; ++i) {
        // 7 and 30 share no factor, so i * 7 mod 30 takes each value from 0 to 29 once and the
        // magnitudes 0.10 to 0.68 have no ties. The six smallest, at i = 0, 5, 9, 13, 22 and 26,
        // must lose their panels.
        const double magnitude = 0.1 + 0.02 * ((i * 7) % 30);
        records.push_back(eclipse(100 + 12 * i, 2451545.0 + 365.25 * i, EclipseType::partial,
                                  magnitude, 1000.0, 30.0 * i, 30.0, 950.0, 960.0));
        by_magnitude.push_back({magnitude, 100 + 12 * i});
    }
    // Sorting through reverse iterators puts the greatest magnitude first. The 24 kept lunations
    // are then sorted upwards, which is date order because lunation and date both grow with i.
    std::sort(by_magnitude.rbegin(), by_magnitude.rend());
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 24; ++i) expected.push_back(by_magnitude[i].second);
    std::sort(expected.begin(), expected.end());

    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(2000, 2029), records)));
    EXPECT_EQ(lunations(with_class(root, "panel")), expected);
    // The limit applies to panels only; the timeline still marks all 30 eclipses.
    EXPECT_EQ(with_class(root, "eclipse").size(), 30u);
    XMLElement* note = only(root, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->GetText(),
                 "The panels show the 24 eclipses of greatest magnitude of the 30, in date "
                 "order.");
}

// An empty canon is valid input: the document must still parse, and the note element carries this
// message in place of the one about the panel limit.
TEST_F(SvgDocument, NoRecordGivesAnEmptyTimelineAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(parse(svg_document(munich_run(2000, 2000), {})));
    EXPECT_TRUE(with_class(root, "eclipse").empty());
    EXPECT_TRUE(with_class(root, "panel").empty());
    XMLElement* note = only(root, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->GetText(),
                 "No eclipse reaches the least magnitude at this site in these years.");
}

TEST_F(SvgDocument, AFullCanonStaysUnderOneMegabyte) {
    // 3,000 eclipses over -1000..4000, more than a canon gives anywhere, with
    // long numbers: negative years and lunations, cut ends, central phases.
    std::vector<EclipseRecord> records;
    const double first_jd = 1355807.5;  // -1000 January 1
    for (int i = 0; i < 3000; ++i) {
        EclipseRecord record =
            eclipse(-37000 + 20 * i, first_jd + 608.7 * i,
                    i % 3 == 0 ? EclipseType::total : EclipseType::partial,
                    0.1234567 + (i % 97) / 100.0, 123.456789, 37.0 * i, 12.345678, 950.0,
                    960.0);
        if (i % 5 == 0) record.end_kind = LimitKind::sunset;
        records.push_back(record);
    }
    RunDescription run = munich_run(-1000, 4000);
    // Records with i a multiple of 97 have magnitude 0.1234567, just below this limit, yet 3000
    // marks are expected: the drawing shows the records it is given and does not filter them
    // again.
    run.settings.least_phase = 0.125;
    const std::string svg = svg_document(run, records);
    // Leaves about 333 bytes for each mark on average, before counting the 24 panels and the style
    // sheet.
    EXPECT_LT(svg.size(), 1000000u);
    ASSERT_NO_FATAL_FAILURE(parse(svg));
    EXPECT_EQ(with_class(root, "eclipse").size(), 3000u);
    EXPECT_EQ(with_class(root, "panel").size(), 24u);
}

// Rendering: rsvg-convert draws the document to PNG, and libpng reads back
// the pixel at the Sun's centre.

struct Rgb {
    int r, g, b;
};

// Allows each channel to differ by 3 of 255, which leaves room for small rounding differences in
// the rendered colour.
bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The fill a CSS rule of the document's style sheet gives a class:
// ".sun{fill:#f6c945;...}".
Rgb style_fill(const std::string& svg, const std::string& cls) {
    // The rule must appear in just this form, with fill first and six hexadecimal digits;
    // otherwise each channel is -1. For f6c945 the shifts and masks give 246, 201 and 69.
    const std::string rule = "." + cls + "{fill:#";
    const std::size_t at = svg.find(rule);
    if (at == std::string::npos) return {-1, -1, -1};
    const unsigned long hex = std::stoul(svg.substr(at + rule.size(), 6), nullptr, 16);
    return {static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xff),
            static_cast<int>(hex & 0xff)};
}

// The colour of the pixel that covers the point (x, y) of a PNG file.
bool png_pixel(const std::string& path, double x, double y, Rgb& colour) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reading the header fills in width and height. The format has to be set after it and before
    // the buffer is sized, because PNG_IMAGE_SIZE is computed from all three.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return false;
    const auto column = static_cast<std::size_t>(std::floor(x));
    const auto row = static_cast<std::size_t>(std::floor(y));
    if (column >= image.width || row >= image.height) return false;
    // Rows follow one another without padding, three bytes to a pixel, as the row stride of 0
    // passed above requests. A point outside the picture has already returned false and left the
    // colour unchanged.
    const unsigned char* pixel = &pixels[(row * image.width + column) * 3];
    colour = {pixel[0], pixel[1], pixel[2]};
    return true;
}

bool have_rsvg_convert() {
    // The shell's own lookup exits with 0 when the program is on the PATH, and its output is
    // discarded.
    return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

struct RenderCase {
    std::size_t record;
    const char* covering_class;  // what the Sun's centre shows
    const char* what;
};

TEST_F(SvgDocument, RendersWithRsvgConvertAndShowsWhatCoversTheSunsCentre) {
    if (!have_rsvg_convert())
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; "
                        "scripts/ensure-tools.sh installs it): rendering not checked";
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("umbrant-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<EclipseRecord> records = fixture();
    // In record 0 the Moon's centre is 7.2 arcsec from the Sun's, well within its radius of 973.8.
    // In record 2 the separation of 1150 exceeds the Moon's radius of 980, so the Sun's centre
    // stays uncovered.
    const RenderCase cases[] = {
        {0, "moon", "the total eclipse: the Moon's colour"},
        {2, "sun", "a partial eclipse whose Moon leaves the centre: the Sun's colour"},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawn with one record alone, so that the document has a single panel, as only() below
        // requires.
        const std::string svg = svg_document(munich_run(1999, 2002), {records[c.record]});
        const std::string base = (folder / std::to_string(c.record)).string();
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before the renderer opens it.
        std::ofstream(base + ".svg") << svg;
        const std::string command = "rsvg-convert -o '" + base + ".png' '" + base +
                                    ".svg' 2>'" + base + ".err'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream errors(base + ".err");
        std::stringstream said;
        said << errors.rdbuf();
        // The renderer can exit with 0 and still complain, so its captured error output must be
        // empty as well.
        EXPECT_EQ(said.str(), "") << "rsvg-convert warned";

        ASSERT_NO_FATAL_FAILURE(parse(svg));
        XMLElement* panel = only(root, "panel");
        ASSERT_NE(panel, nullptr);
        double x = 0, y = 0;
        // Circles are placed relative to their panel, so the panel's translation is added to reach
        // document coordinates. The lookup then takes one drawing unit as one pixel of the PNG.
        ASSERT_EQ(std::sscanf(panel->Attribute("transform"), "translate(%lf,%lf)", &x, &y), 2);
        const Circle sun = circle(panel, "sun");
        Rgb seen{};
        ASSERT_TRUE(png_pixel(base + ".png", x + sun.x, y + sun.y, seen));
        const Rgb expected = style_fill(svg, c.covering_class);
        EXPECT_TRUE(near(seen, expected)) << seen << " where " << c.covering_class << " is "
                                          << expected;
    }
    // Reached only when no ASSERT has failed; after such a failure the drawing, the picture and
    // the error text stay in the folder.
    std::filesystem::remove_all(folder);
}

}  // namespace
