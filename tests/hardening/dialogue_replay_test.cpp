// The dialogue's properties (tests/fuzz/dialogue_properties.h) over the fuzz
// corpus, over seeded random input and over megabyte lines: the same checks
// as the fuzzer, in every build, without clang.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "dialogue_properties.h"

namespace fs = std::filesystem;

namespace {

TEST(DialogueProperties, HoldForEveryCorpusInput) {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(UMBRANT_FUZZ_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(check_dialogue_properties(text.str()), "");
        ++count;
    }
    EXPECT_GT(count, 0u) << "the corpus folder is empty";
}

// Pieces of awkward answers; the generator strings them into lines.
constexpr const char* fragments[] = {
    "+", "-", ".", "e", "E", "e+", "e-", "0x", "0X", "p", "nan", "inf", "INF", "infinity",
    " ", "\t", "\r", "\v", "\f", "\r\n", "1e999", "1e-999", "4000", "4001", "-1000", "90",
    "90.0", "180", "1.0", "0.5", "9223372036854775808", "N", "s", "W", "east",
};
constexpr std::size_t fragment_count = std::size(fragments);

// std::mt19937 gives the same sequence on every platform; its raw output is
// reduced with %, since the distributions may differ between libraries.
std::string random_input(std::mt19937& rng) {
    std::string input;
    const std::uint32_t lines = 1 + rng() % 12;
    for (std::uint32_t line = 0; line < lines; ++line) {
        const std::uint32_t pieces = rng() % 9;
        for (std::uint32_t piece = 0; piece < pieces; ++piece) {
            switch (rng() % 4) {
                case 0:  // a run of digits, up to hundreds long
                    for (std::uint32_t n = 1 + rng() % (rng() % 8 == 0 ? 400 : 6); n > 0; --n) {
                        input.push_back(static_cast<char>('0' + rng() % 10));
                    }
                    break;
                case 1:  // any byte, NUL and bytes above 127 included
                    input.push_back(static_cast<char>(rng() % 256));
                    break;
                default:
                    input += fragments[rng() % fragment_count];
                    break;
            }
        }
        if (line + 1 < lines || rng() % 2 == 0) input.push_back('\n');
    }
    return input;
}

TEST(DialogueProperties, HoldForSeededRandomInput) {
    std::mt19937 rng(20240408);
    for (int i = 0; i < 5000; ++i) {
        const std::string input = random_input(rng);
        const std::string failure = check_dialogue_properties(input);
        ASSERT_EQ(failure, "") << "input " << i << " of the seeded sequence";
    }
}

struct LongLine {
    const char* name;
    std::string line;
};

// A line keeps only its first answer_line_limit bytes (the properties
// predict from what is kept): the padded numbers below read as what their
// first kilobytes say, text after a year is dropped unread.
TEST(DialogueProperties, HoldForMegabyteLines) {
    constexpr std::size_t megabyte = 1 << 20;
    const LongLine lines[] = {
        {"Digits", std::string(megabyte, '9')},
        {"ZerosBeforeAYear", std::string(megabyte, '0') + "2000"},
        {"BlanksBeforeANumber", std::string(megabyte, ' ') + "45.5"},
        {"DecimalsScaledBackByTheExponent", "0." + std::string(megabyte, '0') + "1e1048580"},
        {"DigitsScaledBackByTheExponent", "1" + std::string(megabyte, '0') + "e-1048576"},
        {"NulBytes", std::string(megabyte, '\0') + "12"},
        {"CarriageReturns", std::string(megabyte, '\r') + "-33.5"},
        {"TextAfterAYear", "2000" + std::string(megabyte, 'x')},
    };
    for (const LongLine& c : lines) {
        SCOPED_TRACE(c.name);
        // The long line answers every question, then plain answers follow.
        std::string input;
        for (int question = 0; question < 5; ++question) input += c.line + "\n";
        input += "2000\n2000\n0\n0\n0\n";
        EXPECT_EQ(check_dialogue_properties(input), "");
    }
}

}  // namespace
