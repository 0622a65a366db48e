// Runs over many sites through the built program: the rows of --sites and
// --grid against one run per site, byte for byte but for the modern band's
// magnitudes (within 1e-4), in both models and both row formats, on one thread and on many; one eclipse over a grid; the
// shards of a run joined; and the sites files that must fail, with the line.
#include <gtest/gtest.h>

#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "option_program.h"

namespace {

using namespace option_program;

// Splits at LF only, so the CR of a CRLF line stays at the end of its element. A final newline
// adds no empty last element, and an empty text gives an empty vector, which is why callers can
// count rows by size().
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A site as the sites file gives it, and the columns the rows carry.
struct Site {
    // The fields are filled by position in the brace lists below and in the grid test, so their
    // order must not change. Grid points leave this one empty, since no sites file is written for
    // them.
    std::string file_line;  // name,lat,lon as written in the file
    std::string name;       // the site column (CSV field as written)
    std::string lat;        // --lat for the single run
    std::string lon;        // --lon
    // Kept as text, because the comparison is by bytes: 48:08:24N must come back as 48.14, which
    // is 48 + 8/60 + 24/3600.
    std::string shown;      // "site_lat,site_lon" as the rows give them
};

// The three rows cover different spellings: sexagesimal with a hemisphere letter, a quoted name
// holding a comma with S and W letters in place of signs, and blanks around the commas that must
// not reach the output.
const std::vector<Site> sites = {
    {"Munich,48:08:24N,11.58E", "Munich", "48:08:24N", "11.58E", "48.14,11.58"},
    {"\"Lima, Peru\",12.05S,77.04W", "\"Lima, Peru\"", "-12.05", "-77.04", "-12.05,-77.04"},
    {"Babylon , 32.54 , 44.42", "Babylon", "32.54", "44.42", "32.54,44.42"},
};

// What one run per site gives, each row preceded by the site's columns:
// CSV rows joined under one header, or the JSON's eclipse objects as JSON
// Lines.
std::string separate_runs(const std::vector<Site>& list, const Arguments& common,
                          const std::string& format) {
    std::string joined_text;
    bool header = false;
    for (const Site& site : list) {
        const std::string text =
            canon_text(joined(common, {"--lat", site.lat, "--lon", site.lon, "--format", format}));
        const std::vector<std::string> lines = lines_of(text);
        if (format == "csv") {
            // The header is taken from the first run alone and given the three site columns in
            // front. The CR at the end of lines[0] survives from lines_of, so the joined text
            // keeps the line ends of the runs.
            if (!header && !lines.empty()) joined_text += "site,site_lat,site_lon," + lines[0] + "\n";
            header = true;
            // Starts at 1 to drop the header that comes with each single run. A run with no
            // eclipses adds nothing here.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                joined_text += site.name + "," + site.shown + "," + lines[i] + "\n";
            }
        } else {
            // A name quoted for CSV already reads as a JSON string and is used as it stands; a
            // bare one gets its quotes here. This holds only while no test name contains a doubled
            // quote or a backslash, which the two formats write differently.
            const std::string json_name =
                site.name.front() == '"' ? site.name : "\"" + site.name + "\"";
            // Cuts "48.14,11.58" into its two numbers, which go into the JSON unquoted.
            const std::size_t comma = site.shown.find(',');
            const std::string prefix = "{\"site\": " + json_name + ", \"site_lat\": " +
                                       site.shown.substr(0, comma) + ", \"site_lon\": " +
                                       site.shown.substr(comma + 1) + ", ";
            for (const std::string& line : lines) {
                // Relies on the layout of the JSON output: an eclipse object stands on one line,
                // indented by four spaces. Lines of the enclosing structure do not start that way
                // and are passed over.
                if (line.rfind("    {", 0) != 0) continue;
                // Drops the four spaces and the opening brace, because the prefix has opened the
                // object already. The closing brace stays in the text.
                std::string members = line.substr(5);
                // Objects in an array are parted by commas, JSON Lines are not. The last object
                // has no comma, hence the test.
                if (members.back() == ',') members.pop_back();
                joined_text += prefix + members + "\n";
            }
        }
    }
    return joined_text;
}

