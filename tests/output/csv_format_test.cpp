// The CSV's text cells: quoted by RFC 4180 where they must be, and marked
// as text with an apostrophe where a spreadsheet would run them as a
// formula.
#include "output/csv_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cell {
    const char* name;
    std::string value;
    std::string written;
};

TEST(CsvFormat, TextCellsThatWouldRunAsFormulasAreMarkedAsText) {
    const Cell cells[] = {
        {"a plain name", "Munich", "Munich"},
        {"a comma: quoted", "Lima, Peru", "\"Lima, Peru\""},
        {"a quote: quoted and doubled", "Saint \"X\"", "\"Saint \"\"X\"\"\""},
        {"an equals sign", "=1+2", "'=1+2"},
        {"a plus sign", "+49 Berlin", "'+49 Berlin"},
        {"a minus sign", "-Ost", "'-Ost"},
        {"an at sign", "@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"a TAB", "\tx", "'\tx"},
        {"a CR: marked, then quoted", "\r=1", "\"'\r=1\""},
        {"a formula with quotes and commas",
         "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"a sign inside the name is no formula", "Baden-Baden", "Baden-Baden"},
        {"a blank first, as a spreadsheet keeps it", " =1", " =1"},
        {"an apostrophe first is kept as it is", "'s-Hertogenbosch", "'s-Hertogenbosch"},
        {"empty", "", ""},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        std::string out = "x,";
        append_csv_field(out, c.value);
        EXPECT_EQ(out, "x," + c.written);
    }
}

}  // namespace
