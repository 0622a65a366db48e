// The walk over many sites on a pool of threads, over candidates started
// once for all of them.
#include "canon/site_walk.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Run-ahead of the workers, in units per thread: enough that no worker
// waits for the calling thread while it writes, few enough that the texts
// held meanwhile stay small (a site of a 200-year canon is some 50 kB).
constexpr std::size_t units_ahead_per_thread = 2;
// Units per thread that a walk over few sites aims for, so that the last
// units end close together.
constexpr std::size_t units_per_thread = 8;
// The most sites in one unit: a unit's text is held until its turn.
constexpr std::size_t most_sites_per_unit = 16;

// How the walk is cut into units: a block of whole sites, or one part of
// one site's candidates.
struct UnitPlan {
    std::size_t sites_per_unit;  // 1 when parts_per_site > 1
    std::size_t parts_per_site;
    std::size_t unit_count;
};

UnitPlan plan_units(std::size_t site_count, std::size_t candidate_count, unsigned threads) {
    const std::size_t wanted = units_per_thread * threads;
    if (site_count >= wanted || candidate_count <= 1) {
        const std::size_t per_unit =
            std::clamp<std::size_t>(site_count / wanted, 1, most_sites_per_unit);
        return UnitPlan{per_unit, 1, (site_count + per_unit - 1) / per_unit};
    }
    const std::size_t parts = std::min((wanted + site_count - 1) / site_count, candidate_count);
    return UnitPlan{1, parts, site_count * parts};
}

// The results of one unit: the texts of its sites, or the records of its
// part of a site. Written by the worker that took the unit before it sets
// `done` under the walk's mutex; read by the calling thread only after.
struct Slot {
    std::vector<std::string> texts;
    std::vector<EclipseRecord> records;
    bool done = false;
};

struct SharedWalk {
    std::mutex mutex;
    std::condition_variable unit_done;
    std::condition_variable room;
    std::size_t next_unit = 0;  // the next unit a worker takes
    std::size_t merged = 0;     // units the calling thread has taken out
    bool stop = false;
    std::vector<Slot> slots;    // unit j in slots[j % slots.size()]
};

std::span<const CandidateStart> part_of(std::span<const CandidateStart> candidates,
                                        std::size_t part, std::size_t parts) {
    const std::size_t n = candidates.size();
    return candidates.subspan(part * n / parts, (part + 1) * n / parts - part * n / parts);
}

LunationQuery lunation_query(const SiteWalkQuery& query, const SiteGeometry& site) {
    return LunationQuery{site, query.model, query.least_phase, query.delta_t_band};
}

}  // namespace

std::vector<CandidateStart> start_candidates(std::int32_t first_lunation,
                                             std::int32_t end_lunation, EphemerisModel model,
                                             unsigned threads, bool reach) {
    const std::size_t count =
        end_lunation > first_lunation ? static_cast<std::size_t>(end_lunation - first_lunation) : 0;
    std::vector<std::optional<CandidateStart>> started(count);
    const auto start_part = [&](std::size_t part, std::size_t parts) {
        for (std::size_t i = part * count / parts; i < (part + 1) * count / parts; ++i) {
            started[i] = start_candidate(first_lunation + static_cast<std::int32_t>(i), model);
            if (!started[i] || !reach) continue;
            Evaluation e{};
            e.model = model;
            e.epoch = started[i]->epoch;
            e.sun_window = started[i]->sun_window;
            started[i]->reach = candidate_reach(e, started[i]->window);
        }
    };
    const std::size_t parts = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    {
        // Parts whose thread cannot start are done on this one.
        std::vector<std::jthread> pool;
        std::size_t started_parts = 1;
        for (; started_parts < parts; ++started_parts) {
            try {
                pool.emplace_back(start_part, started_parts, parts);
            } catch (...) {
                break;
            }
        }
        start_part(0, parts);
        for (std::size_t p = started_parts; p < parts; ++p) start_part(p, parts);
    }
    std::vector<CandidateStart> candidates;
    for (const std::optional<CandidateStart>& s : started) {
        if (s) candidates.push_back(*s);
    }
    return candidates;
}

std::vector<EclipseRecord> site_records(std::span<const CandidateStart> candidates,
                                        const LunationQuery& query) {
    std::vector<EclipseRecord> records;
    for (const CandidateStart& start : candidates) {
        if (!start.reach.samples.empty() && !may_see_candidate(start.reach, query.site)) continue;
        for (EclipseRecord& r : candidate_records(start, query)) records.push_back(r);
    }
    return records;
}

