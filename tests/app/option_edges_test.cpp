// Values at the edges of their forms, through the built program: a
// direction that rounds to a full turn, a negative zero given on the
// command line, an argument after -V, and a directory on standard input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "option_program.h"
#include "rfc4180_reader.h"

namespace {

using namespace option_program;

// The partial eclipse of 632 July 23 from the polar circle on the date line
// in the traditional model: the Sun stands due north at its maximum (azimuth
// 359.996°, 360.00 to two decimals).
const Arguments polar_632 = {"--from", "632", "--to",  "632",  "--lat",
                             "-66.56", "--lon",  "-180", "--model", "traditional"};

// Both formats are needed here: the CSV is checked as printed text, where 359.996 would show as
// 360.00, and the JSON by the value of its numbers.
TEST(OptionEdges, DirectionsRoundingToAFullTurnAreZeroInTheCsvAndJson) {
    const std::string csv = canon_text(joined(polar_632, {"--format", "csv"}));
    const std::optional<std::vector<Record>> read = read_rfc4180(csv);
    ASSERT_TRUE(read.has_value());
    const std::vector<Record>& table = *read;
    // The first record is the header, so two records mean at least one eclipse to look at.
    ASSERT_GE(table.size(), 2u);
    const std::vector<std::string>& names = table.front();
    int directions = 0;
    int at_north = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        for (std::size_t column = 0; column < names.size(); ++column) {
            const std::string& name = names[column];
            // The substring match also takes in prefixed columns such as begin_position_angle_deg.
            // Altitudes do not match, as they do not wrap round the circle.
            if (name.find("azimuth_deg") == std::string::npos &&
                name.find("position_angle_deg") == std::string::npos) {
                continue;
            }
            const std::string& value = table[row][column];
            SCOPED_TRACE(name + " of row " + std::to_string(row));
            ++directions;
            EXPECT_NE(value, "360.00");
            if (value == "0.00") ++at_north;
            // An empty field must be skipped because std::stod throws on text without a number.
            if (!value.empty()) {
                EXPECT_LT(std::stod(value), 360.0);
            }
        }
    }
    // The checks in the loop pass silently if no column name matches, so the count shows that some
    // were made.
    EXPECT_GT(directions, 0);
    EXPECT_GE(at_north, 1) << "the Sun due north at the maximum of 632 July 23";

    const nlohmann::json json =
        nlohmann::json::parse(canon_text(joined(polar_632, {"--format", "json"})));
    // This must stop the test, since indexing a const empty array with [0] is undefined.
    ASSERT_FALSE(json["eclipses"].empty());
    // dump() keeps the sign and the kind of number: a negative zero would give "-0.0" and an
    // integer zero "0".
    EXPECT_EQ(json["eclipses"][0]["sun_azimuth_deg"].dump(), "0.0");
    for (const auto& eclipse : json["eclipses"]) {
        for (const auto& [name, value] : eclipse.items()) {
            if (value.is_number() && name.find("_deg") != std::string::npos &&
                name.find("altitude") == std::string::npos) {
                // 359.995 is where rounding to two decimals reaches 360.00, so 359.99 passes and
                // 359.996 fails.
                EXPECT_LT(value.get<double>(), 359.995) << name;
            }
        }
    }
}

TEST(OptionEdges, ANegativeZeroIsEchoedAsZero) {
    const Arguments zeros = {"--from", "1999", "--lat", "-0", "--lon", "-0", "--min-phase", "-0"};
    const std::string report = canon_text(zeros);
    EXPECT_NE(report.find("All eclipses with phase >= 0.000."), std::string::npos) << report;
    EXPECT_EQ(report.find("-0"), std::string::npos) << report;
    const std::string json = canon_text(joined(zeros, {"--format", "json"}));
    EXPECT_NE(json.find("\"least_phase\": 0,"), std::string::npos) << json;
    // The comma after the 0 pins the whole value; without it 0.5 would match too.
    EXPECT_NE(json.find("\"latitude_deg\": 0,"), std::string::npos) << json;
    EXPECT_EQ(json.find("-0,"), std::string::npos) << json;
    // The same canon as of plain zeros.
    EXPECT_EQ(report, canon_text({"--from", "1999", "--lat", "0", "--lon", "0"}));
}

TEST(OptionEdges, AnArgumentAfterHelpOrVersionIsABadCommandLine) {
    // The stray argument stands last in each list, so back() is the word the error must name. In
    // the third list -q is a valid option and only "extra" is refused.
    for (const Arguments& arguments : {Arguments{"-V", "extra"}, Arguments{"--help", "x"},
                                       Arguments{"--version", "-q", "extra"}}) {
        SCOPED_TRACE(arguments.back());
        Scratch folder;
        const Result r = folder.run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "umbrant: unexpected argument '" + arguments.back() +
                             "' (every value follows its option)\n" + usage);
    }
}

TEST(OptionEdges, ADirectoryOnStandardInputIsRefusedBeforeTheFirstQuestion) {
    Scratch folder;
    write_file(folder.work() / "umbrant.txt", "an earlier report\n");
    Launch launch;
    // A directory can be opened for reading, but reading from it fails, which is the error
    // expected below.
    launch.input_path = folder.work().string();
    const Result r = folder.run({}, launch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot read standard input: Is a directory\n");
    // The prompt must be absent from standard output: the input is tested before the dialogue
    // begins.
    EXPECT_EQ(r.out.find("First year"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(folder.work() / "umbrant.txt"), "an earlier report\n");
}

}  // namespace
