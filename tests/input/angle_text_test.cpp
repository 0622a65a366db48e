#include "input/angle_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// One text for --lat (letters N and S, at most 90 degrees) or --lon (E
// and W, at most 180), and what it reads as: the degrees, or nothing.
struct AngleCase {
    const char* name;
    const char* text;
    bool longitude;
    std::optional<double> degrees;
};

constexpr double d_m_s(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

const AngleCase angle_cases[] = {
    // The forms: D, D.d, D:M, D:M.m, D:M:S, D:M:S.s, and the marks.
    {"Degrees", "48", false, 48.0},
    {"DecimalDegrees", "48.14", false, 48.14},
    {"PointOnly", "48.", false, 48.0},
    {"LeadingPoint", ".5", false, 0.5},
    {"DegreesMinutes", "48:08", false, d_m_s(48, 8, 0)},
    {"DegreesDecimalMinutes", "48:08.4", false, 48.14},
    {"DegreesMinutesSeconds", "48:08:24", false, 48.14},
    {"DecimalSeconds", "48:08:24.5", false, d_m_s(48, 8, 24.5)},
    {"DegreeSignMinutesSeconds", "48\u00b008'24\"N", false, 48.14},
    {"LetterDForTheDegreeSign", "48d08'24\"N", false, 48.14},
    {"DegreeSignDecimalMinutes", "48\u00b008.4'", false, 48.14},
    {"DegreeSignAlone", "48\u00b0", false, 48.0},
    // The prime and double prime as typeset, and the lookalikes that
    // pasted text carries for them.
    {"Primes", "48\u00b008\u203224\u2033N", false, 48.14},
    {"PrimeDecimalMinutes", "48\u00b008.4\u2032", false, 48.14},
    {"QuotationMarks", "48\u00b008\u201924\u201dN", false, 48.14},
    {"ModifierPrimes", "74\u00b000\u02b936\u02baW", true, -d_m_s(74, 0, 36)},
    {"PrimeAndAsciiSeconds", "48\u00b008\u203224\"", false, 48.14},
    {"OrdinalForTheDegreeSign", "48\u00ba08'24\"", false, std::nullopt},
    {"LeftQuotationMarks", "48\u00b008\u201824\u201c", false, std::nullopt},
    {"DoublePrimeForMinutes", "48\u00b008\u2033", false, std::nullopt},
    {"DecimalDegreesWithTheDegreeSign", "48.14\u00b0", false, 48.14},
    {"LastMinuteBelowSixty", "48:59.5", false, d_m_s(48, 59.5, 0)},
    {"LastSecondBelowSixty", "48:08:59.9", false, d_m_s(48, 8, 59.9)},
    // Hemisphere letters, either case, or a sign.
    {"North", "48.14N", false, 48.14},
    {"NorthLowerCase", "48.14n", false, 48.14},
    {"South", "33.9S", false, -33.9},
    {"SouthLowerCase", "33.9s", false, -33.9},
    {"MinusSign", "-33:54", false, -33.9},
    {"PlusSign", "+90", false, 90.0},
    {"East", "11.58E", true, 11.58},
    {"West", "74W", true, -74.0},
    {"WestMinutesSeconds", "74:00:36W", true, -d_m_s(74, 0, 36)},
    {"WestMarksLowerCase", "74\u00b000'36\"w", true, -d_m_s(74, 0, 36)},
    // The ranges, both ends included.
    {"SouthPole", "90S", false, -90.0},
    {"NorthPole", "90:00:00", false, 90.0},
    {"DateLineWest", "180W", true, -180.0},
    {"DateLineEast", "180", true, 180.0},
    {"BeyondThePole", "90:00:01", false, std::nullopt},
    {"LatitudeOver90", "91", false, std::nullopt},
    {"LongitudeOver180", "180.0001", true, std::nullopt},
    // Minutes and seconds stop below 60.
    {"SixtyMinutes", "48:60", false, std::nullopt},
    {"SixtySeconds", "48:08:60", false, std::nullopt},
    {"SixtyMinutesWithMarks", "48\u00b060'", false, std::nullopt},
    {"SixtySecondsWithMarks", "48\u00b008'60\"", false, std::nullopt},
    // A sign and a letter together, the other axis's letter, a letter twice
    // or in front.
    {"SignAndLetter", "-33.9S", false, std::nullopt},
    {"PlusAndLetter", "+11.58E", true, std::nullopt},
    {"LongitudeLetterOnLatitude", "48.14E", false, std::nullopt},
    {"LatitudeLetterOnLongitude", "74N", true, std::nullopt},
    {"LetterTwice", "74WW", true, std::nullopt},
    {"LeadingLetter", "N48", false, std::nullopt},
    {"LetterAlone", "N", false, std::nullopt},
    // Components: only the last has a fraction; no more than three; none
    // empty; every mark after the degrees given.
    {"FractionBeforeAColon", "48.5:30", false, std::nullopt},
    {"FourComponents", "48:08:24:1", false, std::nullopt},
    {"EmptyComponents", "48::", false, std::nullopt},
    {"TrailingColon", "48:", false, std::nullopt},
    {"LeadingColon", ":30", false, std::nullopt},
    {"SecondsWithoutMark", "48\u00b008'24", false, std::nullopt},
    {"MinutesWithoutMark", "48\u00b008", false, std::nullopt},
    // Nothing but the number: no exponent, words, blanks, second point or
    // hexadecimal form.
    {"Exponent", "1e1", false, std::nullopt},
    {"NotANumber", "nan", false, std::nullopt},
    {"Infinity", "inf", false, std::nullopt},
    {"LeadingBlank", " 48", false, std::nullopt},
    {"TrailingBlank", "48 ", false, std::nullopt},
    {"TwoPoints", "48.1.4", false, std::nullopt},
    {"Hexadecimal", "0x10", true, std::nullopt},
    {"Empty", "", false, std::nullopt},
};

TEST(Angle, ReadsEachFormAndRefusesTheRest) {
    for (const AngleCase& c : angle_cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " '" << c.text << "'");
        const std::optional<double> read =
            c.longitude ? angle(c.text, 'E', 'W', 180.0) : angle(c.text, 'N', 'S', 90.0);
        ASSERT_EQ(read.has_value(), c.degrees.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.degrees);
        }
    }
}

