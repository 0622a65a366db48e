// The walk over lunations on threads: the blocks, every lunation handed over
// once in order whatever the threads, and a sink that stops it.
#include "canon/lunation_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canon/lunation_range.h"
#include "local/circumstances.h"

namespace {

// What the sink saw of one lunation: its place in the range and the
// instants of its records, to the bit.
struct Delivered {
    std::int32_t k;
    std::vector<double> maxima_jd_ut;
    bool operator==(const Delivered&) const = default;
};

LunationQuery query_at(ObserverSite site, EphemerisModel model) {
    return LunationQuery{site_geometry(site), model, 0.0, model == EphemerisModel::modern};
}

// Every lunation the walk hands to its sink, until the sink has taken
// `stop_after` of them (0: never stops it).
std::vector<Delivered> walked(const LunationQuery& query, std::int32_t first, std::int32_t end,
                              unsigned threads, std::size_t stop_after, bool& completed) {
    std::vector<Delivered> seen;
    completed = walk_lunations(query, first, end, threads,
                               [&](std::vector<EclipseRecord>& records) {
                                   // The lunation the walk is at, counted
                                   // here; the records must name it too.
                                   const std::int32_t k =
                                       first + static_cast<std::int32_t>(seen.size());
                                   Delivered d{k, {}};
                                   for (const EclipseRecord& r : records) {
                                       EXPECT_EQ(r.lunation, k);
                                       d.maxima_jd_ut.push_back(r.maximum.jd_ut);
                                   }
                                   seen.push_back(d);
                                   return stop_after == 0 || seen.size() < stop_after;
                               });
    return seen;
}

TEST(BlockStarts, CoverTheRangeAndShrinkTowardItsEnd) {
    struct Case {
        std::int32_t count;
        unsigned threads;
    };
    // A full canon (61,854 lunations) on 2, 15 and 1024 threads, two
    // centuries, a range of a few blocks, and ranges near the block sizes.
    for (const Case c : {Case{61854, 2}, Case{61854, 15}, Case{61854, 1024}, Case{2486, 15},
                         Case{300, 7}, Case{129, 2}, Case{8, 4}, Case{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " lunations, " << c.threads << " threads");
        const std::vector<std::int32_t> starts = block_starts(c.count, c.threads);
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front(), 0);
        std::int32_t previous_size = max_lunations_per_block;
        for (std::size_t b = 0; b < starts.size(); ++b) {
            const std::int32_t end = b + 1 < starts.size() ? starts[b + 1] : c.count;
            const std::int32_t size = end - starts[b];
            ASSERT_GT(size, 0);
            EXPECT_LE(size, max_lunations_per_block);
            // Only the last block may be smaller than the least size, and
            // no block is larger than the one before it.
            if (b + 1 < starts.size()) {
                EXPECT_GE(size, min_lunations_per_block);
            }
            EXPECT_LE(size, previous_size);
            previous_size = size;
        }
        // The work left when the last threads take their last blocks is
        // small: the last `threads` blocks (or all) hold the least size.
        if (c.count >= 2 * static_cast<std::int32_t>(c.threads) * min_lunations_per_block) {
            const std::size_t tail = std::min<std::size_t>(c.threads, starts.size() - 1);
            for (std::size_t b = starts.size() - 1 - tail; b + 1 < starts.size(); ++b) {
                EXPECT_EQ(starts[b + 1] - starts[b], min_lunations_per_block) << "block " << b;
            }
        }
    }
}

TEST(WalkLunations, DeliversEveryLunationOnceInOrderWhateverTheThreads) {
    // 1000 to 1040 (495 lunations) at Tromso, where the polar day and night
    // make lunations of no, one and two records, in both models (the modern
    // CSV's band included). The walk on one thread is the reference.
    const LunationRange range = lunation_range(1000, 1040);
    for (const EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        const LunationQuery query = query_at({69.65, -18.96}, model);
        bool completed = false;
        const std::vector<Delivered> reference =
            walked(query, range.first, range.end, 1, 0, completed);
        ASSERT_TRUE(completed);
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(range.end - range.first));
        std::size_t records = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            ASSERT_EQ(reference[i].k, range.first + static_cast<std::int32_t>(i));
            records += reference[i].maxima_jd_ut.size();
        }
        EXPECT_GT(records, 10u);
        for (const unsigned threads : {2u, 3u, 7u, 16u, 64u}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads");
            EXPECT_EQ(walked(query, range.first, range.end, threads, 0, completed), reference);
            EXPECT_TRUE(completed);
        }
    }
}

TEST(WalkLunations, ARangeOfOneBlockOrLessAndAnEmptyRange) {
    const LunationQuery query = query_at({48.14, -11.58}, EphemerisModel::traditional);
    bool completed = false;
    for (const std::int32_t count : {0, 1, max_lunations_per_block, max_lunations_per_block + 1}) {
        SCOPED_TRACE(::testing::Message() << count << " lunations");
        const std::vector<Delivered> seen = walked(query, 1200, 1200 + count, 7, 0, completed);
        EXPECT_TRUE(completed);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(seen[i].k, 1200 + i);
    }
}

TEST(WalkLunations, ASinkThatStopsGetsNoLaterLunation) {
    // The sink says stop after its 300th lunation: early, in the middle and
    // at the last one, on one and on many threads.
    const LunationRange range = lunation_range(1900, 1960);
    const LunationQuery query = query_at({40.7, 74.0}, EphemerisModel::traditional);
    const auto count = static_cast<std::size_t>(range.end - range.first);
    for (const std::size_t stop_after : {std::size_t{1}, std::size_t{300}, count}) {
        for (const unsigned threads : {1u, 2u, 15u}) {
            SCOPED_TRACE(::testing::Message() << "stop after " << stop_after << ", "
                                              << threads << " threads");
            bool completed = true;
            const std::vector<Delivered> seen =
                walked(query, range.first, range.end, threads, stop_after, completed);
            EXPECT_EQ(completed, false);
            ASSERT_EQ(seen.size(), stop_after);
            EXPECT_EQ(seen.back().k, range.first + static_cast<std::int32_t>(stop_after) - 1);
        }
    }
}

}  // namespace
