// User text in error lines: printable text as it is, everything a terminal
// could act on or that is no character at all as \xHH.
#include "process/shown_text.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_text(c.text), c.shown);
    }
}

}  // namespace
