// Zones checked before the run: names refused, damaged zone files refused
// with a line that says what is wrong, never a crash or a hang. The files
// are written into a private folder that TZDIR points at; the system's
// database is only read.
#include "output/zone_rules.h"

#include "output/local_clock.h"
#include "output/zone_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zone_files;

// Each test runs with TZDIR pointing at its own folder, and the tests fill it through write() and
// list(). TZDIR belongs to the whole process, so TearDown must put it back before tests that use
// the system's database run.
class ZoneRules : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZDIR");
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        // had_ keeps an unset TZDIR apart from one set to an empty string.
        if (old != nullptr) saved_ = old;
        had_ = old != nullptr;
        // The process id and the test's name keep test processes running in parallel out of each
        // other's folders. Remains under the same path are removed before use.
        folder_ = std::filesystem::temp_directory_path() /
                  ("umbrant-zones-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        // Creates folder_ along with Test; an ofstream makes no folders, so write() relies on this
        // for names such as "Test/Good".
        std::filesystem::create_directories(folder_ / "Test");
        setenv("TZDIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (had_) setenv("TZDIR", saved_.c_str(), 1);
        else unsetenv("TZDIR");
        std::filesystem::remove_all(folder_);
    }
    // Writes the zone `name` and lists it (with `listed`) in tzdata.zi.
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a check opens it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        list(name);
    }
    void list(const std::string& name) {
        // Appending lets a test list several zones; the first call creates the file. The line has
        // the compact form of a zone: name, offset of 1 hour, no rules, abbreviation CET.
        std::ofstream(folder_ / "tzdata.zi", std::ios::app) << "Z " << name << " 1 - CET\n";
    }
    std::filesystem::path folder_;
    std::string saved_;
    bool had_ = false;
};

// Each case its own name: Abseil keeps every zone it loaded (or failed to
// load) under its name for the life of the process.
struct DamageCase {
    const char* name;
    // A std::string, since zone files hold NUL bytes that would end a C string.
    std::string bytes;
    ZoneRefusal refusal;
    const char* detail;  // a part of the detail line
};

std::vector<DamageCase> damage_cases() {
    const std::string good = tzif(central_european());
    ZoneFile bad_abbreviation = central_european();
    // "LMT" and its NUL fill bytes 0 to 3, so byte 4 is the C of CET. Type 1 still points there
    // and now reads "\x08ET".
    bad_abbreviation.abbreviations[4] = '\x08';
    ZoneFile long_abbreviation = central_european();
    // The longer name moves CEST: 4 bytes for LMT and 10 for CETCETCET put it at 14, hence the new
    // index below. The length 19 is passed because the text has NULs inside.
    long_abbreviation.abbreviations = std::string("LMT\0CETCETCET\0CEST\0", 19);
    long_abbreviation.types[2].abbreviation_index = 14;
    long_abbreviation.rule = "";
    ZoneFile index_past_names = central_european();
    // The names take 13 bytes, so 40 points outside them.
    index_past_names.types[1].abbreviation_index = 40;
    ZoneFile day_long_offset = central_european();
    // 27 hours are 97200 s, more than the 86400 s of a day. Type 1 is the one the single
    // transition changes to.
    day_long_offset.types[1].offset_seconds = 27 * 3600;
    day_long_offset.rule = "";
    ZoneFile least_offset = central_european();
    // The least 32-bit value has no positive counterpart, so negating it as an int would overflow.
    least_offset.types[1].offset_seconds = INT_MIN;
    least_offset.rule = "";
    ZoneFile no_types = central_european();
    no_types.types.clear();
    no_types.abbreviations.clear();
    // The transition stays and refers to type 0, while the header, given a type count of 0 below,
    // announces none.
    no_types.type_indices = {0};
    return {
        {"Test/Good", good, ZoneRefusal::none, ""},
        {"Test/Empty", "", ZoneRefusal::damaged, "does not load"},
        {"Test/Truncated", good.substr(0, good.size() / 2), ZoneRefusal::damaged, "does not load"},
        {"Test/Garbled", "TZif2" + std::string(200, '\xff'), ZoneRefusal::damaged, "does not load"},
        {"Test/NotTzif", "Europe/Berlin\n", ZoneRefusal::damaged, "does not load"},
        {"Test/NoTypes", tzif(no_types, 0), ZoneRefusal::damaged, "does not load"},
        {"Test/ControlByteInAbbreviation", tzif(bad_abbreviation), ZoneRefusal::damaged,
         "abbreviation '\\x08ET'"},
        {"Test/AbbreviationTooLong", tzif(long_abbreviation), ZoneRefusal::damaged,
         "abbreviation 'CETCETCET'"},
        {"Test/AbbreviationIndexPastNames", tzif(index_past_names), ZoneRefusal::damaged, "does not load"},
        {"Test/OffsetBeyondADay", tzif(day_long_offset), ZoneRefusal::damaged, "does not load"},
        {"Test/OffsetIntMin", tzif(least_offset), ZoneRefusal::damaged, "does not load"},
        {"Test/TooLong", good + std::string(largest_zone_file_bytes, '\0'),
         ZoneRefusal::unreadable, "bytes long"},
    };
}

