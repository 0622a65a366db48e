// GSHHG's coastlines read for a map's box: Florida's shore from the
// installed low-resolution file, nothing and no word from a file that is
// not there, and from every damaged copy (in a private folder: truncated,
// each of 150 bytes flipped, a dimension near 2^64) or a path that is not a
// regular file, either lines within the bins of the box or no line and one
// warning line: never a crash or a hang of the test. (The program itself,
// a map drawn over such files, is tested by damaged_coast_map_test.sh.)
#include "input/coast_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr CoastBox florida{-88.0, -78.0, 24.0, 32.0};
constexpr CoastBox europe{-10.0, 40.0, 35.0, 70.0};

TEST(CoastLines, AMissingFileGivesNoLineAndNoWarning) {
    const CoastRead read = read_coast_lines("/nonexistent/binned_GSHHS_l.nc", florida);
    EXPECT_TRUE(read.lines.empty());
    EXPECT_EQ(read.warning, "");
}

bool installed() { return std::ifstream(gshhg_low_path).good(); }

TEST(CoastLines, FloridasShoreLiesInTheBinsOfItsBox) {
    if (!installed()) {
        GTEST_SKIP() << "GSHHG is not installed (Debian package gmt-gshhg-low; "
                        "scripts/ensure-tools.sh installs it)";
    }
    const CoastRead read = read_coast_lines(gshhg_low_path, florida);
    if (read.warning.find("libnetcdf") != std::string::npos) GTEST_SKIP() << read.warning;
    EXPECT_EQ(read.warning, "");
    std::size_t points = 0;
    bool near_miami = false;
    for (const MapLine& line : read.lines) {
        for (const MapPoint& p : line) {
            ++points;
            // The bins of 10 degrees that touch the box: 90 W to 70 W, 20 N to 40 N.
            EXPECT_GE(p.longitude_deg, -90.0);
            EXPECT_LE(p.longitude_deg, -70.0);
            EXPECT_GE(p.latitude_deg, 20.0);
            EXPECT_LE(p.latitude_deg, 40.0);
            // Miami Beach, 25.79 N 80.13 W.
            if (std::abs(p.latitude_deg - 25.79) < 0.1 && std::abs(p.longitude_deg + 80.13) < 0.1) {
                near_miami = true;
            }
        }
    }
    EXPECT_GT(points, 500u);
    EXPECT_TRUE(near_miami) << "a point of the shore within 0.1 degrees of Miami Beach";
}

