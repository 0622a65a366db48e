// Work run in a child process: whatever the child does (answers, fails,
// throws, crashes, aborts, hangs, floods the pipe, prints), the parent gets
// its answer or how it ended, within the time limit, and goes on.
#include "process/child_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The limit of the children that hang; the others, which end at once, get
// a limit no loaded machine reaches, so that none of them is cut short.
constexpr int short_limit_ms = 300;
constexpr int long_limit_ms = 60000;
constexpr std::size_t byte_limit = 1 << 16;

bool write_text(int fd, const std::string& text) {
    return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

struct ChildCase {
    const char* name;
    bool (*work)(int fd);
    ChildEnd end;
    int status;          // the exit status or the signal
    const char* bytes;   // what the parent receives
    const char* text;    // child_end_text
};

const ChildCase child_cases[] = {
    {"Answers", [](int fd) { return write_text(fd, "lines"); }, ChildEnd::exited, 0, "lines", ""},
    {"Fails", [](int fd) { return !write_text(fd, "half"); }, ChildEnd::exited, 1, "half",
     "exited with status 1"},
    {"Throws", [](int) -> bool { throw std::length_error("vector::_M_default_append"); },
     ChildEnd::exited, 1, "", "exited with status 1"},
    {"RunsOutOfMemory", [](int) -> bool { throw std::bad_alloc(); }, ChildEnd::exited, 1, "",
     "exited with status 1"},
    {"Crashes",
     [](int fd) {
         write_text(fd, "par");
         raise(SIGSEGV);
         return true;
     },
     ChildEnd::signalled, SIGSEGV, "par", "stopped by signal 11 (Segmentation fault)"},
    {"Aborts",
     [](int) {
         std::abort();
         return true;
     },
     ChildEnd::signalled, SIGABRT, "", "stopped by signal 6 (Aborted)"},
    {"Hangs",
     [](int) {
         for (;;) pause();
         return true;
     },
     ChildEnd::timed_out, 0, "", "still running after 0.3 s"},
    {"HangsAfterClosingItsPipe",
     [](int fd) {
         write_text(fd, "all");
         close(fd);
         for (;;) pause();
         return true;
     },
     ChildEnd::timed_out, 0, "all", "still running after 0.3 s"},
    {"Floods",
     [](int fd) {
         const std::string block(4096, 'x');
         for (;;) {
             if (!write_text(fd, block)) return false;
         }
     },
     ChildEnd::overflowed, 0, nullptr, "wrote more than 65536 bytes"},
    {"PrintsOnItsStandardStreams",
     [](int fd) {
         std::fputs("from the child\n", stdout);
         std::fflush(stdout);
         std::fputs("from the child\n", stderr);
         return write_text(fd, "quiet");
     },
     ChildEnd::exited, 0, "quiet", ""},
};

class ChildOutputEnds : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildOutputEnds, AsTheChildDid) {
    const ChildCase& c = GetParam();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int limit_ms = c.end == ChildEnd::timed_out ? short_limit_ms : long_limit_ms;
    const ChildOutput output = output_of_child(c.work, byte_limit, limit_ms);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.end, c.end);
    EXPECT_EQ(output.status, c.status);
    if (c.bytes != nullptr) {
        EXPECT_EQ(output.bytes, c.bytes);
    }
    EXPECT_LE(output.bytes.size(), byte_limit);
    EXPECT_EQ(child_end_text(output, byte_limit, limit_ms), c.text);
    EXPECT_EQ(out, "") << "the child's standard output reached the parent's";
    EXPECT_EQ(err, "") << "the child's standard error reached the parent's";
    // Nothing of the child is left to be waited for.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

INSTANTIATE_TEST_SUITE_P(Children, ChildOutputEnds, ::testing::ValuesIn(child_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With SIGCHLD ignored (as a parent process may leave it), the system would
// reap the child before it could be asked how it ended.
TEST(ChildOutput, SeesTheEndWhenSigchldIsIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGCHLD, &ignore, &previous);
    const ChildOutput output = output_of_child([](int) { return false; }, byte_limit, long_limit_ms);
    struct sigaction after {};
    sigaction(SIGCHLD, &previous, &after);
    EXPECT_EQ(output.end, ChildEnd::exited);
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the disposition was not restored";
}

}  // namespace
