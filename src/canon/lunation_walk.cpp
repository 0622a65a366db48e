// The walk over blocks of lunations on a pool of threads, handing records
// over in lunation order.
#include "canon/lunation_walk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "canon/lunation_pass.h"
#include "canon/thread_start.h"

namespace {

// The records of one block of lunations, one entry per lunation. Only the
// thread that took the block writes `lunations`, before it sets `done`
// under the walk's mutex; the calling thread reads them only after.
struct Block {
    std::int32_t first;
    std::int32_t end;
    std::vector<std::vector<EclipseRecord>> lunations;
    bool done = false;
};

// What the threads of one walk share.
struct SharedWalk {
    SharedWalk(const LunationQuery& walked, std::size_t block_count)
        : query(walked), blocks(block_count) {}
    const LunationQuery& query;
    std::vector<Block> blocks;
    std::atomic<std::size_t> next_block{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable block_done;  // only the calling thread waits
};

bool is_done(SharedWalk& walk, const Block& block) {
    const std::lock_guard<std::mutex> lock(walk.mutex);
    return block.done;
}

// Takes the next block not yet taken and evaluates it; false when none is
// left or the walk was stopped.
bool evaluate_next_block(SharedWalk& walk) {
    if (walk.stop.load(std::memory_order_relaxed)) return false;
    const std::size_t b = walk.next_block.fetch_add(1, std::memory_order_relaxed);
    if (b >= walk.blocks.size()) return false;
    Block& block = walk.blocks[b];
    block.lunations.reserve(static_cast<std::size_t>(block.end - block.first));
    for (std::int32_t k = block.first; k < block.end; ++k) {
        block.lunations.push_back(process_lunation(k, walk.query));
    }
    {
        const std::lock_guard<std::mutex> lock(walk.mutex);
        block.done = true;
    }
    walk.block_done.notify_one();
    return true;
}

// The threads of a walk are numbered 0 (the calling thread) to count - 1
// and started as a binary tree: thread i starts threads 2i + 1 and 2i + 2
// before it takes its first block, so that the last of many threads starts
// after a few thread starts instead of after all of them, and each joins
// its own two at the end. A thread waits until its children run: one that
// went on evaluating at once could keep a child it just made waiting on its
// own processor for milliseconds, until the scheduler moves it. A thread
// the system cannot start (a limit on processes or on memory), or that
// would leave the address space no room for the run (thread_start.h), is
// no error: the walk goes on with those it has, down to the calling thread
// alone; the blocks, their order and the output are the same either way.
struct ThreadTree {
    std::mutex mutex;
    std::condition_variable child_started;
    unsigned started = 0;
    std::jthread children[2];  // declared last: joined before the rest goes
};

void work(SharedWalk& walk, unsigned index, unsigned count, ThreadTree& tree);

void start_children(SharedWalk& walk, unsigned index, unsigned count, ThreadTree& tree) {
    unsigned children = 0;
    for (unsigned c = 0; c < 2; ++c) {
        const unsigned child = 2 * index + 1 + c;
        if (child >= count || !room_for_another_thread()) break;
        try {
            tree.children[c] = std::jthread([&walk, child, count, &tree] {
                {
                    const std::lock_guard<std::mutex> lock(tree.mutex);
                    ++tree.started;
                }
                tree.child_started.notify_one();
                ThreadTree own;
                work(walk, child, count, own);
            });
        } catch (...) {  // std::system_error, or no memory for its state
            break;
        }
        ++children;
    }
    std::unique_lock<std::mutex> lock(tree.mutex);
    tree.child_started.wait(lock, [&] { return tree.started == children; });
}

void work(SharedWalk& walk, unsigned index, unsigned count, ThreadTree& tree) {
    start_children(walk, index, count, tree);
    while (evaluate_next_block(walk)) {
    }
}  // the caller's tree joins the children

}  // namespace

std::vector<std::int32_t> block_starts(std::int32_t count, unsigned threads) {
    std::vector<std::int32_t> starts;
    const std::int32_t shares = 2 * static_cast<std::int32_t>(std::max(threads, 1u));
    for (std::int32_t first = 0; first < count;) {
        starts.push_back(first);
        const std::int32_t share = (count - first) / shares;
        first += std::clamp(share, min_lunations_per_block, max_lunations_per_block);
    }
    return starts;
}

bool walk_lunations(const LunationQuery& query, std::int32_t first_lunation,
                    std::int32_t end_lunation, unsigned threads, const LunationSink& sink) {
    const std::int32_t count = end_lunation - first_lunation;
    if (threads <= 1 || count <= max_lunations_per_block) {
        for (std::int32_t k = first_lunation; k < end_lunation; ++k) {
            std::vector<EclipseRecord> records = process_lunation(k, query);
            if (!sink(records)) return false;
        }
        return true;
    }

    const std::vector<std::int32_t> starts = block_starts(count, threads);
    SharedWalk walk(query, starts.size());
    for (std::size_t b = 0; b < starts.size(); ++b) {
        walk.blocks[b].first = first_lunation + starts[b];
        walk.blocks[b].end =
            b + 1 < starts.size() ? first_lunation + starts[b + 1] : end_lunation;
    }
    const unsigned thread_count =
        std::min<unsigned>(threads, static_cast<unsigned>(starts.size()));

    bool completed = true;
    {
        ThreadTree tree;
        start_children(walk, 0, thread_count, tree);

        // The calling thread evaluates blocks like the others and, between
        // them, hands every finished block to the sink in order, so that the
        // sink's work (the text of the rows) is done while the others are
        // still evaluating. Once no block is left to take, it waits for the
        // next one in order.
        std::size_t merged = 0;
        while (merged < walk.blocks.size() && completed) {
            Block& block = walk.blocks[merged];
            if (!is_done(walk, block)) {
                if (evaluate_next_block(walk)) continue;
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
            ++merged;
        }
    }  // the tree joins here: the threads finish the blocks they have taken
    return completed;
}