TEST_F(ZoneRules, RefusesADamagedFileWithWhatIsWrong) {
    for (const DamageCase& c : damage_cases()) {
        SCOPED_TRACE(c.name);
        // The file and its listing must be in place before the check, which is made once for this
        // name.
        write(c.name, c.bytes);
        const ZoneCheck check = check_time_zone(c.name);
        EXPECT_EQ(check.refusal, c.refusal) << check.detail;
        EXPECT_NE(check.detail.find(c.detail), std::string::npos) << check.detail;
        const std::string line = zone_refusal_line(c.name, check, "a zone");
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative
        // and fail. A raw newline or escape byte in the line fails here.
        for (char byte : line) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << line;
    }
}

TEST_F(ZoneRules, AGoodFileGoesOnWithItsRule) {
    write("Test/Ruled", tzif(central_european()));
    ASSERT_EQ(check_time_zone("Test/Ruled").refusal, ZoneRefusal::none);
    RunDescription run{};
    run.time_zone = "Test/Ruled";
    // 1850 March 1 (before the one transition), 2038 July 15 and 3000
    // January 15 at 12h UT: the rule alone gives summer and winter.
    struct { double jd_ut; int offset_seconds; const char* abbreviation; } at[] = {
        {2396817.5, 3208, "LMT"}, {2465620.0, 7200, "CEST"}, {2816802.0, 3600, "CET"}};
    // The July date is Unix second 2162808000, beyond 2147483647, the last a signed 32-bit time
    // holds. The 1893 transition alone would leave CET at 3600 s, so 7200 s shows the rule at
    // work.
    for (const auto& a : at) {
        const auto clock = clock_reading(run, a.jd_ut);
        // An ASSERT leaves the test here, so the lines below never dereference an empty result.
        ASSERT_TRUE(clock.has_value());
        EXPECT_EQ(clock->offset_seconds, a.offset_seconds);
        EXPECT_EQ(clock->abbreviation, a.abbreviation);
    }
}

TEST_F(ZoneRules, RefusesAFifoWithoutWaitingForIt) {
    // A blocking open of a FIFO for reading waits for a writer, and this test starts none, so such
    // an open would hang.
    ASSERT_EQ(mkfifo((folder_ / "Test/Fifo").c_str(), 0600), 0);
    list("Test/Fifo");
    const ZoneCheck check = check_time_zone("Test/Fifo");
    EXPECT_EQ(check.refusal, ZoneRefusal::unreadable);
    EXPECT_NE(check.detail.find("not a regular file"), std::string::npos) << check.detail;
}

TEST_F(ZoneRules, RefusesADirectory) {
    std::filesystem::create_directories(folder_ / "Test/Folder");
    // Listed so that the refusal comes from the kind of file; an unlisted name is refused as
    // unknown.
    list("Test/Folder");
    const ZoneCheck check = check_time_zone("Test/Folder");
    EXPECT_EQ(check.refusal, ZoneRefusal::unreadable);
    EXPECT_NE(check.detail.find("is a directory"), std::string::npos) << check.detail;
}

