// The program under limits of its surroundings: threads that cannot be
// started, memory that runs out, and a standard output that is closed, full
// or non-blocking. A thread less is no error and changes no byte; anything
// else that fails is one line and status 1, with nothing on disk changed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "option_program.h"

namespace {

using namespace option_program;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;  // the sanitizers reserve terabytes of address space
#else
constexpr bool sanitized = false;
#endif

constexpr rlim_t mebibyte = 1 << 20;

// Eclipses of 1000 to 1999 on the equator: 97 blocks of lunations, a report
// of 38 kB.
const Arguments thousand_years = {"--from", "1000", "--to", "1999", "--lat", "0", "--lon", "0"};
const std::string thousand_years_answers = "1000\n1999\n0\n0\n0\n";
// The whole range: some 12,000 eclipses, a report of 184 kB, a JSON text
// of 1.8 MB.
const Arguments all_years = {"--from", "-1000", "--to", "4000", "--lat", "0", "--lon", "0"};
const std::string all_years_answers = "-1000\n4000\n0\n0\n0\n";
const std::string earlier = "an earlier output\n";

// The address space of the program once loaded: its size while it waits at
// the dialogue's first question, in bytes.
rlim_t loaded_program_bytes() {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int quiet = open("/dev/null", O_WRONLY);  // the dialogue's "input ended"
        dup2(quiet, 2);
        close(in[1]);
        close(out[0]);
        execl(UMBRANT_BINARY, "umbrant", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::string console;
    char buffer[256];
    while (console.find("First year") == std::string::npos) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        console.append(buffer, static_cast<std::size_t>(got));
    }
    rlim_t bytes = 0;
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    for (std::string key; status >> key;) {
        if (key == "VmSize:") {
            status >> bytes;
            bytes *= 1024;
        }
    }
    close(in[1]);  // the dialogue ends at once
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    }
    close(out[0]);
    waitpid(child, nullptr, 0);
    return bytes;
}

TEST(RunLimits, ThreadsThatCannotBeStartedAreDoneWithoutAndTheOutputIsTheSame) {
    const std::string expected = canon_text(joined(thousand_years, {"-j", "1"}));
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* name;
        Launch launch;
        bool needs_root;
        bool needs_address_limit;
    };
    // With a stack limit of 64 MiB every thread asks for a 64 MiB stack:
    // 100 MiB beyond the loaded program have room for one, 16 MiB for none.
    const rlim_t loaded = sanitized ? 0 : loaded_program_bytes();
    Case cases[3]{};
    cases[0].name = "no thread: a process limit of one as nobody (ulimit -u 1)";
    cases[0].launch.as_nobody = true;
    cases[0].launch.process_limit = 1;
    cases[0].needs_root = true;
    if (sanitized) {
        // LeakSanitizer's check at exit needs a thread of its own.
        const char* options = std::getenv("ASAN_OPTIONS");
        cases[0].launch.environment["ASAN_OPTIONS"] =
            std::string(options != nullptr ? options : "") + ":detect_leaks=0";
    }
    cases[1].name = "one thread of fifteen: room for one stack";
    cases[1].launch.address_space_limit_bytes = loaded + 100 * mebibyte;
    cases[1].launch.stack_limit_bytes = 64 * mebibyte;
    cases[1].needs_address_limit = true;
    cases[2].name = "no thread: room for no stack";
    cases[2].launch.address_space_limit_bytes = loaded + 16 * mebibyte;
    cases[2].launch.stack_limit_bytes = 64 * mebibyte;
    cases[2].needs_address_limit = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_root && geteuid() != 0) {
            std::cout << "skipped (needs root to run as nobody): " << c.name << "\n";
            continue;
        }
        // LeakSanitizer checks at exit from a thread of its own, which a
        // process limit of one refuses: the sanitized program fails there.
        if (c.needs_root && sanitized) {
            std::cout << "skipped (no process limit under a sanitizer): " << c.name << "\n";
            continue;
        }
        if (c.needs_address_limit && (sanitized || loaded == 0)) {
            std::cout << "skipped (no address-space limit under a sanitizer): " << c.name << "\n";
            continue;
        }
        for (const char* jobs : {"15", "64"}) {
            SCOPED_TRACE(jobs);
            Scratch folder;
            const Result r = folder.run(joined(thousand_years, {"-j", jobs, "-o", "-"}), c.launch);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(r.out == expected) << "the canon differs from that on one thread";
        }
    }
}

TEST(RunLimits, MemoryThatRunsOutIsOneLineAndChangesNothingOnDisk) {
    if (sanitized) GTEST_SKIP() << "no address-space limit under a sanitizer";
    const rlim_t loaded = loaded_program_bytes();
    ASSERT_GT(loaded, 0u);
    Launch launch;
    // 256 KiB beyond the loaded program: less than the text of the whole
    // range needs. The smallest, the report, is 184 kB, and the string that
    // grows to hold it doubles, keeping its previous half (92 kB or more)
    // while it copies; the records are handed over and dropped lunation by
    // lunation, so they no longer run memory out before the text does.
    launch.address_space_limit_bytes = loaded + 256 * 1024;
    for (const char* format : {"report", "csv", "json", "svg"}) {
        SCOPED_TRACE(format);
        Scratch folder;
        write_file(folder.work() / "canon.out", earlier);
        const Result r = folder.run(
            joined(all_years, {"-j", "1", "--format", format, "-o", "canon.out"}), launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "umbrant: out of memory\n");
        EXPECT_TRUE(read_file(folder.work() / "canon.out") == earlier);
        EXPECT_EQ(folder.listing(), std::set<std::string>{"canon.out"});
    }
    {
        SCOPED_TRACE("the dialogue");
        Scratch folder;
        write_file(folder.work() / "umbrant.txt", earlier);
        launch.input = all_years_answers;
        const Result r = folder.run({}, launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "umbrant: out of memory\n");
        EXPECT_EQ(r.out.find("Done."), std::string::npos);
        EXPECT_TRUE(read_file(folder.work() / "umbrant.txt") == earlier);
        EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
    }
}

