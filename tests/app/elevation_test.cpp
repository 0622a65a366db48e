// --elevation through the built program: 0 is sea level to the byte, a
// height is named in the outputs, and it lengthens the totality of 1999 at
// Munich as the Swiss Ephemeris has it.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "option_program.h"
#include "rfc4180_reader.h"

using option_program::read_rfc4180;

namespace {

const std::vector<std::string> munich_1999 = {"--from", "1999", "--lat", "48.14",
                                              "--lon",  "11.58", "-o", "-", "-q"};

option_program::Result run_with(std::vector<std::string> more) {
    std::vector<std::string> arguments = munich_1999;
    arguments.insert(arguments.end(), more.begin(), more.end());
    option_program::Scratch scratch;
    return scratch.run(arguments);
}

TEST(Elevation, ZeroIsSeaLevelToTheByte) {
    for (const char* model : {"traditional", "modern"}) {
        for (const char* format : {"report", "csv", "json", "svg"}) {
            SCOPED_TRACE(std::string(model) + " " + format);
            const auto plain = run_with({"--model", model, "--format", format});
            ASSERT_EQ(plain.status, 0) << plain.err;
            for (const char* zero : {"0", "-0", "0.0"}) {
                const auto at_zero =
                    run_with({"--model", model, "--format", format, "--elevation", zero});
                EXPECT_EQ(at_zero.status, 0) << at_zero.err;
                EXPECT_EQ(at_zero.out, plain.out) << zero;
            }
        }
    }
}

TEST(Elevation, IsNamedInTheReportTheJsonAndThePicture) {
    struct Case {
        const char* format;
        const char* named;
    };
    constexpr Case cases[] = {
        {"report", "  for latitude  48.14 N, longitude  11.58 E, elevation 520 m.\n"},
        {"json", "\n  \"elevation_m\": 520,\n"},
        {"svg", "11.58\u00b0 E, 520 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto run = run_with({"--format", c.format, "--elevation", "520"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.named), std::string::npos) << run.out.substr(0, 300);
    }
}

// The totality of 1999 August 11 at Munich, seconds, at a height: swetest
// 2.10.03 with the JPL DE431 files (`swetest -eswe -edir/usr/share/libswe/ephe
// -solecl -local -geopos11.58,48.14,H -b10.8.1999`) gives 128.50 s at sea
// level, 128.82 s at 520 m and 130.82 s at 4000 m: the observer nearer the
// Moon sees it larger. The program's durations are
// printed to 0.1 s.
double munich_totality_s(const char* model, const char* elevation) {
    const auto run = run_with({"--model", model, "--format", "csv", "--elevation", elevation});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto records = read_rfc4180(run.out);
    if (!records) return 0.0;
    const auto column = [&](const char* name) {
        const auto& header = records->front();
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (std::size_t i = 1; i < records->size(); ++i) {
        if ((*records)[i][column("date")] != "1999-08-11") continue;
        return std::stod((*records)[i][column("central_duration_s")]);
    }
    ADD_FAILURE() << "no totality of 1999 August 11";
    return 0.0;
}

TEST(Elevation, LengthensTheTotalityOf1999AtMunichAsSwetestHasIt) {
    struct Case {
        const char* elevation;
        double swetest_lengthening_s;
    };
    constexpr Case cases[] = {{"520", 128.82 - 128.50}, {"4000", 130.82 - 128.50}};
    constexpr double print_allowance_s = 0.2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        // The modern model's geometry is swetest's to a second of duration.
        EXPECT_NEAR(munich_totality_s("modern", c.elevation) - munich_totality_s("modern", "0"),
                    c.swetest_lengthening_s, print_allowance_s);
        // The traditional Moon runs 11 s longer there and gains less, but
        // it gains.
        EXPECT_GT(munich_totality_s("traditional", c.elevation),
                  munich_totality_s("traditional", "0"));
    }
}

}  // namespace