TEST_F(ZoneRules, KnowsOnlyTheListedNamesAndSuggestsTheNearest) {
    write("Test/Listed", tzif(central_european()));
    // Written directly instead of through write(), which would list it. The bytes equal those of
    // Test/Listed, so the listing alone makes the difference.
    std::ofstream(folder_ / "Test/Unlisted", std::ios::binary) << tzif(central_european());
    EXPECT_EQ(check_time_zone("Test/Listed").refusal, ZoneRefusal::none);
    EXPECT_EQ(check_time_zone("Test/Unlisted").refusal, ZoneRefusal::unknown);
    const ZoneCheck wrong_case = check_time_zone("test/listed");
    EXPECT_EQ(wrong_case.refusal, ZoneRefusal::unknown);
    EXPECT_EQ(wrong_case.suggestion, "Test/Listed");
    EXPECT_EQ(zone_refusal_line("test/listed", wrong_case, "a zone"),
              "umbrant: invalid --tz 'test/listed': expected a zone; did you mean Test/Listed?");
}

// Names refused before any file is looked at (the system's database).
struct NameCase {
    const char* name;
    std::string zone;
    ZoneRefusal refusal;
};

// The accepted names need an installed database that lists them. The overlong name is one letter
// past the limit and otherwise plain, so its length alone decides.
const NameCase name_cases[] = {
    {"Empty", "", ZoneRefusal::malformed},
    {"Absolute", "/usr/share/zoneinfo/Europe/Berlin", ZoneRefusal::machine_dependent},
    {"ParentFolder", "../../etc/passwd", ZoneRefusal::malformed},
    {"DotComponent", "Europe/./Berlin", ZoneRefusal::malformed},
    {"EmptyComponent", "Europe//Berlin", ZoneRefusal::malformed},
    {"TrailingSlash", "Europe/", ZoneRefusal::malformed},
    {"Space", "Europe/Berlin ", ZoneRefusal::malformed},
    {"ControlByte", "Europe/\x1b[2J", ZoneRefusal::malformed},
    {"LongerThanAnyName", std::string(longest_zone_name + 1, 'A'), ZoneRefusal::malformed},
    {"Localtime", "localtime", ZoneRefusal::machine_dependent},
    {"Posixrules", "posixrules", ZoneRefusal::machine_dependent},
    {"Factory", "Factory", ZoneRefusal::machine_dependent},
    {"LeapSecondTree", "right/Europe/Berlin", ZoneRefusal::machine_dependent},
    {"PosixTree", "posix/Europe/Berlin", ZoneRefusal::machine_dependent},
    {"TableNotZone", "zone1970.tab", ZoneRefusal::unknown},
    {"Unknown", "Mars/Olympus_Mons", ZoneRefusal::unknown},
    {"Berlin", "Europe/Berlin", ZoneRefusal::none},
    {"Utc", "UTC", ZoneRefusal::none},
    {"LinkName", "US/Eastern", ZoneRefusal::none},
};

// Without the fixture, TZDIR stays as the process has it.
TEST(ZoneNames, RefusesWhatIsNotADatabaseZone) {
    for (const NameCase& c : name_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check_time_zone(c.zone).refusal, c.refusal);
    }
}

TEST(ZoneNames, EchoesALongValueCutAndEscaped) {
    // The escape sequence takes 10 bytes, which with 100000 letters makes the 100010 reported
    // below: the count is of the original value, before cutting and escaping.
    const std::string huge = "\x1b]0;title\x07" + std::string(100000, 'x');
    const std::string line = zone_refusal_line(huge, check_time_zone(huge), "a zone");
    EXPECT_LT(line.size(), 200u) << line;
    EXPECT_NE(line.find("\\x1B]0;title\\x07"), std::string::npos) << line;
    EXPECT_NE(line.find("(100010 bytes)"), std::string::npos) << line;
}

struct AbbreviationCase {
    const char* text;
    bool sane;
};

// The rows mark the limits: three letters pass, two and seven do not; a sign takes two, four or
// six digits, not one or three. The last row is three bytes long, but two of them form one
// non-ASCII letter.
const AbbreviationCase abbreviation_cases[] = {
    {"CET", true},    {"CEST", true},   {"ChST", true},  {"LMT", true},
    {"+03", true},    {"-0330", true},  {"+1345", true}, {"+053730", true},
    {"-00", true},    {"", false},      {"UT", false},   {"ABCDEFG", false},
    {"C\bT", false},  {"+3", false},    {"+033", false}, {"+03a", false},
    {"CE T", false},  {"\xc3\x89T", false},
};

TEST(ZoneAbbreviation, TakesLettersOrASignedNumber) {
    for (const AbbreviationCase& c : abbreviation_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sane_zone_abbreviation(c.text), c.sane);
    }
}

}  // namespace
