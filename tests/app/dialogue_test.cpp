#include "app/dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"

namespace {

// The prompts are compared character for character, trailing space included, so a change of
// wording in the dialogue has to be made here too. They hold no newline because the typed answer
// is not part of the captured output.
const std::string first_prompt = "First year [-1000 - +4000]? ";
const std::string last_prompt = "Last year [-1000 - +4000]? ";
const std::string latitude_prompt =
    "Latitude of observer [-90.0 - +90.0, positive is NORTH]? ";
const std::string longitude_prompt =
    "Longitude of observer [-180.0 - +180.0, positive is WEST]? ";
const std::string phase_prompt = "Phase no less than [0.0 - 1.0]? ";
const std::string rejected = "Incorrect value.\n";

TEST(ReadSettings, RejectsEveryKindOfBadAnswerAndAsksTheSameQuestionAgain) {
    // Seventeen lines answer five questions: 3, 2, 3, 1 and 3 refusals, then one accepted answer
    // each. The lower bound of the last year is the first year just accepted, which is why 1999.9
    // and 0 fail here after 2000.
    ScriptedInput in(
        "4001\n"        // above the range
        "-1001\n"
        "99999999999999999999999\n"  // far too many digits: out of range
        "  +2000abc\n"  // accepted as 2000
        "1999.9\n"      // reads as 1999, below the first year
        "letters\n"     // reads as 0, below the first year
        "2000\n"
        "90.01\n"
        "-90.0001\n"
        "1e999\n"       // infinite
        "-33.5\n"
        "180.5\n"
        "\n"            // empty: 0.0, accepted
        "1.0001\n"
        "-0.1\n"
        "1e1\n"
        "0.5\n");
    CapturedOutput out;
    const auto settings = read_settings(in.stream(), out.stream());
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->first_year, 2000);
    EXPECT_EQ(settings->last_year, 2000);
    EXPECT_EQ(settings->site.latitude, -33.5);
    EXPECT_EQ(settings->site.longitude, 0.0);
    EXPECT_EQ(settings->least_phase, 0.5);

    // Each question stands once more than it is refused, and the text runs on directly from one
    // prompt to the next.
    const std::string expected =
        first_prompt + rejected + first_prompt + rejected + first_prompt + rejected +
        first_prompt +
        last_prompt + rejected + last_prompt + rejected + last_prompt +
        latitude_prompt + rejected + latitude_prompt + rejected + latitude_prompt +
        rejected + latitude_prompt +
        longitude_prompt + rejected + longitude_prompt +
        phase_prompt + rejected + phase_prompt + rejected + phase_prompt + rejected +
        phase_prompt;
    EXPECT_EQ(out.text(), expected);
}

// One script of five answers with the settings it must give, none of them refused.
struct BoundaryCase {
    const char* answers;
    std::int32_t first_year, last_year;
    double latitude, longitude, least_phase;
};

TEST(ReadSettings, AcceptsTheInclusiveBounds) {
    const BoundaryCase cases[] = {
        {"-1000\n4000\n90\n-180\n0\n", -1000, 4000, 90.0, -180.0, 0.0},
        {"4000\n4000\n-90\n180\n1\n", 4000, 4000, -90.0, 180.0, 1.0},
        {"0\n0\n90.0\n0\n1.0\n", 0, 0, 90.0, 0.0, 1.0},
        // Letters read as zero, which every question accepts.
        {"abc\nxyz\nnorth\nwest\nany\n", 0, 0, 0.0, 0.0, 0.0},
        // Carriage returns of a DOS file end the number like any other letter.
        {"1999\r\n2001\r\n45.5\r\n-12.25\r\n0.5\r\n", 1999, 2001, 45.5, -12.25, 0.5},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.answers);
        ScriptedInput in(c.answers);
        CapturedOutput out;
        const auto settings = read_settings(in.stream(), out.stream());
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->first_year, c.first_year);
        EXPECT_EQ(settings->last_year, c.last_year);
        EXPECT_EQ(settings->site.latitude, c.latitude);
        EXPECT_EQ(settings->site.longitude, c.longitude);
        EXPECT_EQ(settings->least_phase, c.least_phase);
        // A refused bound would also shift the script: if 90 were turned down, the next line,
        // -180, would be taken as the latitude.
        EXPECT_EQ(out.text().find(rejected), std::string::npos);
    }
}

