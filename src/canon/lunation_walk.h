// The walk over the lunations of a canon on a pool of threads. Lunations are
// evaluated in contiguous blocks, smaller toward the end of the range so that
// the threads finish together; the calling thread evaluates blocks too and
// receives each lunation's records in lunation order, so that whatever it
// writes or shows comes out exactly as from a walk on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canon/eclipse_record.h"
#include "canon/lunation_pass.h"

// Called on the calling thread for every lunation of the range, in
// increasing lunation number, with its records (possibly none; each names
// its lunation). Returns false to stop the walk: no later lunation is then
// delivered and the workers stop at their next block.
using LunationSink = std::function<bool(std::vector<EclipseRecord>& records)>;

// Lunations per block: at most enough for handing out a block to cost
// nothing beside its evaluation (128 lunations take some 0.5 ms on one
// thread), at least enough for its records to outweigh their bookkeeping.
inline constexpr std::int32_t max_lunations_per_block = 128;
inline constexpr std::int32_t min_lunations_per_block = 8;

// The first lunation of each block, counted from the first of the range,
// for `count` (at least 1) lunations on `threads` threads: each block takes
// 1 / (2 threads) of the lunations after it, within the limits above, so the
// blocks shrink as the walk nears its end. Increasing, from 0; the last
// block ends at count.
std::vector<std::int32_t> block_starts(std::int32_t count, unsigned threads);

// Walks lunations first_lunation <= k < end_lunation for the query on
// `threads` threads, the calling thread among them (1: all on the calling
// thread; a range of at most max_lunations_per_block lunations also runs on
// it alone). Threads that cannot be started are done without, down to the
// calling thread alone. Returns false when the sink stopped the walk.
bool walk_lunations(const LunationQuery& query, std::int32_t first_lunation,
                    std::int32_t end_lunation, unsigned threads, const LunationSink& sink);