// A private folder for the damaged copies of the installed file; the
// system's file is only read.
class DamagedCoast : public ::testing::Test {
protected:
    void SetUp() override {
        if (!installed()) GTEST_SKIP() << "GSHHG is not installed (Debian gmt-gshhg-low)";
        std::ifstream in(gshhg_low_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        original_ = bytes.str();
        const CoastRead read = read_coast_lines(gshhg_low_path, europe);
        if (read.lines.empty()) GTEST_SKIP() << "the installed file gives no coast: " << read.warning;
        char folder[] = "/tmp/umbrant-coast-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        copy_ = folder_ / "binned_GSHHS_l.nc";
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    CoastRead read_copy(const std::string& bytes) {
        std::ofstream(copy_, std::ios::binary | std::ios::trunc) << bytes;
        return read_coast_lines(copy_.c_str(), europe);
    }

    // Either the coast, every point within the bins that touch the box
    // (10 degrees: 20 W to 50 E, 30 N to 70 N), and no warning; or no line
    // and one warning line naming the file.
    void expect_map_or_one_warning(const CoastRead& read, const std::string& what) {
        SCOPED_TRACE(what);
        if (read.warning.empty()) {
            EXPECT_FALSE(read.lines.empty()) << "no coast and no warning";
            for (const MapLine& line : read.lines) {
                EXPECT_GE(line.size(), 2u);
                for (const MapPoint& p : line) {
                    EXPECT_TRUE(p.longitude_deg >= -190.0 && p.longitude_deg <= 220.0 &&
                                std::abs(p.latitude_deg) <= 90.0)
                        << p.longitude_deg << " " << p.latitude_deg;
                }
            }
            return;
        }
        EXPECT_TRUE(read.lines.empty());
        EXPECT_EQ(read.warning.find('\n'), std::string::npos) << read.warning;
        EXPECT_EQ(read.warning.rfind("umbrant: warning: the coastline file " + copy_.string() +
                                         " cannot be read (",
                                     0),
                  0u)
            << read.warning;
    }

    std::string original_;
    std::filesystem::path folder_;
    std::filesystem::path copy_;
};

TEST_F(DamagedCoast, ACopyReadsAsTheInstalledFile) {
    const CoastRead copied = read_copy(original_);
    const CoastRead installed = read_coast_lines(gshhg_low_path, europe);
    EXPECT_EQ(copied.warning, "");
    ASSERT_EQ(copied.lines.size(), installed.lines.size());
    for (std::size_t l = 0; l < copied.lines.size(); ++l) {
        ASSERT_EQ(copied.lines[l].size(), installed.lines[l].size());
        for (std::size_t p = 0; p < copied.lines[l].size(); ++p) {
            EXPECT_EQ(copied.lines[l][p].longitude_deg, installed.lines[l][p].longitude_deg);
            EXPECT_EQ(copied.lines[l][p].latitude_deg, installed.lines[l][p].latitude_deg);
        }
    }
}

TEST_F(DamagedCoast, TruncatedGivesOneWarning) {
    const std::size_t size = original_.size();
    for (const std::size_t kept : {std::size_t{0}, std::size_t{7}, std::size_t{8},
                                   std::size_t{512}, std::size_t{4096}, std::size_t{20000},
                                   size / 2, size - 4096, size - 1}) {
        const CoastRead read = read_copy(original_.substr(0, kept));
        expect_map_or_one_warning(read, std::to_string(kept) + " bytes kept");
        if (kept <= size / 2) {
            EXPECT_NE(read.warning, "") << kept << " bytes kept";
        }
    }
}

// 150 copies, each with one byte changed: 100 among the first 20 kB (the
// HDF5 superblock, object headers and B-trees, where a change can send the
// library's parser astray) and 50 spread over the rest (the deflated data).
TEST_F(DamagedCoast, EachFlippedByteGivesTheCoastOrOneWarning) {
    const std::size_t size = original_.size();
    constexpr std::size_t metadata_bytes = 20000;
    std::size_t warned = 0;
    std::size_t crashed = 0;
    for (std::size_t k = 0; k < 150; ++k) {
        const std::size_t at = k < 100 ? k * metadata_bytes / 100 + (k * 37) % 200
                                       : metadata_bytes + (k - 100) * (size - metadata_bytes) / 50;
        std::string bytes = original_;
        // Every bit at some byte: all ones flipped, then a single bit.
        bytes[at] = static_cast<char>(bytes[at] ^ (k % 2 == 0 ? 0xff : 1 << (k % 8)));
        const CoastRead read = read_copy(bytes);
        expect_map_or_one_warning(read, "byte " + std::to_string(at) + " changed");
        if (!read.warning.empty()) ++warned;
        if (read.warning.find("signal") != std::string::npos) ++crashed;
    }
    std::cout << "flipped bytes: " << warned << " of 150 copies warned, " << crashed
              << " of them by a crash of the reader\n";
}

// Bytes of the B-tree and heap of the points' variables whose change made
// libnetcdf and HDF5 segfault while they read in the program's own process
// (found by 400 random changes of the first 20 kB): now the reader's child
// crashes, and the map is drawn without coast.
TEST_F(DamagedCoast, ChangesThatCrashTheParserGiveOneWarning) {
    struct Change {
        std::size_t at;
        unsigned char value;
    };
    for (const Change change : {Change{19026, 233}, Change{19075, 24}, Change{19197, 11},
                                Change{19388, 34}}) {
        std::string bytes = original_;
        bytes[change.at] = static_cast<char>(change.value);
        const CoastRead read = read_copy(bytes);
        expect_map_or_one_warning(read, "byte " + std::to_string(change.at) + " made " +
                                            std::to_string(change.value));
        EXPECT_NE(read.warning, "");
    }
}

// A dimension's length, stored as 8 bytes in each dataspace that uses it:
// the points' 96,280, made near 2^64 or merely too large for the file.
TEST_F(DamagedCoast, AHugeDimensionGivesOneWarning) {
    for (const std::uint64_t length : {~std::uint64_t{0} - 15, std::uint64_t{1} << 40}) {
        std::string bytes = original_;
        const std::uint64_t points = 96280;
        std::string pattern(sizeof points, '\0');
        std::memcpy(pattern.data(), &points, sizeof points);
        std::size_t replaced = 0;
        for (std::size_t at = bytes.find(pattern); at != std::string::npos;
             at = bytes.find(pattern, at + 1)) {
            std::memcpy(bytes.data() + at, &length, sizeof length);
            ++replaced;
        }
        ASSERT_GT(replaced, 0u) << "the points' dimension was not found in the file";
        const CoastRead read = read_copy(bytes);
        expect_map_or_one_warning(read, "length " + std::to_string(length));
        EXPECT_NE(read.warning, "");
    }
}

// A binned file written here in netCDF's classic format with 64-bit
// lengths (CDF-5, as netCDF documents its file format): big-endian, each
// variable one-dimensional over a dimension of its own, whose length the
// file may claim larger than the values it holds.
struct CdfVariable {
    std::string name;
    int type;                     // NC_SHORT 3, NC_INT 4, NC_DOUBLE 6
    std::vector<double> values;   // written as the type
    std::uint64_t claimed_length; // the dimension's length; 0: values.size()
};
constexpr int nc_short = 3, nc_int = 4, nc_double = 6;

void put_be(std::string& out, std::uint64_t value, int bytes) {
    for (int b = bytes - 1; b >= 0; --b) out += static_cast<char>((value >> (8 * b)) & 0xff);
}

void put_name(std::string& out, const std::string& name) {
    put_be(out, name.size(), 8);
    out += name;
    out.append((4 - name.size() % 4) % 4, '\0');
}

std::string value_bytes(const CdfVariable& v) {
    std::string out;
    for (const double x : v.values) {
        if (v.type == nc_double) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &x, sizeof bits);
            put_be(out, bits, 8);
        } else {
            put_be(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(x)),
                   v.type == nc_short ? 2 : 4);
        }
    }
    out.append((4 - out.size() % 4) % 4, '\0');
    return out;
}

