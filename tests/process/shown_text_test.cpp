// User text in error lines: printable text as it is, everything a terminal
// could act on or that is no character at all as \xHH.
#include "process/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(ShownText, EscapesWhatATerminalWouldActOnAndKeepsCharacters) {
    struct Case {
        const char* name;
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"printable ASCII", "48.14N -o a b", "48.14N -o a b"},
        {"a newline and a carriage return", "48\n--lon\r", "48\\x0A--lon\\x0D"},
        {"NUL, tab, DEL", std::string("a\0b\t\x7f", 5), "a\\x00b\\x09\\x7F"},
        {"an escape sequence", "\x1b[2J", "\\x1B[2J"},
        {"a backslash, so that \\x0A reads back", "a\\x0A", "a\\\\x0A"},
        {"the degree sign and other UTF-8", "48\u00b008'24\"N \u00e9\u20ac\U0001F311",
         "48\u00b008'24\"N \u00e9\u20ac\U0001F311"},
        // CSI, U+009B, acts in a UTF-8 terminal.
        {"a C1 control in UTF-8", "\xc2\x9b" "2J", "\\xC2\\x9B2J"},
        {"U+00A0, the first character after C1", "\xc2\xa0", "\xc2\xa0"},
        {"a lone continuation byte", "\x9b", "\\x9B"},
        {"a sequence cut short", "a\xe2\x82", "a\\xE2\\x82"},
        {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a byte never in UTF-8", "\xff", "\\xFF"},
        // Invisible characters that reorder or hide text, every byte escaped.
        {"RIGHT-TO-LEFT OVERRIDE", "a\xe2\x80\xae" "b", "a\\xE2\\x80\\xAEb"},
        {"LRE, the first embedding", "\xe2\x80\xaa", "\\xE2\\x80\\xAA"},
        {"RIGHT-TO-LEFT MARK", "\xe2\x80\x8f", "\\xE2\\x80\\x8F"},
        {"PDI, the last isolate", "\xe2\x81\xa9", "\\xE2\\x81\\xA9"},
        {"ARABIC LETTER MARK", "\xd8\x9c", "\\xD8\\x9C"},
        {"ZERO WIDTH SPACE", "\xe2\x80\x8b", "\\xE2\\x80\\x8B"},
        {"LINE SEPARATOR", "\xe2\x80\xa8", "\\xE2\\x80\\xA8"},
        {"ZERO WIDTH NO-BREAK SPACE", "\xef\xbb\xbf", "\\xEF\\xBB\\xBF"},
        {"a tag character", "\xf3\xa0\x80\xa1", "\\xF3\\xA0\\x80\\xA1"},
        // The neighbours of the ranges stay characters.
        {"the joiners, which some scripts spell with", "\xe2\x80\x8c\xe2\x80\x8d",
         "\xe2\x80\x8c\xe2\x80\x8d"},
        {"U+202F and U+2065 beside the ranges", "\xe2\x80\xaf\xe2\x81\xa5",
         "\xe2\x80\xaf\xe2\x81\xa5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_text(c.text), c.shown);
    }
}

struct FaultCase {
    const char* name;
    std::string text;
    TextFault fault;
};

// The test of names: the first fault from the start, none for text that
// shows as itself (a backslash too: only the escapes double it).
TEST(ShownText, FindsTheFirstFaultOfANameOrNone) {
    const FaultCase cases[] = {
        {"plain ASCII with a backslash", "Saint-\\Ouen", TextFault::none},
        {"UTF-8 of several scripts", "M\u00fcnchen \u5317\u4eac \U0001F311", TextFault::none},
        {"empty", "", TextFault::none},
        {"a NUL", std::string("a\0b", 3), TextFault::control},
        {"a C1 control", "a\xc2\x85", TextFault::control},
        {"Latin-1", "M\xfcnchen", TextFault::not_utf8},
        {"a sequence cut short at the end", "a\xe2\x82", TextFault::not_utf8},
        {"RIGHT-TO-LEFT OVERRIDE", "a\xe2\x80\xae", TextFault::invisible},
        {"the first fault counts", "\xe2\x80\xae\x01", TextFault::invisible},
        {"a tag character", "\xf3\xa0\x81\xbf", TextFault::invisible},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_fault(c.text), c.fault);
    }
}

// Each range of invisible characters, at both ends and one past them; U+2065
// between two ranges is unassigned and kept.
TEST(ShownText, InvisibleRangesEndWhereTheirCharactersEnd) {
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x061c, 0x061c}, {0x180e, 0x180e}, {0x200b, 0x200b}, {0x200e, 0x200f},
        {0x2028, 0x2029}, {0x202a, 0x202e}, {0x2060, 0x2064}, {0x2066, 0x2069},
        {0x206a, 0x206f}, {0xfeff, 0xfeff}, {0xfff9, 0xfffb}, {0xe0001, 0xe0001},
        {0xe0020, 0xe007f}};
    const auto listed = [&](char32_t code) {
        for (const auto& [first, last] : ranges) {
            if (code >= first && code <= last) return true;
        }
        return false;
    };
    for (const auto& [first, last] : ranges) {
        SCOPED_TRACE(static_cast<unsigned>(first));
        EXPECT_TRUE(invisible_character(first));
        EXPECT_TRUE(invisible_character(last));
        // Where ranges touch (U+2029, U+202A), the neighbour is the next one's.
        EXPECT_EQ(invisible_character(first - 1), listed(first - 1));
        EXPECT_EQ(invisible_character(last + 1), listed(last + 1));
    }
}

}  // namespace