// Written with CRLF ends, so the tests that use it also check that the CR does not end up in the
// last field, the longitude. The other tests write their files with a bare LF.
std::string sites_file(const std::vector<Site>& list) {
    std::string text = "name,lat,lon\r\n";
    for (const Site& site : list) text += site.file_line + "\r\n";
    return text;
}

// CSV lines end in CRLF; getline leaves the CR.
std::string without_cr(std::string text) {
    std::string out;
    for (char c : text) {
        // Removes a CR wherever it stands, not only before a LF. Callers apply it to both sides of
        // a comparison, so it hides a difference in line ends but no other.
        if (c != '\r') out += c;
    }
    return out;
}

// The two band magnitudes of a row (CSV: the fields before the last three;
// JSON: the members by name), and the row with them left out; a row
// without the band gives no magnitudes and itself.
struct RowBand {
    std::string rest;
    std::vector<double> magnitudes;
};

RowBand band_of(const std::string& line) {
    RowBand r{line, {}};
    if (line.rfind('{', 0) == 0) {
        for (const char* key : {"\"magnitude_low\": ", "\"magnitude_high\": "}) {
            const std::size_t at = r.rest.find(key);
            if (at == std::string::npos) return RowBand{line, {}};
            const std::size_t begin = at + std::string(key).size();
            const std::size_t end = r.rest.find(',', begin);
            r.magnitudes.push_back(std::stod(r.rest.substr(begin, end - begin)));
            r.rest.erase(begin, end - begin);
        }
        return r;
    }
    // The fields after the band's two magnitudes: its types, then the
    // distance from the central line and the depth in the path.
    std::size_t types = std::string::npos;
    for (int after = 0; after < 3; ++after) {
        types = line.rfind(',', types == std::string::npos ? types : types - 1);
        if (types == std::string::npos || types == 0) return r;
    }
    const std::size_t high = line.rfind(',', types - 1);
    if (high == std::string::npos || high == 0) return r;
    const std::size_t low = line.rfind(',', high - 1);
    if (low == std::string::npos) return r;
    try {
        r.magnitudes = {std::stod(line.substr(low + 1, high - low - 1)),
                        std::stod(line.substr(high + 1, types - high - 1))};
    } catch (const std::exception&) {
        return RowBand{line, {}};
    }
    r.rest = line.substr(0, low + 1) + line.substr(types);
    return r;
}

// The rows of a many-site run against the one-site runs': byte for byte,
// but for the modern band's magnitudes, which a many-site run takes from
// the eclipse's elements: within one unit of their fourth decimal.
void expect_rows_of_one_site_runs(const std::string& many, const std::string& separate) {
    const std::vector<std::string> got = lines_of(many);
    const std::vector<std::string> expected = lines_of(separate);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == expected[i]) continue;
        const RowBand g = band_of(got[i]);
        const RowBand e = band_of(expected[i]);
        EXPECT_EQ(g.rest, e.rest) << "row " << i;
        ASSERT_EQ(g.magnitudes.size(), 2u) << got[i];
        ASSERT_EQ(e.magnitudes.size(), 2u) << expected[i];
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(g.magnitudes[k], e.magnitudes[k], 1.000001e-4) << "row " << i;
        }
    }
}

TEST(ManySites, SitesRowsAreThoseOfOneRunPerSiteInBothModelsAndFormats) {
    for (const char* model : {"traditional", "modern"}) {
        for (const char* format : {"csv", "json"}) {
            for (const char* jobs : {"1", "7"}) {
                SCOPED_TRACE(std::string(model) + " " + format + " -j " + jobs);
                const Arguments common = {"--from", "1999", "--to", "2027", "--model", model};
                Scratch folder;
                write_file(folder.work() / "sites.csv", sites_file(sites));
                const Result r = folder.run(joined(common, {"--sites", "sites.csv", "--format",
                                                            format, "-j", jobs, "-o", "-"}));
                ASSERT_EQ(r.status, 0) << r.err;
                EXPECT_EQ(r.err, "");
                expect_rows_of_one_site_runs(without_cr(r.out),
                                             without_cr(separate_runs(sites, common, format)));
                EXPECT_GT(lines_of(r.out).size(), 10u);
            }
        }
    }
}

