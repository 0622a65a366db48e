/*
 * Runs real programs through run_child and checks how each run ended, with its exit status, output
 * and errors where they matter. The last two arguments are the limit on output in bytes and the
 * limit on time in milliseconds.
 */
#include "serve/child_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChildRun, GivesTheOutputTheErrorsAndTheStatus) {
    const ChildRun version = run_child(UMBRANT_BINARY, {"--version"}, 1 << 20, 10000);
    EXPECT_EQ(version.end, ChildRunEnd::exited);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("umbrant ", 0), 0u) << version.output;

    const ChildRun bad = run_child(UMBRANT_BINARY, {"--lat", "95"}, 1 << 20, 10000);
    EXPECT_EQ(bad.end, ChildRunEnd::exited);
    // A program that fails by itself still counts as exited; the failure shows in the status and
    // the error text.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errors.rfind("umbrant: invalid --lat '95'", 0), 0u) << bad.errors;
}

TEST(ChildRun, KillsAChildPastItsTimeOrItsBytes) {
    const ChildRun slow = run_child("/bin/sleep", {"10"}, 1 << 20, 200);
    EXPECT_EQ(slow.end, ChildRunEnd::timed_out);
    // The canon of one site over 200 years, some 100 kB of JSON, against 1 kB.
    const ChildRun big = run_child(UMBRANT_BINARY,
                                   {"--lat", "45", "--lon", "1", "--from", "1800", "--to", "1999",
                                    "--format", "json", "-o", "-", "-q"},
                                   1024, 10000);
    EXPECT_EQ(big.end, ChildRunEnd::overflowed);
    // The output read before the kill is kept, cut at exactly the limit.
    EXPECT_EQ(big.output.size(), 1024u);
    const ChildRun missing = run_child("/nonexistent/program", {}, 1024, 1000);
    // A failed exec may be reported at the start, or by the child exiting with 127; both are
    // accepted.
    EXPECT_TRUE(missing.end == ChildRunEnd::not_started ||
                (missing.end == ChildRunEnd::exited && missing.status == 127));
}

}  // namespace
