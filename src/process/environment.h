// What the environment says of a run: the thread count (UMBRANT_JOBS, or
// the command line's --jobs, or the hardware's) and the dialogue's model
// (UMBRANT_MODEL).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "ephem/ephemeris_model.h"

// The processors the process may run on (its CPU affinity: all the
// machine's, or those taskset or a container's cpuset leave it), at least 1.
unsigned hardware_threads();

// The threads of the walk: as many as `jobs` asks for when given (the
// command line's --jobs), else as the environment variable UMBRANT_JOBS
// asks for, else hardware_threads(); never more than hardware_threads().
// The work is all computation: threads beyond the processors could only
// take turns on them, and cost their start (some 80 us each) and their
// memory for nothing (a full canon took 0.10 s on 1,024 threads against
// 0.02 s on 15). The walks start fewer still where the work has fewer
// units or the address space no room (canon/thread_start.h). Nothing,
// after one line on err, when UMBRANT_JOBS is set to something that is not
// a thread count.
std::optional<unsigned> thread_count(std::optional<int> jobs, std::FILE* err);

// The model of a dialogue's run: traditional, or modern when the
// environment variable UMBRANT_MODEL says "modern". Nothing, after one line
// on err, when UMBRANT_MODEL names neither.
std::optional<EphemerisModel> model_from_environment(std::FILE* err);

// The most threads a run takes, from UMBRANT_JOBS or --jobs alike.
inline constexpr unsigned max_job_count = 1024;

// The thread count that the text of UMBRANT_JOBS asks for: a positive
// decimal integer (at most max_job_count), nothing else. Nothing when the text is
// not one.
std::optional<unsigned> parse_job_count(const std::string& text);

// The latest SOURCE_DATE_EPOCH taken: 9999-12-31 23:59:59 UTC, the last
// second with a year of four digits, as a calendar's dates have them.
inline constexpr std::int64_t latest_source_date_epoch = 253402300799;

// The instant a file is made, seconds since 1970 January 1, 0h UTC (the
// calendar's DTSTAMP): SOURCE_DATE_EPOCH where it is set, so that a build
// or a test makes the same file every time (reproducible-builds.org: a
// whole number of seconds, here 0 to latest_source_date_epoch), else the
// system clock now. Nothing, after one line on err, when SOURCE_DATE_EPOCH
// holds anything else.
std::optional<std::int64_t> file_creation_time(std::FILE* err);