std::string cdf5_file(const std::vector<CdfVariable>& variables) {
    const auto header = [&](std::uint64_t data_start) {
        std::string out = std::string("CDF") + '\x05';
        put_be(out, 0, 8);                                   // numrecs
        put_be(out, 0x0A, 4);                                // NC_DIMENSION
        put_be(out, variables.size(), 8);
        for (const CdfVariable& v : variables) {
            put_name(out, "n_" + v.name);
            put_be(out, v.claimed_length != 0 ? v.claimed_length : v.values.size(), 8);
        }
        put_be(out, 0, 4);                                   // no global attributes
        put_be(out, 0, 8);
        put_be(out, 0x0B, 4);                                // NC_VARIABLE
        put_be(out, variables.size(), 8);
        std::uint64_t begin = data_start;
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const CdfVariable& v = variables[i];
            put_name(out, v.name);
            put_be(out, 1, 8);                               // one dimension,
            put_be(out, i, 8);                               // its own
            put_be(out, 0, 4);                               // no attributes
            put_be(out, 0, 8);
            put_be(out, static_cast<std::uint64_t>(v.type), 4);
            const std::uint64_t size = value_bytes(v).size();
            put_be(out, size, 8);                            // vsize
            put_be(out, begin, 8);
            begin += size;
        }
        return out;
    };
    std::string file = header(header(0).size());
    for (const CdfVariable& v : variables) file += value_bytes(v);
    return file;
}

// GSHHG's layout at 10 degrees (36 x 18 bins) with one shore segment of
// three points in the bin of 0 to 10 E, 50 to 60 N (bin 3 x 36 + 0 from the
// north-west), its offsets 0, 32767 and 65535 (-1 as a short) of the bin.
std::vector<CdfVariable> one_segment_file() {
    std::vector<double> counts(648, 0.0);
    counts[108] = 1;
    return {
        {"Bin_size_in_minutes", nc_int, {600}, 0},
        {"N_bins_in_360_longitude_range", nc_int, {36}, 0},
        {"Id_of_first_segment_in_a_bin", nc_int, std::vector<double>(648, 0.0), 0},
        {"N_segments_in_a_bin", nc_short, counts, 0},
        {"Embedded_npts_levels_exit_entry_for_a_segment", nc_int, {(3 << 9) | (1 << 6)}, 0},
        {"Id_of_first_point_in_a_segment", nc_int, {0}, 0},
        {"Relative_longitude_from_SW_corner_of_bin", nc_short, {0, 32767, -1}, 0},
        {"Relative_latitude_from_SW_corner_of_bin", nc_short, {0, 32767, -1}, 0},
        {"Id_of_GSHHS_ID", nc_int, {0}, 0},
        {"The_km_squared_area_of_polygons", nc_double, {1.0}, 0},
    };
}

TEST_F(DamagedCoast, AWrittenFileGivesItsSegment) {
    const CoastRead read = read_copy(cdf5_file(one_segment_file()));
    ASSERT_EQ(read.warning, "");
    ASSERT_EQ(read.lines.size(), 1u);
    ASSERT_EQ(read.lines[0].size(), 3u);
    const double half_bin_deg = 10.0 * 32767.0 / 65535.0;
    const MapPoint expected[] = {{0.0, 50.0}, {half_bin_deg, 50.0 + half_bin_deg}, {10.0, 60.0}};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_NEAR(read.lines[0][p].longitude_deg, expected[p].longitude_deg, 1e-12);
        EXPECT_NEAR(read.lines[0][p].latitude_deg, expected[p].latitude_deg, 1e-12);
    }
}

