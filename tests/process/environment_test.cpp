// The thread count of a run: what --jobs or UMBRANT_JOBS ask for, never more
// than the processors the process may run on, and the text of UMBRANT_JOBS
// refused when it is no thread count.
#include "process/environment.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <cstdio>
#include <optional>

namespace {

// Runs the test with the calling thread allowed on its first processor
// alone, as `taskset -c N` would start the program, and its mask restored
// after.
class OneProcessor : public ::testing::Test {
protected:
    void SetUp() override {
        CPU_ZERO(&previous_);
        ASSERT_EQ(sched_getaffinity(0, sizeof previous_, &previous_), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &previous_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        unsetenv("UMBRANT_JOBS");
    }
    void TearDown() override {
        sched_setaffinity(0, sizeof previous_, &previous_);
        unsetenv("UMBRANT_JOBS");
    }
    cpu_set_t previous_;
};

TEST_F(OneProcessor, NoRunTakesMoreThreadsThanItsProcessors) {
    EXPECT_EQ(hardware_threads(), 1u);
    struct Case {
        const char* what;
        std::optional<int> jobs;
        const char* environment;  // UMBRANT_JOBS, or nullptr for unset
    };
    const Case cases[] = {
        {"the default", std::nullopt, nullptr},
        {"-j 1024", 1024, nullptr},
        {"-j 2 over UMBRANT_JOBS=1", 2, "1"},
        {"UMBRANT_JOBS=1024", std::nullopt, "1024"},
        {"UMBRANT_JOBS=16", std::nullopt, "16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.environment != nullptr) {
            setenv("UMBRANT_JOBS", c.environment, 1);
        } else {
            unsetenv("UMBRANT_JOBS");
        }
        EXPECT_EQ(thread_count(c.jobs, stderr), std::optional<unsigned>(1u));
    }
}

TEST(ThreadCount, AskedThreadsUpToTheProcessors) {
    unsetenv("UMBRANT_JOBS");
    const unsigned processors = hardware_threads();
    ASSERT_GE(processors, 1u);
    EXPECT_EQ(thread_count(std::nullopt, stderr), processors);
    EXPECT_EQ(thread_count(1, stderr), 1u);
    EXPECT_EQ(thread_count(1024, stderr), processors);
    setenv("UMBRANT_JOBS", "1", 1);
    EXPECT_EQ(thread_count(std::nullopt, stderr), 1u);
    unsetenv("UMBRANT_JOBS");
}

TEST(ThreadCount, UmbrantJobsThatIsNoThreadCountIsOneLine) {
    for (const char* text : {"0", "1025", "", "-1", "4x", " 4", "99999"}) {
        SCOPED_TRACE(text);
        setenv("UMBRANT_JOBS", text, 1);
        char buffer[256] = {};
        std::FILE* err = fmemopen(buffer, sizeof buffer - 1, "w");
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(thread_count(std::nullopt, err), std::nullopt);
        std::fclose(err);
        EXPECT_EQ(std::string(buffer).rfind("umbrant: UMBRANT_JOBS must be a whole number", 0),
                  0u)
            << buffer;
    }
    unsetenv("UMBRANT_JOBS");
}

}  // namespace