// A hemisphere letter after the number of a latitude or longitude: the
// dialogue counts west positive, so "11.58E" read as 11.58 would put the
// site 11.58 degrees WEST. Such an answer is refused and asked again; an
// answer without one reads as before, a comma ending the number.
TEST(ReadSettings, RefusesAHemisphereLetterAfterTheLatitudeOrLongitude) {
    // In the third row the comma ends 48,14 at 48.0, and the E of 11.58E+ has no exponent digits,
    // so it counts as a hemisphere letter. W is refused like E, although west is already the
    // positive direction.
    const struct {
        const char* answers;
        int latitude_rejections, longitude_rejections;
        double latitude, longitude;
    } cases[] = {
        {"2000\n2000\n48.14N\n48.14\n11.58E\n-11.58\n0\n", 1, 1, 48.14, -11.58},
        {"2000\n2000\n48.14 n\n33.9s\n-33.9\n11.58 e\n11.58w\n11.58\n0\n", 2, 2, -33.9, 11.58},
        {"2000\n2000\n48.14\tNorth\n48,14\n11.58E+\n74 West\n74\n0\n", 1, 2, 48.0, 74.0},
        // No number: zero, as before; a complete exponent is the number's.
        {"2000\n2000\nnorth\n1e1\n0\n", 0, 0, 0.0, 10.0},
        {"2000\n2000\n48.14 N\n48.14\n-11.58\n0\n", 1, 0, 48.14, -11.58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        ScriptedInput in(c.answers);
        CapturedOutput out;
        const auto settings = read_settings(in.stream(), out.stream());
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->site.latitude, c.latitude);
        EXPECT_EQ(settings->site.longitude, c.longitude);
        // The years and the phase are accepted at once in these rows, so just the two coordinates
        // repeat. With 1 and 2 refusals, latitude is asked twice and longitude three times.
        std::string expected = first_prompt + last_prompt;
        for (int i = 0; i < c.latitude_rejections; ++i) expected += latitude_prompt + rejected;
        expected += latitude_prompt;
        for (int i = 0; i < c.longitude_rejections; ++i) expected += longitude_prompt + rejected;
        expected += longitude_prompt + phase_prompt;
        EXPECT_EQ(out.text(), expected);
    }
}

// A number followed by a colon (degrees and minutes, "42:20:24" for
// Burgos) or by an era word ("585 BC") would be misread as its leading
// number: 42 degrees, the year 585. Such an answer is refused and asked
// again, in every question; the next answer reads as before.
TEST(ReadSettings, RefusesAColonOrAnEraWordAfterAnyNumber) {
    ScriptedInput in(
        "585 BC\n-584\n2000 AD\n-584\n42:20:24\n42.34\n3:42\n3 :42\n3.7\n0.5 CE\n0\n");
    CapturedOutput out;
    const auto settings = read_settings(in.stream(), out.stream());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->first_year, -584);
    EXPECT_EQ(settings->last_year, -584);
    EXPECT_EQ(settings->site.latitude, 42.34);
    EXPECT_EQ(settings->site.longitude, 3.7);
    EXPECT_EQ(settings->least_phase, 0.0);
    EXPECT_EQ(out.text(), first_prompt + rejected + first_prompt + last_prompt + rejected +
                              last_prompt + latitude_prompt + rejected + latitude_prompt +
                              longitude_prompt + rejected + longitude_prompt + rejected +
                              longitude_prompt + phase_prompt + rejected + phase_prompt);
}

// The phase and the years are no coordinates: letters after them are
// ignored as before.
TEST(ReadSettings, ReadsLettersAfterTheYearsAndThePhaseAsBefore) {
    // The e of 0.5e begins no complete exponent, so the number ends at 0.5.
    ScriptedInput in("2000E\n2001N\n45\n10\n0.5e\n");
    CapturedOutput out;
    const auto settings = read_settings(in.stream(), out.stream());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->first_year, 2000);
    EXPECT_EQ(settings->last_year, 2001);
    EXPECT_EQ(settings->least_phase, 0.5);
    EXPECT_EQ(out.text().find(rejected), std::string::npos);
}

TEST(ReadSettings, EndsWithoutSettingsWhenTheInputEndsAtAnyQuestion) {
    // The first five scripts run out at successive questions; the last runs out when the first
    // year is asked again after a refusal. An empty line differs from the end of input: it reads
    // as zero.
    const char* truncated[] = {"", "2000\n", "2000\n2000\n", "2000\n2000\n45\n",
                               "2000\n2000\n45\n10\n", "4001\n"};
    for (const char* answers : truncated) {
        SCOPED_TRACE(answers);
        ScriptedInput in(answers);
        CapturedOutput out;
        EXPECT_FALSE(read_settings(in.stream(), out.stream()).has_value());
    }
}

TEST(ReadSettings, TakesALastLineWithoutNewline) {
    // The end of input closes the phase answer here in place of a newline.
    ScriptedInput in("2000\n2000\n45\n10\n0.25");
    CapturedOutput out;
    const auto settings = read_settings(in.stream(), out.stream());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->least_phase, 0.25);
}

TEST(ReadAnswerLine, KeepsTheFirstKilobytesOfAVeryLongLineAndDropsTheRest) {
    // 1,048,578 characters, so that the line exceeds the limit.
    const std::string line = "12" + std::string(1 << 20, 'x');
    ScriptedInput in(line + "\n2000\n");
    std::string got;
    ASSERT_TRUE(read_answer_line(in.stream(), got));
    EXPECT_EQ(got, line.substr(0, answer_line_limit));
    // The rest of the long line must be consumed up to its newline, or the leftover letters would
    // answer the next question. The reused string must hold the new line alone.
    ASSERT_TRUE(read_answer_line(in.stream(), got));
    EXPECT_EQ(got, "2000");
    EXPECT_FALSE(read_answer_line(in.stream(), got));
}

}  // namespace
