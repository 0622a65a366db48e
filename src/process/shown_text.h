// Text from the user (an option's value, a file name, an environment
// variable) as an error line shows it: on one line, and with nothing a
// terminal would act on.
#pragma once

#include <string>
#include <string_view>

// `text` with every byte that is not printable shown as \xHH (two upper-case
// hexadecimal digits): the control bytes 0x00 to 0x1f (so "\n" is "\x0A"),
// DEL, the C1 controls U+0080 to U+009F in UTF-8, and every byte that is
// not part of a well-formed UTF-8 sequence; a backslash is shown as "\\",
// so that the line reads back unambiguously. Printable ASCII and the other
// UTF-8 characters ("48°08'N") are kept as they are.
std::string shown_text(std::string_view text);
