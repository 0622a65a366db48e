// The walk over many sites: the candidates of the range are started once,
// for every site (their epoch, Delta T, the modern model's Sun and the
// geocentric places that bound where they can be seen do not depend on
// the site), and each site is evaluated over them on a pool of
// threads. The threads take units of work (a block of sites, or, when the
// sites are fewer than the threads can share, a part of one site's
// candidates); the calling thread receives each site's text in site order,
// so that whatever it writes comes out exactly as from one thread. Workers
// run at most a few units ahead of the calling thread, so memory stays
// bounded whatever the number of sites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "canon/lunation_pass.h"

// The started candidates of lunations first_lunation <= k < end_lunation,
// in lunation order (those that cannot bring an eclipse left out),
// computed on `threads` threads; with `reach`, each with its samples of
// the geocentric places (site_reach.h), which site_records uses to skip
// the candidates a site cannot see.
std::vector<CandidateStart> start_candidates(std::int32_t first_lunation,
                                             std::int32_t end_lunation, EphemerisModel model,
                                             unsigned threads, bool reach);

// The sites from which the reach's samples pay: they cost about what four
// or five sites' full evaluation of every candidate does (1.7 core-seconds
// against 0.37 for a site over the whole range, traditional model), and
// save some 70 % of each further site's.
inline constexpr std::size_t reach_worthwhile_sites = 16;

// The records of query.site over the candidates, in time order: bit for
// bit those of process_lunation for each lunation in turn.
std::vector<EclipseRecord> site_records(std::span<const CandidateStart> candidates,
                                        const LunationQuery& query);

// The geometry of site `index` (0 <= index < site count). Called on the
// worker threads, for any index in any order: it must be safe to call from
// several threads at once.
using SiteAt = std::function<SiteGeometry(std::size_t index)>;

// Makes the text of site `index` from its records in time order. Called on
// a worker thread (several at once, each for its own site) or on the
// calling thread.
using SiteFinish =
    std::function<std::string(std::size_t index, std::vector<EclipseRecord>& records)>;

// Called on the calling thread for every site in increasing index with its
// finished text. Returns false to stop the walk.
using SiteSink = std::function<bool(std::size_t index, std::string& text)>;

// What every site of the walk is asked (the site itself comes from SiteAt).
struct SiteWalkQuery {
    EphemerisModel model;
    double least_phase;  // 0 to 1
    bool delta_t_band;   // modern model: the magnitudes over Delta T +- 1 sigma
};

// Walks sites 0 <= index < site_count over the candidates (started in
// query.model) on `threads` threads (1: all on the calling thread).
// Returns false when the sink stopped the walk.
bool walk_sites(std::span<const CandidateStart> candidates, const SiteWalkQuery& query,
                std::size_t site_count, const SiteAt& site_at, unsigned threads,
                const SiteFinish& finish, const SiteSink& sink);
