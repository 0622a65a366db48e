// User text made safe for one error line: unprintable and invisible
// characters shown as \xHH; and the test of text that shows as itself.
#include "process/shown_text.h"

#include <cstddef>

namespace {

constexpr unsigned char first_printable = 0x20;  // space
constexpr unsigned char delete_byte = 0x7f;
// U+00A0, the first code point after the C1 controls, as a scalar value.
constexpr char32_t first_after_c1 = 0xa0;

// The invisible characters that reorder or hide text, first and last code
// point of each range. The bidirectional controls are those of Unicode
// Standard Annex #9, "Unicode Bidirectional Algorithm", table 4 (explicit
// directional formatting) and table 5 (the implicit marks); the others are
// the format characters that Unicode Technical Report #36, "Unicode
// Security Considerations", names as invisible (section 2.4: "Deletion of
// invisible characters") together with the separators U+2028 and U+2029,
// which break lines in a terminal and in JavaScript.
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange invisible_ranges[] = {
    {0x061c, 0x061c},    // ARABIC LETTER MARK
    {0x180e, 0x180e},    // MONGOLIAN VOWEL SEPARATOR
    {0x200b, 0x200b},    // ZERO WIDTH SPACE
    {0x200e, 0x200f},    // LEFT-TO-RIGHT MARK, RIGHT-TO-LEFT MARK
    {0x2028, 0x2029},    // LINE SEPARATOR, PARAGRAPH SEPARATOR
    {0x202a, 0x202e},    // the embeddings and overrides, LRE to RLO
    {0x2060, 0x2064},    // WORD JOINER and the invisible operators
    {0x2066, 0x2069},    // the isolates, LRI to PDI
    {0x206a, 0x206f},    // the deprecated format characters
    {0xfeff, 0xfeff},    // ZERO WIDTH NO-BREAK SPACE (byte order mark)
    {0xfff9, 0xfffb},    // the interlinear annotation characters
    {0xe0001, 0xe0001},  // LANGUAGE TAG
    {0xe0020, 0xe007f},  // the tag characters
};

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The well-formed UTF-8 sequence at the start of `text` (not empty): its
// length and code point, or a length of 0 where there is none.
struct Character {
    std::size_t length;
    char32_t code;
};
Character utf8_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (text.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(i))) return {0, 0};
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff) return {0, 0};
    return {length, code};
}

bool control_character(char32_t code) {
    return code < first_printable || (code >= delete_byte && code < first_after_c1);
}

// The character at the start of `text` (not empty) and whether it shows as
// itself: `fault` none with the character's length, or the fault with a
// length of 0 (the byte at the start is to be escaped).
std::size_t plain_character(std::string_view text, TextFault& fault) {
    const Character c = utf8_character(text);
    fault = c.length == 0                ? TextFault::not_utf8
            : control_character(c.code)  ? TextFault::control
            : invisible_character(c.code) ? TextFault::invisible
                                          : TextFault::none;
    return fault == TextFault::none ? c.length : 0;
}

void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0x0f];
}

}  // namespace

bool invisible_character(char32_t code) {
    for (const CodeRange& range : invisible_ranges) {
        if (code >= range.first && code <= range.last) return true;
    }
    return false;
}

std::string shown_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        TextFault fault = TextFault::none;
        if (text.front() == '\\') {
            out += "\\\\";
            text.remove_prefix(1);
        } else if (const std::size_t length = plain_character(text, fault); length > 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        } else if (fault == TextFault::invisible) {
            // Each byte of the whole sequence, so that no part of it is kept.
            const std::size_t whole = utf8_character(text).length;
            for (std::size_t i = 0; i < whole; ++i) {
                append_escaped(out, static_cast<unsigned char>(text[i]));
            }
            text.remove_prefix(whole);
        } else {
            append_escaped(out, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
        }
    }
    return out;
}

TextFault text_fault(std::string_view text) {
    while (!text.empty()) {
        TextFault fault = TextFault::none;
        const std::size_t length = plain_character(text, fault);
        if (length == 0) return fault;
        text.remove_prefix(length);
    }
    return TextFault::none;
}
