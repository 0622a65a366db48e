// The walk over many sites on a pool of threads, over candidates started
// once for all of them.
#include "canon/site_walk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "canon/thread_start.h"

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
// The fewest lunations whose candidates one thread starts.
constexpr std::size_t min_lunations_per_part = 8;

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

// The place of one unit of work among those run ahead of the calling
// thread: unit j goes to slot j % (slot count), and a slot takes its next
// unit only once the calling thread has taken out the one before. Each slot
// has its own lock and its own two waits, so that handing back a unit
// wakes the one thread that waits for it: the calling thread when the
// results are there, the worker that took the slot's next unit when the
// slot is free. The results are written by the worker that holds the slot's
// unit before it sets `done` under the lock, and read by the calling thread
// only after.
struct Slot {
    std::mutex mutex;
    std::condition_variable ready;  // done became true: the calling thread waits
    std::condition_variable free;   // unit moved on: its next worker waits
    std::size_t unit = 0;           // the unit the slot holds or takes next
    bool done = false;
    std::vector<std::string> texts;
    std::vector<EclipseRecord> records;
};

struct SharedWalk {
    explicit SharedWalk(std::size_t slot_count) : slots(slot_count) {
        for (std::size_t j = 0; j < slot_count; ++j) slots[j].unit = j;
    }
    std::atomic<std::size_t> next_unit{0};  // the next unit a worker takes
    std::atomic<bool> stop{false};
    std::vector<Slot> slots;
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
            if (!started[i]) continue;
            if (model == EphemerisModel::modern) {
                // The elements every site's Delta T band is taken from.
                Evaluation e{};
                e.model = model;
                resume_candidate(e, *started[i]);
                started[i]->band_elements =
                    band_elements(e.epoch, e.sun_window, candidate_moon_series(e));
            }
            if (!reach) continue;
            Evaluation e{};
            e.model = model;
            resume_candidate(e, *started[i]);
            started[i]->reach = candidate_reach(e, started[i]->window);
        }
    };
    // Parts of at least min_lunations_per_part: a thread for fewer costs
    // more to start than it saves.
    const std::size_t parts = std::clamp<std::size_t>(
        threads, 1, std::max<std::size_t>(count / min_lunations_per_part, 1));
    {
        // Parts whose thread cannot start are done on this one.
        const std::vector<std::jthread> pool =
            start_threads(parts - 1, [&](std::size_t i) { start_part(i + 1, parts); });
        start_part(0, parts);
        for (std::size_t p = pool.size() + 1; p < parts; ++p) start_part(p, parts);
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
    // At most two units per thread ahead of the calling thread: a worker
    // holds one unit at a time, so the units taken and not yet taken out
    // (at most the slots' and the workers') never reach a slot's next turn
    // but one, and each slot has at most one worker waiting on it.
    const std::size_t slot_count = std::max<std::size_t>(units_ahead_per_thread * threads, 2);
    SharedWalk walk(slot_count);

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

    // Units are handed out by one counter; a worker whose unit's slot is
    // still held waits on that slot alone.
    const auto worker = [&](std::size_t) {
        while (!walk.stop.load(std::memory_order_acquire)) {
            const std::size_t unit = walk.next_unit.fetch_add(1, std::memory_order_relaxed);
            if (unit >= plan.unit_count) return;
            Slot& slot = walk.slots[unit % slot_count];
            {
                std::unique_lock<std::mutex> lock(slot.mutex);
                slot.free.wait(lock, [&] {
                    return slot.unit == unit || walk.stop.load(std::memory_order_acquire);
                });
                if (slot.unit != unit) return;
            }
            evaluate_unit(unit, slot);
            {
                const std::lock_guard<std::mutex> lock(slot.mutex);
                slot.done = true;
            }
            slot.ready.notify_one();
        }
    };

    const std::size_t worker_count = std::min<std::size_t>(threads, plan.unit_count);
    bool completed = true;
    {
        // Threads the system cannot start (a limit on processes or on
        // memory) are no error: the walk goes on with those it has, and
        // with none the calling thread walks the sites alone. The texts and
        // their order are the same either way.
        std::vector<std::jthread> pool = start_threads(worker_count, worker);
        if (pool.empty()) return walk_alone();

        // Merge in order on this thread.
        std::vector<EclipseRecord> site_so_far;
        for (std::size_t unit = 0; unit < plan.unit_count && completed; ++unit) {
            Slot& slot = walk.slots[unit % slot_count];
            std::vector<std::string> texts;
            std::vector<EclipseRecord> records;
            {
                std::unique_lock<std::mutex> lock(slot.mutex);
                slot.ready.wait(lock, [&slot] { return slot.done; });
                texts = std::move(slot.texts);
                records = std::move(slot.records);
                slot.texts = {};
                slot.records = {};
                slot.done = false;
                slot.unit = unit + slot_count;
            }
            slot.free.notify_one();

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
            // Every worker waiting on a slot sees the stop once it has the
            // slot's lock; the lock is taken here after the stop is set, so
            // that none can miss it.
            walk.stop.store(true, std::memory_order_release);
            for (Slot& slot : walk.slots) {
                { const std::lock_guard<std::mutex> lock(slot.mutex); }
                slot.free.notify_all();
            }
        }
    }  // the pool joins here
    return completed;
}