// A run over many sites under a limit on the address space, at sizes from
// less than one thread's stack to room for several threads with their
// arenas: each run writes the rows of the unlimited run, byte for byte, or
// fails with the one line and leaves the earlier file; and once a size
// succeeds every larger one does. (A run that started every thread it
// could left the heap no room and failed at some sizes between two that
// succeeded, a band of a MiB every 8 MiB, a thread's stack; one whose
// threads had no malloc arena mapped each block alone and took twenty
// times as long.)
TEST(RunLimits, ManySitesUnderAnAddressSpaceLimitGiveTheSameRowsOrOneLine) {
    if (sanitized) GTEST_SKIP() << "no address-space limit under a sanitizer";
    const rlim_t loaded = loaded_program_bytes();
    ASSERT_GT(loaded, 0u);
    // 126 sites over 1999..2027: 0.2 s on one thread.
    const Arguments grid = {"--grid", "40:50:2,-10:30:2", "--from", "1999", "--to", "2027",
                            "-j", "15", "-q"};
    const std::string expected = canon_text(grid);
    ASSERT_GT(expected.size(), 10000u);
    bool succeeded_below = false;
    // Every MiB over four thread stacks' worth: the runs that started every
    // thread they could failed at 9, 17 and 25 MiB and passed around them.
    for (rlim_t beyond_mib = 1; beyond_mib <= 33; ++beyond_mib) {
        SCOPED_TRACE(::testing::Message() << "the loaded program and " << beyond_mib << " MiB");
        Launch launch;
        launch.address_space_limit_bytes = loaded + beyond_mib * mebibyte;
        Scratch folder;
        write_file(folder.work() / "rows.csv", earlier);
        const Result r = folder.run(joined(grid, {"-o", "rows.csv"}), launch);
        if (r.status == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(read_file(folder.work() / "rows.csv") == expected)
                << "the rows differ from those without a limit";
            succeeded_below = true;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "umbrant: out of memory\n");
            EXPECT_TRUE(read_file(folder.work() / "rows.csv") == earlier);
            EXPECT_FALSE(succeeded_below) << "failed where a smaller limit succeeded";
        }
        EXPECT_EQ(folder.listing(), std::set<std::string>{"rows.csv"});
    }
    EXPECT_TRUE(succeeded_below) << "no size succeeded";
}

// Every mode that writes to standard output, each with what it needs.
struct OutputMode {
    const char* name;
    Arguments arguments;
    std::string input;
};
const OutputMode output_modes[] = {
    {"the canon, -o -", joined(thousand_years, {"-q", "-o", "-"}), ""},
    {"--help", {"--help"}, ""},
    {"-V", {"-V"}, ""},
    {"the dialogue", {}, thousand_years_answers},
};

TEST(RunLimits, AClosedOrFullStandardOutputFailsEveryModeWithOneLine) {
    struct Fault {
        const char* name;
        Launch launch;
        const char* error;
    };
    Fault faults[2];
    faults[0].name = "closed";
    faults[0].launch.close_standard_output = true;
    faults[0].error = "umbrant: cannot write standard output: Bad file descriptor\n";
    faults[1].name = "full (/dev/full)";
    faults[1].launch.standard_output_device = "/dev/full";
    faults[1].error = "umbrant: cannot write standard output: No space left on device\n";
    for (const Fault& fault : faults) {
        for (const OutputMode& mode : output_modes) {
            SCOPED_TRACE(std::string(fault.name) + ", " + mode.name);
            Scratch folder;
            write_file(folder.work() / "umbrant.txt", earlier);
            Launch launch = fault.launch;
            launch.input = mode.input;
            const Result r = folder.run(mode.arguments, launch);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, fault.error);
            // The dialogue's report is not touched: its console failed.
            EXPECT_EQ(read_file(folder.work() / "umbrant.txt"), earlier);
            EXPECT_EQ(folder.listing(), std::set<std::string>{"umbrant.txt"});
        }
    }
    // Output to a file needs no standard output.
    Scratch folder;
    Launch closed;
    closed.close_standard_output = true;
    const Result r = folder.run(joined(thousand_years, {"-q", "-o", "canon.txt"}), closed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(folder.work() / "canon.txt"), canon_text(thousand_years));
}

// A pipe holds 64 kB; the JSON of a thousand years is several times that.
TEST(RunLimits, ANonBlockingStandardOutputIsWaitedOn) {
    const Arguments json = joined(thousand_years, {"--format", "json", "-q"});
    const std::string expected = canon_text(json);
    ASSERT_GT(expected.size(), 4u * 65536u);
    for (const OutputMode& mode : {OutputMode{"the canon, -o -", joined(json, {"-o", "-"}), ""},
                                   output_modes[1], output_modes[3]}) {
        SCOPED_TRACE(mode.name);
        Scratch folder;
        Launch launch;
        launch.standard_output_nonblocking_pipe = true;
        launch.input = mode.input;
        const Result r = folder.run(mode.arguments, launch);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (mode.arguments.size() > 2) {
            EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes";
        } else if (mode.arguments.empty()) {
            EXPECT_NE(r.out.find(" Done.\n"), std::string::npos);
        } else {
            EXPECT_EQ(r.out.rfind("usage: umbrant", 0), 0u);
        }
    }
}

}  // namespace
