/*
 * Evaluates a range of lunations and hands the records to a sink in lunation order. Worker threads
 * claim blocks through an atomic counter and fill them in any order, while the calling thread
 * waits for block 0, then block 1, and so on, so the sink needs no locking of its own. A sink that
 * returns false ends the walk early through a shared stop flag. The remaining functions settle how
 * many threads to use and which ephemeris model to take, from a given value or the environment.
 */
#include "app/canon_engine.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/lunation_pass.h"

namespace {

// Lunations per block: small enough for an even spread of the work over the
// threads (a full canon has some 62,000 lunations), large enough that
// handing out a block costs nothing beside its evaluation.
constexpr std::int32_t lunations_per_block = 128;

// The records of one block of lunations, one entry per lunation. Only the
// worker that took the block writes `lunations`, before it sets `done`
// under the walk's mutex; the merging thread reads them only after.
struct Block {
    std::vector<std::vector<EclipseRecord>> lunations;
    bool done = false;
};

// What the threads of one walk share.
struct SharedWalk {
    std::atomic<std::int32_t> next_block{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable block_done;
    std::vector<Block> blocks;
};

// Appends one entry per lunation even when it has no records, since the merge recovers k by
// counting entries from the block's start.
void evaluate_block(const LunationQuery& query, std::int32_t first, std::int32_t end,
                    Block& block) {
    block.lunations.reserve(static_cast<std::size_t>(end - first));
    for (std::int32_t k = first; k < end; ++k) {
        block.lunations.push_back(process_lunation(k, query));
    }
}

}  // namespace

bool walk_lunations(const LunationQuery& query, std::int32_t first_lunation,
                    std::int32_t end_lunation, unsigned threads, const LunationSink& sink) {
    // A range that fits in one block gains nothing from a pool and runs here. An empty range also
    // lands here and returns true without calling the sink.
    if (threads <= 1 || end_lunation - first_lunation <= lunations_per_block) {
        for (std::int32_t k = first_lunation; k < end_lunation; ++k) {
            std::vector<EclipseRecord> records = process_lunation(k, query);
            if (!sink(k, records)) return false;
        }
        return true;
    }

    const std::int32_t count = end_lunation - first_lunation;
    // Rounds up: 1000 lunations give (1000 + 127) / 128 = 8 blocks, the last holding 104.
    const std::int32_t block_count = (count + lunations_per_block - 1) / lunations_per_block;
    SharedWalk walk;
    walk.blocks.resize(static_cast<std::size_t>(block_count));
    const auto block_start = [&](std::int32_t b) {
        return first_lunation + b * lunations_per_block;
    };
    const auto block_end = [&](std::int32_t b) {
        return b + 1 == block_count ? end_lunation : block_start(b + 1);
    };

    const auto worker = [&] {
        while (!walk.stop.load(std::memory_order_relaxed)) {
            // The fetch_add gives each block to exactly one worker. The counter may run past
            // block_count, which tells a worker to finish.
            const std::int32_t b = walk.next_block.fetch_add(1);
            if (b >= block_count) return;
            Block& block = walk.blocks[static_cast<std::size_t>(b)];
            evaluate_block(query, block_start(b), block_end(b), block);
            {
                // Setting the flag under the mutex publishes the block's records and keeps the
                // merging thread from missing the wake-up between its test and its wait.
                const std::lock_guard<std::mutex> lock(walk.mutex);
                block.done = true;
            }
            walk.block_done.notify_all();
        }
    };

    const unsigned worker_count =
        std::min<unsigned>(threads, static_cast<unsigned>(block_count));
    bool completed = true;
    {
        // Declared inside this scope so that the jthreads join before `walk` and the lambdas they
        // refer to are destroyed.
        std::vector<std::jthread> pool;
        pool.reserve(worker_count);
        for (unsigned i = 0; i < worker_count; ++i) pool.emplace_back(worker);

        // Merge in order on this thread.
        for (std::int32_t b = 0; b < block_count && completed; ++b) {
            Block& block = walk.blocks[static_cast<std::size_t>(b)];
            {
                std::unique_lock<std::mutex> lock(walk.mutex);
                walk.block_done.wait(lock, [&block] { return block.done; });
            }
            std::int32_t k = block_start(b);
            for (std::vector<EclipseRecord>& records : block.lunations) {
                if (!sink(k, records)) {
                    completed = false;
                    // Relaxed order is enough because no data travels with the flag; a worker
                    // finishes its current block and then sees it.
                    walk.stop.store(true, std::memory_order_relaxed);
                    break;
                }
                ++k;
            }
            // Gives the merged records back at once, so a long walk does not hold them all until
            // the end.
            block.lunations.clear();
            block.lunations.shrink_to_fit();
        }
    }  // the pool joins here
    return completed;
}

unsigned hardware_threads() {
    // hardware_concurrency returns 0 when the count cannot be determined.
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

std::optional<unsigned> parse_job_count(const std::string& text) {
    // Four digits hold the largest count accepted and keep the sum below from overflowing. "0008"
    // reads as 8, "00008" is refused.
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    if (value == 0 || value > max_job_count) return std::nullopt;
    return value;
}

std::optional<unsigned> thread_count(std::optional<int> jobs, std::FILE* err) {
    // A count of zero or less is treated as not given and falls through to the environment.
    if (jobs && *jobs > 0) return static_cast<unsigned>(*jobs);
    const char* text = std::getenv("UMBRANT_JOBS");
    if (text == nullptr) return hardware_threads();
    const std::optional<unsigned> count = parse_job_count(text);
    if (!count) {
        std::fprintf(err,
                     "umbrant: UMBRANT_JOBS must be a whole number of threads "
                     "from 1 to %u, not \"%s\"\n",
                     max_job_count, text);
    }
    return count;
}

std::optional<EphemerisModel> model_from_environment(std::FILE* err) {
    const char* text = std::getenv("UMBRANT_MODEL");
    // Only an unset variable takes the default; one set to an empty string is refused below.
    if (text == nullptr || std::strcmp(text, "traditional") == 0) {
        return EphemerisModel::traditional;
    }
    if (std::strcmp(text, "modern") == 0) return EphemerisModel::modern;
    std::fprintf(err, "umbrant: UMBRANT_MODEL must be traditional or modern, not \"%s\"\n",
                 text);
    return std::nullopt;
}
