#include "canon/lunation_walk.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "canon/lunation_pass.h"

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
    if (threads <= 1 || end_lunation - first_lunation <= lunations_per_block) {
        for (std::int32_t k = first_lunation; k < end_lunation; ++k) {
            std::vector<EclipseRecord> records = process_lunation(k, query);
            if (!sink(records)) return false;
        }
        return true;
    }

    const std::int32_t count = end_lunation - first_lunation;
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
            const std::int32_t b = walk.next_block.fetch_add(1);
            if (b >= block_count) return;
            Block& block = walk.blocks[static_cast<std::size_t>(b)];
            evaluate_block(query, block_start(b), block_end(b), block);
            {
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
        std::vector<std::jthread> pool;
        pool.reserve(worker_count);
        // A thread the system cannot start (a limit on processes or on
        // memory) is no error: the walk goes on with those it has, and with
        // none the calling thread evaluates every block itself. The blocks
        // and their order are the same either way, and so is the output.
        for (unsigned i = 0; i < worker_count; ++i) {
            try {
                pool.emplace_back(worker);
            } catch (...) {  // std::system_error, or no memory for its state
                break;
            }
        }
        if (pool.empty()) worker();

        // Merge in order on this thread.
        for (std::int32_t b = 0; b < block_count && completed; ++b) {
            Block& block = walk.blocks[static_cast<std::size_t>(b)];
            {
                std::unique_lock<std::mutex> lock(walk.mutex);
                walk.block_done.wait(lock, [&block] { return block.done; });
            }
            for (std::vector<EclipseRecord>& records : block.lunations) {
                if (!sink(records)) {
                    completed = false;
                    walk.stop.store(true, std::memory_order_relaxed);
                    break;
                }
            }
            block.lunations.clear();
            block.lunations.shrink_to_fit();
        }
    }  // the pool joins here
    return completed;
}