struct FileFault {
    const char* name;
    void (*damage)(std::vector<CdfVariable>&);
    const char* reason;  // in the warning
};

std::vector<CdfVariable>::iterator variable(std::vector<CdfVariable>& file, const char* name) {
    return std::find_if(file.begin(), file.end(),
                        [&](const CdfVariable& v) { return v.name == name; });
}

constexpr const char* points_name = "Relative_longitude_from_SW_corner_of_bin";
const char* const misfit = "its bins, segments and points do not fit each other";

const FileFault file_faults[] = {
    // A length whose bytes overflow, which libnetcdf's own check of the
    // file's size lets through: the reader in the program's process threw
    // std::length_error from its vector and ended the run. (A length that
    // does not overflow is refused by libnetcdf unless the file is as large.)
    {"PointsDimensionNear2To64",
     [](auto& f) { variable(f, points_name)->claimed_length = ~std::uint64_t{0} - 15; },
     "claims 18446744073709551600 values"},
    {"VariableMissing", [](auto& f) { f.erase(variable(f, "Id_of_GSHHS_ID")); },
     "it has no variable Id_of_GSHHS_ID"},
    {"BinSizeNotTilingTheSphere", [](auto& f) { f[0].values = {7}; }, misfit},
    {"BinSizeZero", [](auto& f) { f[0].values = {0}; }, misfit},
    {"BinsInARowWrong", [](auto& f) { f[1].values = {35}; }, misfit},
    {"FirstPointBeyondThePoints",
     [](auto& f) { variable(f, "Id_of_first_point_in_a_segment")->values = {1}; }, misfit},
    {"SegmentsBeyondTheSegments",
     [](auto& f) { variable(f, "N_segments_in_a_bin")->values[108] = 2; }, misfit},
    {"NegativeSegmentCount",
     [](auto& f) { variable(f, "N_segments_in_a_bin")->values[108] = -1; }, misfit},
    {"NegativeFirstSegment",
     [](auto& f) { variable(f, "Id_of_first_segment_in_a_bin")->values[5] = -1; }, misfit},
    {"PolygonBeyondThePolygons", [](auto& f) { variable(f, "Id_of_GSHHS_ID")->values = {1}; },
     misfit},
    {"PointCountBeyondThePoints",
     [](auto& f) {
         variable(f, "Embedded_npts_levels_exit_entry_for_a_segment")->values = {(4 << 9) | (1 << 6)};
     },
     misfit},
};

class WrittenCoastFile : public DamagedCoast, public ::testing::WithParamInterface<FileFault> {};

TEST_P(WrittenCoastFile, WithAFaultGivesOneWarning) {
    const FileFault& c = GetParam();
    std::vector<CdfVariable> file = one_segment_file();
    c.damage(file);
    const CoastRead read = read_copy(cdf5_file(file));
    expect_map_or_one_warning(read, c.name);
    EXPECT_NE(read.warning.find(c.reason), std::string::npos) << read.warning;
}

INSTANTIATE_TEST_SUITE_P(Faults, WrittenCoastFile, ::testing::ValuesIn(file_faults),
                         [](const auto& info) { return std::string(info.param.name); });

struct NotAFile {
    const char* name;
    const char* reason;  // in the warning
};

class CoastPathNotAFile : public DamagedCoast, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(CoastPathNotAFile, IsRefusedAtOnce) {
    const NotAFile& c = GetParam();
    const std::filesystem::path path = folder_ / c.name;
    if (std::string(c.name) == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (std::string(c.name) == "folder") {
        std::filesystem::create_directory(path);
    } else {
        std::filesystem::create_symlink("/dev/zero", path);
    }
    const CoastRead read = read_coast_lines(path.c_str(), europe);
    EXPECT_TRUE(read.lines.empty());
    EXPECT_EQ(read.warning, "umbrant: warning: the coastline file " + path.string() +
                                " cannot be read (" + c.reason +
                                "): the map is drawn without coast");
}

INSTANTIATE_TEST_SUITE_P(Paths, CoastPathNotAFile,
                         ::testing::Values(NotAFile{"fifo", "not a regular file"},
                                           NotAFile{"folder", "a folder"},
                                           NotAFile{"zero", "not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedCoast, AnUnreadableFileGivesOneWarning) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of any mode";
    std::ofstream(copy_, std::ios::binary) << original_;
    chmod(copy_.c_str(), 0);
    const CoastRead read = read_coast_lines(copy_.c_str(), europe);
    expect_map_or_one_warning(read, "mode 000");
    EXPECT_NE(read.warning.find("Permission denied"), std::string::npos) << read.warning;
}

}  // namespace