// A site's elevation from its column, else --elevation; either way the
// rows of a run with that --elevation.
TEST(ManySites, ElevationsComeFromTheFileOrTheCommandLine) {
    Scratch folder;
    // The columns stand in another order than in the other files, so they have to be found by
    // name. Plain leaves its elevation empty and must fall back to the 500 of the command line,
    // while Peak keeps its own 4000.
    write_file(folder.work() / "sites.csv",
               "elevation,name,lat,lon\n4000,Peak,47.5,12.0\n,Plain,47.5,12.0\n");
    const Arguments common = {"--from", "1999", "--to", "2027"};
    const Result r = folder.run(
        joined(common, {"--sites", "sites.csv", "--elevation", "500", "-o", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected;
    std::vector<std::string> single;
    // The order follows the lines of the sites file, Peak before Plain, because the rows are
    // compared as one text.
    for (const char* elevation : {"4000", "500"}) {
        single.push_back(canon_text(joined(
            common, {"--lat", "47.5", "--lon", "12", "--elevation", elevation, "--format", "csv"})));
        const std::vector<std::string> lines = lines_of(single.back());
        if (expected.empty()) expected = "site,site_lat,site_lon," + lines[0] + "\n";
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The std::string makes this a comparison of characters; two const char pointers would
            // be compared by address. The file's 12.0 is expected back as 12.
            expected += std::string(elevation == std::string("500") ? "Plain" : "Peak") +
                        ",47.5,12," + lines[i] + "\n";
        }
    }
    EXPECT_EQ(r.out, expected);
    // Without this the test would also pass if the elevation were ignored in both kinds of run, as
    // the place is the same.
    EXPECT_NE(single[0], single[1]) << "4000 m and 500 m give other contacts";
}

// Grid point n: latitude row n / 4 from 30.7 by 0.5, longitudes -10 to 20
// by 10: 16 points, enough for the walk to skip by the candidates' reach.
TEST(ManySites, GridRowsAreThoseOfOneRunPerPointInGridOrder) {
    std::vector<Site> points;
    int n = 0;
    for (const char* lat : {"30.7", "31.2", "31.7", "32.2"}) {
        for (const char* lon : {"-10", "0", "10", "20"}) {
            points.push_back({"", std::to_string(n++), lat, lon, std::string(lat) + "," + lon});
        }
    }
    for (const char* model : {"traditional", "modern"}) {
        SCOPED_TRACE(model);
        const Arguments common = {"--from", "2000", "--to", "2020", "--model", model};
        for (const char* format : {"csv", "json"}) {
            const std::string many = canon_text(
                joined(common, {"--grid", "30.7:32.4:0.5,-10:20:10", "--format", format}));
            SCOPED_TRACE(format);
            expect_rows_of_one_site_runs(without_cr(many),
                                         without_cr(separate_runs(points, common, format)));
        }
    }
}

// On a terminal the share of the sites done is shown, as the canon's
// progress; -q and a standard error that is no terminal show nothing.
TEST(ManySites, ShowsTheSitesDoneOnATerminal) {
    Scratch folder;
    const Arguments run = {"--grid", "0:20:5,0:20:5", "--from", "2000", "-o", "rows.csv"};
    const Result shown = folder.run(run, with_stderr_on_terminal());
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err.rfind("Calculating sites...       ", 0), 0u) << shown.err;
    EXPECT_NE(shown.err.find("\b\b\b\b\b\b 50.0%"), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.substr(shown.err.size() - 23), " Done: wrote rows.csv\r\n")
        << "the terminal's line end";
    const Result quiet = folder.run(joined(run, {"-q"}), with_stderr_on_terminal());
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(folder.run(run).err, "");
}

TEST(ManySites, OutputIsTheSameOnAnyNumberOfThreadsAndToAFile) {
    // Five latitudes by twelve longitudes give 60 points. The longitudes end at 150, since 180 is
    // the same meridian as -180.
    const Arguments run = {"--grid", "-60:60:30,-180:150:30", "--from", "1990", "--to", "2000"};
    const std::string one = canon_text(joined(run, {"-j", "1"}));
    for (const char* jobs : {"2", "5", "16"}) {
        EXPECT_EQ(canon_text(joined(run, {"-j", jobs})), one) << jobs;
    }
    Scratch folder;
    // No -j is given here, so the default number of threads is compared with the single-threaded
    // text as well.
    const Result r = folder.run(joined(run, {"-o", "rows.csv"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(folder.work() / "rows.csv"), one);
    // The output must be the only file in the folder, so a temporary file left behind fails the
    // test.
    EXPECT_EQ(folder.listing(), std::set<std::string>{"rows.csv"});
}

// The total eclipse of 2024 April 8 over a band across North America: the
// rows of its lunation in runs for the year, one eclipse per site.
TEST(ManySites, OneEclipseOverAGridIsThatEclipsesRowOfEachSite) {
    for (const char* model : {"traditional", "modern"}) {
        SCOPED_TRACE(model);
        const Arguments grid = {"--grid", "25:45:10,-110:-70:20", "--model", model};
        const std::string by_date = canon_text(joined(grid, {"--date", "2024-04-08"}));
        const std::vector<std::string> rows = lines_of(by_date);
        // Three latitudes by three longitudes, and the eclipse must give a row at each of them; a
        // site without one would make the count smaller.
        ASSERT_EQ(rows.size(), 10u) << "a header and the nine sites";
        const std::string year = canon_text(joined(grid, {"--from", "2024"}));
        std::string expected;
        for (const std::string& line : lines_of(year)) {
            // Picks the header and the rows of lunation 1537 out of the year's output. The commas
            // at both ends tie the match to whole fields.
            if (line.find(",1537,139,30,2024-04-08,") != std::string::npos || line.rfind("site,", 0) == 0) {
                expected += line + "\n";
            }
        }
        EXPECT_EQ(by_date, expected);
        // The date and the lunation number are two ways to name the same eclipse and must give
        // identical bytes.
        EXPECT_EQ(canon_text(joined(grid, {"--lunation", "1537"})), by_date);
        if (std::string(model) == "modern") {
            EXPECT_NE(by_date.find(",total,"), std::string::npos) << "45N 70W is in the path";
        }
    }
}

// One site (--lat, --lon) and one eclipse: the year's canon cut to that
// eclipse, in every format that names a site, the eclipse's year in the
// settings; a date whose eclipse the site does not see gives an empty canon.
TEST(ManySites, OneEclipseAtOneSiteIsThatEclipseOfTheYearsCanon) {
    const Arguments hamburg = {"--lat", "53.55N", "--lon", "10.0E"};
    for (const char* format : {"csv", "report", "json"}) {
        SCOPED_TRACE(format);
        const Arguments common = joined(hamburg, {"--format", format, "--model", "traditional"});
        const std::string by_date = canon_text(joined(common, {"--date", "1133-08-02"}));
        EXPECT_EQ(canon_text(joined(common, {"--lunation", "-9479"})), by_date);
        const std::string year = canon_text(joined(common, {"--from", "1133"}));
        std::string expected;
        for (const std::string& line : lines_of(year)) {
            const bool other_eclipse = (line.find("1133-") != std::string::npos ||
                                        line.find(" 1133/") != std::string::npos) &&
                                       line.find("1133-08-02") == std::string::npos &&
                                       line.find(" 1133/08/02") == std::string::npos;
            if (!other_eclipse) expected += line + "\n";
        }
        if (std::string(format) == "json") {
            // The year's canon has more eclipses; the one eclipse's object ends the list.
            EXPECT_NE(by_date.find("\"date\": \"1133-08-02\""), std::string::npos);
            EXPECT_NE(by_date.find("\"first_year\": 1133"), std::string::npos);
        } else {
            EXPECT_EQ(by_date, expected);
        }
    }
    const std::string unseen = canon_text(joined(hamburg, {"--date", "2024-04-08", "--format", "csv"}));
    EXPECT_EQ(lines_of(unseen).size(), 1u) << "the header alone";
}

// Degrees, minutes and seconds echo as their exact decimal, in the rows'
// site_lat and the JSON's settings alike (76:40:30 is 76.675, not
// 76.67500000000001), and the typographic primes read as the ASCII marks.
TEST(ManySites, SexagesimalSitesEchoAsTheirDecimal) {
    Scratch folder;
    write_file(folder.work() / "sites.csv",
               "name,lat,lon\nMcMurdo,77:50:42S,166\u00b040\u203248\u2033E\n"
               "Halley,75:34:30S,26:19:30W\n");
    const Result rows = folder.run({"--sites", "sites.csv", "--from", "2000", "-o", "-"});
    ASSERT_EQ(rows.status, 0) << rows.err;
    const std::vector<std::string> lines = lines_of(rows.out);
    ASSERT_GE(lines.size(), 3u);
    // The sum of the parts in doubles gives 166.67999999999998 here.
    EXPECT_EQ(lines[1].rfind("McMurdo,-77.845,166.68,", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("Halley,-75.575,-26.325,", 0), 0u) << lines.back();
    const std::string json =
        canon_text({"--from", "2000", "--lat", "76:40:30S", "--lon", "0", "--format", "json"});
    EXPECT_NE(json.find("\"latitude_deg\": -76.675,"), std::string::npos);
}

TEST(ManySites, ShardsJoinedAreTheWholeRun) {
    // 15 points: no N but 1 divides it evenly among the tests' shard counts.
    const Arguments run = {"--grid", "40:44:1,0:20:10", "--from", "2000", "--to", "2010"};
    const std::string whole = canon_text(run);
    ASSERT_FALSE(whole.empty());
    // With 2 and 7 the parts cannot be equal in size. With 16 there are more parts than points, so
    // at least one is empty and must still add nothing after its header is cut.
    for (int count : {1, 2, 7, 15, 16}) {
        SCOPED_TRACE(count);
        std::string joined_text;
        for (int i = 0; i < count; ++i) {
            const std::string part = canon_text(
                joined(run, {"--shard", std::to_string(i) + "/" + std::to_string(count)}));
            const std::size_t header_end = part.find('\n') + 1;
            // Only part 0 keeps its header. The parts are joined by rising index and must equal
            // the whole without sorting, so the split has to follow the order of the grid.
            joined_text += i == 0 ? part : part.substr(header_end);
        }
        EXPECT_EQ(joined_text, whole);
    }
    Scratch folder;
    write_file(folder.work() / "sites.csv", sites_file(sites));
    const Arguments file_run = {"--sites", "sites.csv", "--from", "2000", "--to", "2010", "-o", "-"};
    const Result all = folder.run(file_run);
    std::string parts;
    for (int i = 0; i < 2; ++i) {
        // Three sites in two parts, so the split of a sites file is uneven too.
        const Result part = folder.run(joined(file_run, {"--shard", std::to_string(i) + "/2"}));
        ASSERT_EQ(part.status, 0) << part.err;
        parts += i == 0 ? part.out : part.out.substr(part.out.find('\n') + 1);
    }
    EXPECT_EQ(parts, all.out);
}

// The message is stored without its newline, which the test adds when comparing.
struct BadFile {
    std::string text;
    std::string line;  // the error line on standard error
};

TEST(ManySites, ABadSitesFileFailsBeforeTheWorkNamingTheLine) {
    const std::vector<BadFile> cases = {
        {"", "umbrant: sites.csv is empty: expected a header line name,lat,lon or "
             "name,lat,lon,elevation"},
        {"name,lat,lon\n",
         "umbrant: sites.csv line 1: no site after the header"},
        {"name,lat\nA,1\n",
         "umbrant: sites.csv line 1: no column 'lon': expected a header line name,lat,lon or "
         "name,lat,lon,elevation"},
        {"name,lat,lon,height\n",
         "umbrant: sites.csv line 1: unknown column 'height': expected a header line "
         "name,lat,lon or name,lat,lon,elevation"},
        {"name,lat,lon\nA,1,2\nB,91,2\n",
         "umbrant: sites.csv line 3: invalid lat '91': expected degrees north from -90 to 90, "
         "as 48.14, 48.14N, 33.9S or 48:08:24N"},
        {"name,lat,lon\nA,1,2\n\nB,1,2W3\n",
         "umbrant: sites.csv line 4: invalid lon '2W3': expected degrees EAST from -180 to "
         "180, as 11.58, 11.58E, 74W or 74:00:36W"},
        {"name,lat,lon\nA,1\n", "umbrant: sites.csv line 2: 2 fields, the header has 3"},
        {"name,lat,lon\n\"A,1,2\n",
         "umbrant: sites.csv line 2: a quoted field is not closed by a quote before the comma"},
        {"name,lat,lon,elevation\nA,1,2,9001\n",
         "umbrant: sites.csv line 2: invalid elevation '9001': expected metres from -500 to "
         "9000"},
        {"name,lat,lon\nA,1,2\n" + std::string(5000, 'x') + "\n",
         "umbrant: sites.csv line 3: longer than 4096 bytes"},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.line);
        Scratch folder;
        write_file(folder.work() / "sites.csv", bad.text);
        const Result r =
            folder.run({"--sites", "sites.csv", "--from", "2000", "-o", "rows.csv"});
        // Status 1 stands for input that cannot be used; a command line that makes no sense ends
        // with 2, as tested further down.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, bad.line + "\n");
        EXPECT_EQ(r.out, "");
        // rows.csv was asked for with -o but must not exist after the failure, not even empty.
        EXPECT_EQ(folder.listing(), std::set<std::string>{"sites.csv"});
    }
    Scratch folder;
    const Result r = folder.run({"--sites", "missing.csv", "--from", "2000", "-o", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "umbrant: cannot read missing.csv: No such file or directory\n");
}

// A file of 300,000 sites is read through before the work: its bad last
// line fails the run at once; its first sites run in bounded time.
TEST(ManySites, AHugeFileIsCheckedWholeBeforeTheWork) {
    std::string text = "name,lat,lon\n";
    for (int i = 0; i < 300'000; ++i) text += "s" + std::to_string(i) + ",10.5,20.25\n";
    Scratch folder;
    write_file(folder.work() / "sites.csv", text + "last,10.5\n");
    const Result bad = folder.run({"--sites", "sites.csv", "--from", "2000", "-o", "-"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "umbrant: sites.csv line 300002: 2 fields, the header has 3\n");
    // Not even the header may be printed, which shows that the check comes before any output.
    EXPECT_EQ(bad.out, "");
    write_file(folder.work() / "sites.csv", text);
    // One part in 3000 of 300,000 sites is 100 sites, so the file is read at full length while the
    // calculation stays small.
    const Result good = folder.run(
        {"--sites", "sites.csv", "--date", "1995-10-24", "--shard", "0/3000", "-o", "-"});
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(lines_of(good.out).size(), 1u) << "the header alone: the eclipse is not seen there";
}

TEST(ManySites, OptionsThatDoNotGoTogetherAreABadCommandLine) {
    const std::vector<std::pair<Arguments, std::string>> cases = {
        {{"--grid", "0:1:1,0:1:1", "--lat", "1", "--from", "2000"},
         "umbrant: --grid and --lat exclude each other"},
        {{"--grid", "0:1:1,0:1:1", "--sites", "s.csv", "--from", "2000"},
         "umbrant: --sites and --grid exclude each other but with --format map"},
        {{"--grid", "0:1:1,0:1:1", "--date", "2024-04-08", "--from", "2024"},
         "umbrant: --date and --from exclude each other"},
        {{"--date", "2024-04-08"},
         "umbrant: --date needs a site: --lat and --lon, --sites FILE or --grid "
         "SOUTH:NORTH:STEP,WEST:EAST:STEP in degrees north and EAST, as -60:60:1,-180:179:1, "
         "at most 100000000 points"},
        {{"--lunation", "1537", "--lat", "1"},
         "umbrant: --lon is required: degrees EAST from -180 to 180, as 11.58, 11.58E, 74W, "
         "-74.0, 74:00:36W or 74\u00b000\u203236\u2033W"},
        {{"--shard", "0/2", "--from", "2000", "--lat", "1", "--lon", "1"},
         "umbrant: --shard needs --sites FILE or --grid SOUTH:NORTH:STEP,WEST:EAST:STEP in "
         "degrees north and EAST, as -60:60:1,-180:179:1, at most 100000000 points"},
        {{"--grid", "0:1:1,0:1:1", "--lunation", "25986"},
         "umbrant: invalid --lunation '25986': expected a lunation number from -35868 to 25985 "
         "(0: 1900 January)"},
        {{"--grid", "0:1:1,0:1:1", "--lunation", "-35869"},
         "umbrant: invalid --lunation '-35869': expected a lunation number from -35868 to 25985 "
         "(0: 1900 January)"},
        {{"--grid", "0:1:1,0:1:1", "--date", "2024-02-31"},
         "umbrant: invalid --date '2024-02-31': expected a date YYYY-MM-DD from -1000 to 4000 "
         "(UT, Julian calendar before 1582-10-15)"},
        {{"--grid", "0:1:1,0:1:1", "--from", "2000", "--format", "report"},
         "umbrant: --format report shows one site: give --format csv, json or map with --grid"},
        {{"--grid", "1:0:1,0:1:1", "--from", "2000"},
         "umbrant: invalid --grid '1:0:1,0:1:1': expected SOUTH:NORTH:STEP,WEST:EAST:STEP in "
         "degrees north and EAST, as -60:60:1,-180:179:1, at most 100000000 points"},
        {{"--grid", "-80:80:0.05,-180:179.95:0.05", "--from", "2000", "--format", "map"},
         "umbrant: --format map draws at most 4000000 points, the grid has 23047200: give a "
         "larger STEP, or --format csv or json"},
        {{"--grid", "0:1:1,0:1:1", "--from", "2000", "--shard", "2/2"},
         "umbrant: invalid --shard '2/2': expected I/N, the I-th of N parts of the sites, N "
         "from 1 to 1000000, 0 <= I < N"},
        {{"--grid", "0:1:1,0:1:1", "--from", "2000", "--shard", "0/1000001"},
         "umbrant: invalid --shard '0/1000001': expected I/N, the I-th of N parts of the "
         "sites, N from 1 to 1000000, 0 <= I < N"},
    };
    for (const auto& [arguments, line] : cases) {
        Scratch folder;
        const Result r = folder.run(joined(arguments, {"-o", "-"}));
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.err, line + "\n" + usage);
    }
    Scratch folder;
    const Result r =
        folder.run({"--grid", "0:1:1,0:1:1", "--date", "2024-04-09", "-o", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "umbrant: no solar eclipse on 2024-04-09 (the UT date of greatest eclipse for the "
              "Earth as a whole)\n");
    // Lunation 1231 (1999 July) is too far from the node.
    const Result k = folder.run({"--grid", "0:1:1,0:1:1", "--lunation", "1231", "-o", "-"});
    EXPECT_EQ(k.status, 1);
    EXPECT_EQ(k.err, "umbrant: lunation 1231 brings no solar eclipse\n");
}

}  // namespace