// Degrees, minutes and seconds read as the double nearest to the exact
// decimal, as the decimal's own text reads: the sum of D, M/60 and S/3600
// in doubles is off by an ulp for most of them (76:40:30 would echo as
// 76.67500000000001).
TEST(Angle, SexagesimalIsTheDoubleNearestTheExactValue) {
    struct Exact {
        const char* text;
        double degrees;
    };
    constexpr Exact exact[] = {
        {"76:40:30", 76.675},         {"42:20:24", 42.34},
        {"48:08:24", 48.14},          {"3:42", 3.7},
        {"12:34.5", 12.575},          {"0:00:00.36", 0.0001},
        {"89:59:59.964", 89.99999},   {"179:59:24", 179.99},
        {"33:54", 33.9},              {"74\u00b000\u203236\u2033", 74.01},
        {"0:0:0.0000000009", 0.0},    {"0:0:0.000000001", 1.0 / 3.6e12},
        {"48:08:24.0000000009", 48.14},
    };
    for (const Exact& e : exact) {
        SCOPED_TRACE(e.text);
        const std::optional<double> read = unsigned_angle(e.text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, e.degrees);
    }
}

// The character that an error line names: beyond ASCII and no mark.
TEST(Angle, ForeignMarkIsTheFirstCharacterThatIsNoMark) {
    EXPECT_EQ(foreign_mark("48\u00ba08'24\"N"), 0xbau);
    EXPECT_EQ(foreign_mark("48\u00b008\u201824\u201cN"), 0x2018u);
    EXPECT_EQ(foreign_mark("48\u00b008\u203224\u2033N"), 0u);
    EXPECT_EQ(foreign_mark("48:08:24x"), 0u);
    EXPECT_EQ(foreign_mark("48\xff"), 0u);
    EXPECT_EQ(foreign_mark("48\xe2\x80"), 0u);  // cut short
}

// "-0" keeps its sign, as the dialogue's answer does (the report's header
// then names the same hemisphere for both).
TEST(Angle, MinusZeroKeepsItsSign) {
    const std::optional<double> read = angle("-0", 'N', 'S', 90.0);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, 0.0);
    EXPECT_TRUE(std::signbit(*read));
}

}  // namespace
