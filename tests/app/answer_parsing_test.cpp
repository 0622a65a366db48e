/*
 * Checks how a typed line is turned into a number and how the text after that number is
 * classified. The tests run tables of line and expected result through four functions: two
 * readers, integer and real, and two predicates that look at what follows the number. The
 * predicates depend on where a reading ends the number, so the tables fix that end too: an
 * exponent without digits, a second point or a comma stops it. No state is shared, and the tests
 * can run in any order.
 */
#include "app/answer_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct IntegerCase {
    const char* line;
    std::int64_t value;
};

TEST(ParseIntegerAnswer, ReadsTheLeadingNumberOnly) {
    constexpr IntegerCase cases[] = {
        {"2000", 2000},
        {"  +2000abc", 2000},
        {"\t-1000", -1000},
        {"1999.9", 1999},          // stops at the decimal point
        {"2000 and letters", 2000},
        {"", 0},                   // empty line reads as zero
        {"letters", 0},
        {"+", 0},
        {"- 5", 0},                // the digits must follow the sign
        {"\r2000", 0},             // only blanks and tabs are skipped
        {"04000", 4000},
        {"-0", 0},
    };
    for (const IntegerCase& c : cases) {
        // The rows share one expectation, so a failure would not show which line caused it without
        // this trace. EXPECT_EQ does not stop the loop, and the remaining rows are still checked.
        SCOPED_TRACE(std::string("line: ") + c.line);
        EXPECT_EQ(parse_integer_answer(c.line), c.value);
    }
}

TEST(ParseIntegerAnswer, LongNumbersStayOutOfRangeInsteadOfWrapping) {
    // 2^64 + 2000 would wrap to 2000 in 64-bit arithmetic.
    EXPECT_EQ(parse_integer_answer("18446744073709553616"),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(parse_integer_answer("-18446744073709553616"),
              std::numeric_limits<std::int64_t>::min());
    // Far more digits than 64 bits hold: the result has to stay at the limit however many digits
    // follow.
    EXPECT_EQ(parse_integer_answer(std::string(500, '9')),
              std::numeric_limits<std::int64_t>::max());
    // Fits in 64 bits, so it must come back exact and not clamped; 32-bit arithmetic would wrap it
    // to 2000.
    EXPECT_EQ(parse_integer_answer("4294969296"), 4294969296);  // 2^32 + 2000
}

struct RealCase {
    const char* line;
    double value;
};

TEST(ParseRealAnswer, ReadsTheLeadingDecimalNumber) {
    // Unlike the integer reading, this one skips a leading carriage return, as the third row
    // shows.
    constexpr RealCase cases[] = {
        {"45.5", 45.5},
        {"-12.25", -12.25},
        {"  \t\r+90.0xyz", 90.0},
        {"1e1", 10.0},
        {"1.5E-1", 0.15},
        {"2e", 2.0},          // an exponent needs digits
        {"2e+", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"", 0.0},
        {"north", 0.0},
        {"1.2.3", 1.2},       // at most one decimal point
        {"0x1p3", 0.0},       // hexadecimal forms are not numbers here
        {"inf", 0.0},
        {"nan", 0.0},
        {"-inf", 0.0},
        {"1e-999", 0.0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::string("line: ") + c.line);
        // The comparison is exact, so an error in the last bit fails. It cannot tell -0.0 from
        // 0.0, which compare equal; the next test looks at the sign bit.
        EXPECT_EQ(parse_real_answer(c.line), c.value);
    }
}

TEST(ParseRealAnswer, KeepsTheSignOfZeroAndOverflowsToInfinity) {
    EXPECT_TRUE(std::signbit(parse_real_answer("-0.0")));
    EXPECT_TRUE(std::isinf(parse_real_answer("1e999")));
    EXPECT_TRUE(std::isinf(parse_real_answer(std::string(400, '9'))));
}

TEST(HemisphereLetterFollows, SeesNSEWAfterTheNumberOnly) {
    // An E can belong to the number or follow it: in "1e1w" the exponent is consumed and w is the
    // letter, while in "11.58E+" no digits follow, so the number ends at 11.58 and E counts.
    const struct {
        const char* line;
        bool letter;
    } cases[] = {
        {"11.58E", true},   {"11.58 e", true},  {"48.14N", true},  {"33.9s", true},
        {"74\tW", true},    {"-33.9 South", true}, {"11.58E+", true}, {"1e1w", true},
        {".5n", true},      {"11.58", false},   {"-11.58", false}, {"48,14", false},
        {"48,14N", false},  {"north", false},   {"", false},       {"1e1", false},
        {"11.58x", false},  {"11.58 \r", false}, {"5. E", true},  {"E5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line: ") + c.line);
        EXPECT_EQ(hemisphere_letter_follows(c.line), c.letter);
    }
}

}  // namespace

// A colon or an era word after the leading number, as each reading of the
// number ends it: the dialogue refuses such answers.
TEST(ColonOrEraFollows, SeesTheSexagesimalAndEraFormsAfterTheNumberOnly) {
    const struct {
        const char* line;
        // Expected results for the integer and the real reading of the same line. For "1999.5:30"
        // the integer ends before the point, so no colon follows it directly, while the real
        // number ends right before the colon.
        bool after_integer, after_real;
    } cases[] = {
        {"42:20:24", true, true},  {"3:42", true, true},     {"42 :20", true, true},
        {"-33:54", true, true},    {"42\t:", true, true},    {"585 BC", true, true},
        {"585BC", true, true},     {"585 bc", true, true},   {"585 Bce", true, true},
        {"585 B.C.", true, true},  {"585 b.c.e.", true, true}, {"2000 AD", true, true},
        {"2000 a.d.", true, true}, {"33 CE", true, true},    {"585 BC.", true, true},
        {"585 BC, Miletus", true, true}, {"585 BC5", true, true},
        // No era word: more letters, other words, or nothing after the number.
        {"585 CET", false, false}, {"585 BCX", false, false}, {"585 ADD", false, false},
        {"585 B", false, false},   {"585 A D", false, false}, {"585 B..C", false, false},
        {"180AD.f", false, false}, {"585 BCE.x", false, false}, {"585 AD.", true, true},
        {"585", false, false},     {"585 ", false, false},   {"BC 585", false, false},
        {":30", false, false},     {"", false, false},       {"north", false, false},
        {"48,14:", false, false},  {"11.58E", false, false},
        // The two readings end the number at different places.
        {"1999.5:30", false, true}, {"2.5 BC", false, true}, {"1e1:", false, true},
        {"1e:", false, false},     {"1. AD", false, true},  {"\n5:", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("line: ") + c.line);
        EXPECT_EQ(colon_or_era_follows(c.line, AnswerNumber::integer), c.after_integer);
        EXPECT_EQ(colon_or_era_follows(c.line, AnswerNumber::real), c.after_real);
    }
}
