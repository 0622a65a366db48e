/*
 * Checks the edit distance between two texts and the choice of a suggested name that rests on such
 * distances. Tables of cases drive both: the distance is tried in both directions and at its
 * limit, then names are looked up in a short list of time zones. The last test uses lists of its
 * own, because there the order of the names decides the result.
 */
#include "input/nearest_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Distances worked by hand.
struct DistanceCase {
    const char* name;
    const char* a;
    const char* b;
    bool ignore_case;
    std::size_t distance;
};

// The swap case tells this distance from the plain one, which would count 2 for "Eruope". In the
// last case 0x89 and 0xa9 differ only in bit 0x20, the bit that separates ASCII cases, so a
// careless fold would give 0.
const DistanceCase distance_cases[] = {
    {"Equal", "Europe/Berlin", "Europe/Berlin", false, 0},
    {"CaseCountsWhenAsked", "europe/berlin", "Europe/Berlin", false, 2},
    {"CaseIgnored", "EUROPE/berlin", "Europe/Berlin", true, 0},
    {"OneReplaced", "Europe/Bxrlin", "Europe/Berlin", false, 1},
    {"OneInserted", "Europe/Berrlin", "Europe/Berlin", false, 1},
    {"OneDeleted", "Europe/Berln", "Europe/Berlin", false, 1},
    {"AdjacentSwapIsOne", "Eruope/Berlin", "Europe/Berlin", false, 1},
    {"ThreeReplaced", "Europe/Munich", "Europe/Monaco", false, 3},
    {"EmptyToWord", "", "lat", false, 3},
    {"WordToEmpty", "lat", "", false, 3},
    {"KittenSitting", "kitten", "sitting", false, 3},
    // Only ASCII letters fold: a byte above 0x7f is compared as it is.
    {"NonAsciiNotFolded", "\xc3\x89", "\xc3\xa9", true, 1},
};

TEST(EditDistance, GivesTheHandWorkedDistance) {
    for (const DistanceCase& c : distance_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edit_distance(c.a, c.b, c.ignore_case, 100), c.distance);
        // The distance must not depend on which text comes first; the limit of 100 is never
        // reached here.
        EXPECT_EQ(edit_distance(c.b, c.a, c.ignore_case, 100), c.distance);
    }
}

TEST(EditDistance, StopsAtItsLimit) {
    // Beyond the limit the answer is limit + 1, whatever the true distance.
    EXPECT_EQ(edit_distance("kitten", "sitting", false, 2), 3u);
    // The limit itself is still a true distance. The line above also gives 3, but there it means
    // "more than 2", so a result must be read against its limit.
    EXPECT_EQ(edit_distance("kitten", "sitting", false, 3), 3u);
    EXPECT_EQ(edit_distance("abcdefgh", "stuvwxyz", false, 1), 2u);
    EXPECT_EQ(edit_distance(std::string(100000, 'x'), "lat", false, 5), 6u);
}

const std::vector<std::string> zones = {
    "America/Chicago", "America/New_York", "Europe/Berlin", "Europe/Monaco",
    "Europe/Paris",    "Pacific/Chatham",  "UTC",
};

struct NearestCase {
    const char* name;
    std::string given;
    bool ignore_case;
    std::optional<std::string> nearest;
};

// Munich is 3 edits from Monaco and is matched, while "xyz" is also 3 from "UTC" and is not: no
// single fixed bound satisfies both.
const NearestCase nearest_cases[] = {
    {"WrongCase", "europe/berlin", true, "Europe/Berlin"},
    {"WrongCaseCounted", "europe/berlin", false, "Europe/Berlin"},
    {"Typo", "America/Chicgo", true, "America/Chicago"},
    {"SpaceForUnderscore", "America/New York", true, "America/New_York"},
    {"NearestByEditsNotByPlace", "Europe/Munich", true, "Europe/Monaco"},
    {"ExactNameReturned", "Europe/Paris", false, "Europe/Paris"},
    {"NothingNear", "Mars/Olympus_Mons", true, std::nullopt},
    {"ShortNameOneEditAway", "UTX", true, "UTC"},
    {"ShortNameTooFar", "xyz", true, std::nullopt},
    {"Empty", "", true, std::nullopt},
    {"HugeText", std::string(100000, 'E'), true, std::nullopt},
};

TEST(NearestName, SuggestsTheNearestNameWithinTheBound) {
    for (const NearestCase& c : nearest_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearest_name(c.given, zones, c.ignore_case), c.nearest);
    }
}

TEST(NearestName, OfEquallyNearNamesTakesTheFirst) {
    // "Europe/Parks" is one edit from both; the order of `known` decides.
    const std::vector<std::string> two = {"Europe/Parts", "Europe/Paris"};
    EXPECT_EQ(nearest_name("Europe/Parks", two, false), "Europe/Parts");
    const std::vector<std::string> swapped = {"Europe/Paris", "Europe/Parts"};
    EXPECT_EQ(nearest_name("Europe/Parks", swapped, false), "Europe/Paris");
    // A nearer name later in the list wins over a farther one first.
    const std::vector<std::string> later = {"Europe/Pxrts", "Europe/Paris"};
    // "Europe/Parix" is 3 edits from the first name and 1 from the second.
    EXPECT_EQ(nearest_name("Europe/Parix", later, false), "Europe/Paris");
}

}  // namespace
