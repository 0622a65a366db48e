// Text from the user (an option's value, a file name, a field of the sites
// file, an environment variable) as an error line shows it: on one line,
// with nothing a terminal would act on and nothing that hides or reorders
// what is shown; and the test of a name that every output shows as it is.
#pragma once

#include <string>
#include <string_view>

// `text` (its whole length: a NUL is a byte like any other) with every
// byte that is not a plain character shown as \xHH (two upper-case
// hexadecimal digits): the control bytes 0x00 to 0x1f (so "\n" is "\x0A"
// and NUL "\x00"), DEL, the C1 controls U+0080 to U+009F in UTF-8, the
// invisible characters that reorder or hide text (invisible_character
// below: U+202E is "\xE2\x80\xAE"), and every byte that is not part of a
// well-formed UTF-8 sequence; a backslash is shown as "\\", so that the
// line reads back unambiguously. Printable ASCII and the other UTF-8
// characters ("48°08'N") are kept as they are.
std::string shown_text(std::string_view text);

// Why `text` is not shown as it is, the first fault from its start, or
// none: bytes that are no well-formed UTF-8 (RFC 3629: no overlong form, no
// surrogate, nothing past U+10FFFF), a control character (C0, DEL, C1), or
// an invisible character that reorders or hides text. A backslash is no
// fault (shown_text doubles it only to keep its escapes readable).
enum class TextFault { none, not_utf8, control, invisible };
TextFault text_fault(std::string_view text);

// True for the invisible format characters refused in names and escaped in
// error lines: the bidirectional controls (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), the zero-width and invisible characters
// U+180E, U+200B, U+2060-U+2064, U+206A-U+206F, U+FEFF, the line and
// paragraph separators U+2028 and U+2029, the interlinear annotation
// characters U+FFF9-U+FFFB and the tag characters U+E0001, U+E0020-U+E007F.
// The joiners U+200C and U+200D stay allowed: Persian and the Indic scripts
// spell words with them.
bool invisible_character(char32_t code);
