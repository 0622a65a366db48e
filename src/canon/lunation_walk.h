// The walk over the lunations of a canon on a pool of threads. Lunations are
// evaluated in contiguous blocks; the calling thread receives each
// lunation's records in lunation order, so that whatever it writes or shows
// comes out exactly as from a walk on one thread.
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

// Walks lunations first_lunation <= k < end_lunation for the query on
// at most `threads` threads (1: all on the calling thread; threads that
// cannot be started are done without, down to the calling thread alone).
// Returns false when the sink stopped the walk.
bool walk_lunations(const LunationQuery& query, std::int32_t first_lunation,
                    std::int32_t end_lunation, unsigned threads, const LunationSink& sink);