bool walk_sites(std::span<const CandidateStart> candidates, const SiteWalkQuery& query,
                std::size_t site_count, const SiteAt& site_at, unsigned threads,
                const SiteFinish& finish, const SiteSink& sink) {
    const auto records_of = [&](std::size_t site, std::span<const CandidateStart> part) {
        return site_records(part, lunation_query(query, site_at(site)));
    };
    const auto walk_alone = [&] {
        for (std::size_t site = 0; site < site_count; ++site) {
            std::vector<EclipseRecord> records = records_of(site, candidates);
            std::string text = finish(site, records);
            if (!sink(site, text)) return false;
        }
        return true;
    };
    if (threads <= 1) return walk_alone();

    const UnitPlan plan = plan_units(site_count, candidates.size(), threads);
    SharedWalk walk;
    walk.slots.resize(std::max<std::size_t>(units_ahead_per_thread * threads, 2));
    const std::size_t slot_count = walk.slots.size();

    const auto evaluate_unit = [&](std::size_t unit, Slot& slot) {
        if (plan.parts_per_site == 1) {
            const std::size_t first = unit * plan.sites_per_unit;
            const std::size_t end = std::min(first + plan.sites_per_unit, site_count);
            for (std::size_t site = first; site < end; ++site) {
                std::vector<EclipseRecord> records = records_of(site, candidates);
                slot.texts.push_back(finish(site, records));
            }
        } else {
            slot.records = records_of(unit / plan.parts_per_site,
                                      part_of(candidates, unit % plan.parts_per_site,
                                              plan.parts_per_site));
        }
    };

    const auto worker = [&] {
        while (true) {
            std::size_t unit = 0;
            {
                std::unique_lock<std::mutex> lock(walk.mutex);
                walk.room.wait(lock, [&] {
                    return walk.stop || walk.next_unit >= plan.unit_count ||
                           walk.next_unit < walk.merged + slot_count;
                });
                if (walk.stop || walk.next_unit >= plan.unit_count) return;
                unit = walk.next_unit++;
            }
            Slot& slot = walk.slots[unit % slot_count];
            evaluate_unit(unit, slot);
            {
                const std::lock_guard<std::mutex> lock(walk.mutex);
                slot.done = true;
            }
            walk.unit_done.notify_all();
        }
    };

    const unsigned worker_count =
        static_cast<unsigned>(std::min<std::size_t>(threads, plan.unit_count));
    bool completed = true;
    {
        std::vector<std::jthread> pool;
        pool.reserve(worker_count);
        // A thread the system cannot start (a limit on processes or on
        // memory) is no error: the walk goes on with those it has, and with
        // none the calling thread walks the sites alone. The texts and their
        // order are the same either way.
        for (unsigned i = 0; i < worker_count; ++i) {
            try {
                pool.emplace_back(worker);
            } catch (...) {  // std::system_error, or no memory for its state
                break;
            }
        }
        if (pool.empty()) return walk_alone();

        // Merge in order on this thread.
        std::vector<EclipseRecord> site_so_far;
        for (std::size_t unit = 0; unit < plan.unit_count && completed; ++unit) {
            Slot& slot = walk.slots[unit % slot_count];
            {
                std::unique_lock<std::mutex> lock(walk.mutex);
                walk.unit_done.wait(lock, [&slot] { return slot.done; });
            }
            std::vector<std::string> texts = std::move(slot.texts);
            std::vector<EclipseRecord> records = std::move(slot.records);
            {
                const std::lock_guard<std::mutex> lock(walk.mutex);
                slot = Slot{};
                ++walk.merged;
            }
            walk.room.notify_all();

            if (plan.parts_per_site == 1) {
                std::size_t site = unit * plan.sites_per_unit;
                for (std::string& text : texts) {
                    if (!sink(site++, text)) {
                        completed = false;
                        break;
                    }
                }
            } else {
                site_so_far.insert(site_so_far.end(), records.begin(), records.end());
                if ((unit + 1) % plan.parts_per_site == 0) {
                    const std::size_t site = unit / plan.parts_per_site;
                    std::string text = finish(site, site_so_far);
                    site_so_far.clear();
                    completed = sink(site, text);
                }
            }
        }
        if (!completed) {
            {
                const std::lock_guard<std::mutex> lock(walk.mutex);
                walk.stop = true;
            }
            walk.room.notify_all();
        }
    }  // the pool joins here
    return completed;
}
