// User text made safe for one error line: unprintable bytes shown as \xHH.
#include "process/shown_text.h"

namespace {

constexpr unsigned char first_printable = 0x20;  // space
constexpr unsigned char delete_byte = 0x7f;
// U+00A0, the first code point after the C1 controls, as a scalar value.
constexpr char32_t first_after_c1 = 0xa0;

void append_escaped(std::string& out, unsigned char byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0x0f];
}

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text` that
// encodes a character from U+00A0 on (RFC 3629: no overlong form, no
// surrogate, nothing beyond U+10FFFF), or 0 when there is none.
std::size_t printable_sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(i))) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff || code < first_after_c1) return 0;
    return length;
}

}  // namespace

std::string shown_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= first_printable && byte < delete_byte) {
            out += static_cast<char>(byte);
        } else if (const std::size_t length = printable_sequence(text); length > 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        } else {
            append_escaped(out, byte);
        }
        text.remove_prefix(1);
    }
    return out;
}
