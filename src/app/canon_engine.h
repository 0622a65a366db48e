// The walk over the lunations of a canon on a pool of threads. Lunations are
// evaluated in contiguous blocks; the calling thread receives each
// lunation's records in lunation order, so that whatever it writes or shows
// comes out exactly as from a walk on one thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/eclipse_record.h"
#include "app/lunation_pass.h"

// Called on the calling thread for every lunation k of the range, in
// increasing k, with its records (possibly none). Returns false to stop
// the walk: no later lunation is then delivered and the workers stop at
// their next block.
using LunationSink = std::function<bool(std::int32_t k, std::vector<EclipseRecord>& records)>;

// Walks lunations first_lunation <= k < end_lunation for the query on
// `threads` threads (1: all on the calling thread). Returns false when the
// sink stopped the walk.
bool walk_lunations(const LunationQuery& query, std::int32_t first_lunation,
                    std::int32_t end_lunation, unsigned threads, const LunationSink& sink);

// The number of threads the hardware offers (at least 1).
unsigned hardware_threads();

// The threads that evaluate the lunations: `jobs` when given (the command
// line's --jobs), else as many as the environment variable UMBRANT_JOBS
// asks for, else the hardware's. Nothing, after one line on err, when
// UMBRANT_JOBS is set to something that is not a thread count.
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
