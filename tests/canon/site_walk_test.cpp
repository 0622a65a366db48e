// The walk over many sites on threads: every site's text handed over once,
// in site order, the same on any number of threads as on one, whether the
// units are blocks of sites or parts of one site's candidates; and a sink
// that stops the walk ends it there, the workers waiting on their slots
// released.
#include "canon/site_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "canon/lunation_range.h"
#include "local/circumstances.h"

namespace {

// Sites along a meridian and a parallel: site i at 40 + i % 11 degrees north,
// i / 11 - 10 degrees east.
SiteGeometry site_at(std::size_t i) {
    const double north = 40.0 + static_cast<double>(i % 11);
    const double east = static_cast<double>(i / 11) - 10.0;
    return site_geometry(ObserverSite{north, -east, 0.0});
}

// The text of a site: its index and the instants of its records to the bit.
std::string text_of(std::size_t index, const std::vector<EclipseRecord>& records) {
    std::string text = std::to_string(index) + ":";
    for (const EclipseRecord& r : records) {
        char instant[32];
        std::snprintf(instant, sizeof instant, " %a", r.maximum.jd_ut);
        text += instant;
    }
    return text + "\n";
}

struct Walked {
    std::string texts;
    std::vector<std::size_t> order;
    bool completed;
};

Walked walked(const std::vector<CandidateStart>& candidates, std::size_t sites,
              unsigned threads, std::size_t stop_after) {
    const SiteWalkQuery query{EphemerisModel::traditional, 0.0, false};
    Walked w{"", {}, false};
    w.completed = walk_sites(
        candidates, query, sites, site_at, threads,
        [](std::size_t i, std::vector<EclipseRecord>& records) { return text_of(i, records); },
        [&](std::size_t i, std::string& text) {
            w.order.push_back(i);
            w.texts += text;
            return stop_after == 0 || w.order.size() < stop_after;
        });
    return w;
}

TEST(SiteWalk, EveryThreadCountGivesTheTextsOfOneThreadInSiteOrder) {
    const LunationRange range = lunation_range(1999, 2027);
    const std::vector<CandidateStart> candidates =
        start_candidates(range.first, range.end, EphemerisModel::traditional, 4, true);
    ASSERT_FALSE(candidates.empty());
    struct Case {
        std::size_t sites;
        unsigned threads;
    };
    // One site and five on many threads (parts of a site's candidates), and
    // enough sites for blocks of whole sites on few and many threads.
    for (const Case c : {Case{1, 64}, Case{5, 7}, Case{5, 64}, Case{200, 3}, Case{200, 64},
                         Case{451, 15}}) {
        SCOPED_TRACE(::testing::Message() << c.sites << " sites, " << c.threads << " threads");
        const Walked alone = walked(candidates, c.sites, 1, 0);
        const Walked shared = walked(candidates, c.sites, c.threads, 0);
        EXPECT_TRUE(shared.completed);
        EXPECT_TRUE(shared.texts == alone.texts);
        std::vector<std::size_t> every(c.sites);
        for (std::size_t i = 0; i < c.sites; ++i) every[i] = i;
        EXPECT_EQ(shared.order, every);
    }
}

TEST(SiteWalk, ASinkThatStopsEndsTheWalkThere) {
    const LunationRange range = lunation_range(1999, 2027);
    const std::vector<CandidateStart> candidates =
        start_candidates(range.first, range.end, EphemerisModel::traditional, 4, true);
    struct Case {
        std::size_t sites;
        unsigned threads;
        std::size_t stop_after;
    };
    for (const Case c : {Case{200, 64, 1}, Case{200, 7, 100}, Case{3, 64, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.sites << " sites, " << c.threads
                                          << " threads, stopped after " << c.stop_after);
        const Walked alone = walked(candidates, c.stop_after, 1, 0);
        const Walked stopped = walked(candidates, c.sites, c.threads, c.stop_after);
        EXPECT_FALSE(stopped.completed);
        EXPECT_EQ(stopped.order.size(), c.stop_after);
        EXPECT_TRUE(stopped.texts == alone.texts);
    }
}

}  // namespace
