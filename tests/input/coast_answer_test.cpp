// The coastline reader's answer as the parent checks it: lines come back as
// written; any answer that is cut, padded, inconsistent in its lengths or
// holds a point beyond the bins of the box is refused whole.
#include "input/coast_answer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Europe's map: 10 W to 40 E, 35 N to 70 N.
constexpr CoastBox europe{-10.0, 40.0, 35.0, 70.0};

// Lines of different lengths, so a reader that used one line's count for the other would fail. Two
// points is also the shortest line accepted.
const std::vector<MapLine> two_lines = {
    {{-9.5, 38.7}, {-9.1, 38.9}, {-8.6, 41.1}},
    {{12.0, 55.0}, {12.5, 55.6}},
};

TEST(CoastAnswer, LinesComeBackAsWritten) {
    std::vector<MapLine> lines;
    // Starts filled, so that the empty string checked below proves that a success clears it.
    std::string reason = "unset";
    ASSERT_TRUE(decode_coast_answer(coast_lines_answer(two_lines), europe, lines, reason));
    ASSERT_EQ(lines.size(), two_lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        ASSERT_EQ(lines[l].size(), two_lines[l].size());
        for (std::size_t p = 0; p < lines[l].size(); ++p) {
            EXPECT_EQ(lines[l][p].longitude_deg, two_lines[l][p].longitude_deg);
            EXPECT_EQ(lines[l][p].latitude_deg, two_lines[l][p].latitude_deg);
        }
    }
    EXPECT_EQ(reason, "");
    // lines still holds the two lines of the first call, so finding it empty shows that a success
    // replaces old content rather than appending to it.
    ASSERT_TRUE(decode_coast_answer(coast_lines_answer({}), europe, lines, reason));
    EXPECT_TRUE(lines.empty());
}

TEST(CoastAnswer, AProblemComesBackAsItsReason) {
    // Filled beforehand, so that a refused answer which cleared the lines would show in their
    // count.
    std::vector<MapLine> lines = two_lines;
    std::string reason;
    EXPECT_FALSE(decode_coast_answer(coast_problem_answer("libnetcdf cannot open it"), europe,
                                     lines, reason));
    EXPECT_EQ(reason, "libnetcdf cannot open it");
    EXPECT_EQ(lines.size(), two_lines.size()) << "lines touched by a refused answer";
    // A long problem is cut to 200 bytes, and still decodes.
    EXPECT_FALSE(decode_coast_answer(coast_problem_answer(std::string(1000, 'x')), europe, lines,
                                     reason));
    EXPECT_EQ(reason, std::string(200, 'x'));
}

// The offset of line 0's point count (after the tag and the line count),
// and of its first point's longitude.
constexpr std::size_t first_count_at = 16;
// The 8-byte count at 16 ends at 24. Longitude comes before latitude, 8 bytes each, so the first
// latitude lies at 32.
constexpr std::size_t first_longitude_at = 24;

// Takes the bytes by value, so the shared answer stays whole for the other cases. No bounds are
// checked: at + 8 must not exceed the size.
std::string with_u64(std::string bytes, std::size_t at, std::uint64_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
}

std::string with_double(std::string bytes, std::size_t at, double value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
}

// reason only points into one of the strings below, which must therefore outlive the tests.
struct BadAnswer {
    const char* name;
    std::string bytes;
    const char* reason;
};

class CoastAnswerRefuses : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(CoastAnswerRefuses, Whole) {
    const BadAnswer& c = GetParam();
    std::vector<MapLine> lines;
    std::string reason;
    EXPECT_FALSE(decode_coast_answer(c.bytes, europe, lines, reason));
    // CutInAPoint leaves the first line whole, so an empty result also rules out handing over
    // lines read before the fault.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(reason, c.reason);
}

// Must stay defined after two_lines: objects in one file are initialised in order of definition.
const std::string good = coast_lines_answer(two_lines);
const std::string malformed = "its reader gave a malformed answer";
const std::string outside = "its reader gave a point outside the map's bins";
const std::string problem = coast_problem_answer("no variable");

// Offset 8 holds the line count in a good answer, but the text's length in a problem. A point
// count of ~0 / 2 is 2^63 - 1, whose size at 16 bytes a point overflows 64 bits. Longitudes may
// run from -10 - 180 = -190 to 40 + 180 = 220; the cases miss these by 0.001.
INSTANTIATE_TEST_SUITE_P(
    Answers, CoastAnswerRefuses,
    ::testing::Values(
        BadAnswer{"Empty", "", malformed.c_str()},
        BadAnswer{"TagOnly", good.substr(0, 8), malformed.c_str()},
        BadAnswer{"CutInAPoint", good.substr(0, good.size() - 20), malformed.c_str()},
        BadAnswer{"WithoutItsEnd", good.substr(0, good.size() - 8), malformed.c_str()},
        BadAnswer{"BytesAfterItsEnd", good + "x", malformed.c_str()},
        BadAnswer{"OtherTag", "XXXXXXXX" + good.substr(8), malformed.c_str()},
        BadAnswer{"MoreLinesThanItHolds", with_u64(good, 8, 3), malformed.c_str()},
        BadAnswer{"LineCountNear2To64", with_u64(good, 8, ~std::uint64_t{0}), malformed.c_str()},
        BadAnswer{"PointCountNear2To64", with_u64(good, first_count_at, ~std::uint64_t{0} / 2),
                  malformed.c_str()},
        BadAnswer{"PointCountBeyondTheAnswer", with_u64(good, first_count_at, 100),
                  malformed.c_str()},
        BadAnswer{"LineOfOnePoint", with_u64(good, first_count_at, 1), malformed.c_str()},
        BadAnswer{"NaNLongitude",
                  with_double(good, first_longitude_at, std::numeric_limits<double>::quiet_NaN()),
                  outside.c_str()},
        BadAnswer{"InfiniteLatitude",
                  with_double(good, first_longitude_at + 8, std::numeric_limits<double>::infinity()),
                  outside.c_str()},
        BadAnswer{"LatitudeBeyondThePole", with_double(good, first_longitude_at + 8, 90.001),
                  outside.c_str()},
        // The box's east edge, 40 E, and the largest bin, 180 degrees.
        BadAnswer{"LongitudeBeyondTheBins", with_double(good, first_longitude_at, 220.001),
                  outside.c_str()},
        BadAnswer{"LongitudeBeforeTheBins", with_double(good, first_longitude_at, -190.001),
                  outside.c_str()},
        BadAnswer{"ProblemCut", problem.substr(0, problem.size() - 3), malformed.c_str()},
        BadAnswer{"ProblemLongerThanItsLimit", with_u64(problem, 8, 201), malformed.c_str()},
        BadAnswer{"ProblemPadded", problem + "x", malformed.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds themselves are inside the range, unlike the cases 0.001 beyond them. The first point
// takes the west and south bounds, the second the east and north.
TEST(CoastAnswer, PointsAtTheBoundsOfTheBinsAreKept) {
    std::vector<MapLine> lines;
    std::string reason;
    const std::vector<MapLine> edges = {{{-190.0, -90.0}, {220.0, 90.0}}};
    EXPECT_TRUE(decode_coast_answer(coast_lines_answer(edges), europe, lines, reason)) << reason;
}

}  // namespace
