// The temporary name's stem: the report's name and a dot where the whole
// temporary name fits the folder's longest name, else the name cut short at
// a character's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "commit/report_plan.h"

namespace {

// The random part that commit_report adds to the stem.
constexpr std::size_t suffix_length = 6;

TEST(TemporaryStem, FitsTheLongestNameAndKeepsAsMuchOfTheNameAsItCan) {
    const std::string a248(248, 'a');
    const std::string a249(249, 'a');
    const std::string a255(255, 'a');
    // A two-byte character (é) across byte 248, where a cut to 248 bytes
    // would split it.
    const std::string split = std::string(247, 'a') + "\xc3\xa9" + std::string(6, 'b');
    struct Case {
        const char* name;
        std::string report_name;
        long name_max;
        std::string stem;
    };
    const Case cases[] = {
        {"a short name", "umbrant.txt", 255, "umbrant.txt."},
        {"248 bytes: the whole temporary name is 255", a248, 255, a248 + "."},
        {"249 bytes: cut to 248", a249, 255, a248 + "."},
        {"255 bytes: cut to 248", a255, 255, a248 + "."},
        {"a character across the cut is left out whole", split, 255, std::string(247, 'a') + "."},
        {"a file system of 14-byte names", "umbrant.txt", 14, "umbrant."},
        {"no longest name known (pathconf failed): NAME_MAX", a255, -1, a248 + "."},
        {"a longest name shorter than the suffix", "umbrant.txt", 5, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(temporary_stem_for(c.report_name, c.name_max), c.stem);
    }
}

TEST(TemporaryStem, EveryNameUpToTheLongestGivesATemporaryNameThatFits) {
    for (const long name_max : {14L, 255L}) {
        for (std::size_t length = 1; length <= static_cast<std::size_t>(name_max); ++length) {
            SCOPED_TRACE(length);
            const std::string stem = temporary_stem_for(std::string(length, 'x'), name_max);
            // As long as it may be, and no longer: the name is cut only
            // where the temporary name would pass the longest.
            EXPECT_EQ(stem.size() + suffix_length,
                      std::min(length + 1 + suffix_length, static_cast<std::size_t>(name_max)));
            EXPECT_EQ(stem.back(), '.');
        }
    }
}

}  // namespace
