// The walks on many threads: the grid of 451 sites (40..50 N by 10 W..30 E,
// whole degrees) over 1999..2027 in the traditional model, and the full
// canon of one site, each on all the processors and on 1,024 threads (the
// most --jobs takes), to show what a thread beyond the processors costs the
// walk itself: its start, and the handing back of units and blocks. The
// program takes no more threads than processors (process/environment.h);
// the library's walks take what they are given.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "canon/lunation_range.h"
#include "canon/lunation_walk.h"
#include "canon/site_walk.h"
#include "local/circumstances.h"

namespace {

constexpr int grid_south_deg = 40;
constexpr int grid_rows = 11;
constexpr int grid_west_deg = -10;  // east positive
constexpr int grid_columns = 41;
constexpr unsigned many_threads = 1024;

unsigned threads_of(const benchmark::State& state) {
    return state.range(0) == 0 ? std::thread::hardware_concurrency() : many_threads;
}

void BM_GridWalk(benchmark::State& state) {
    const unsigned threads = threads_of(state);
    const LunationRange range = lunation_range(1999, 2027);
    const std::vector<CandidateStart> candidates = start_candidates(
        range.first, range.end, EphemerisModel::traditional, threads, true);
    const SiteWalkQuery query{EphemerisModel::traditional, 0.0, false};
    const auto site_at = [](std::size_t i) {
        const double north = grid_south_deg + static_cast<double>(i / grid_columns);
        const double east = grid_west_deg + static_cast<double>(i % grid_columns);
        return site_geometry(ObserverSite{north, -east, 0.0});
    };
    const auto finish = [](std::size_t, std::vector<EclipseRecord>& records) {
        return std::string(records.size(), 'r');
    };
    for (auto _ : state) {
        std::size_t bytes = 0;
        walk_sites(candidates, query, grid_rows * grid_columns, site_at, threads, finish,
                   [&](std::size_t, std::string& text) {
                       bytes += text.size();
                       return true;
                   });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_GridWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FullCanonWalk(benchmark::State& state) {
    const unsigned threads = threads_of(state);
    const LunationRange range = lunation_range(-1000, 4000);
    const LunationQuery query{site_geometry(ObserverSite{40.0, -10.0, 0.0}),
                              EphemerisModel::traditional, 0.0, false};
    for (auto _ : state) {
        std::size_t rows = 0;
        walk_lunations(query, range.first, range.end, threads,
                       [&](std::vector<EclipseRecord>& records) {
                           rows += records.size();
                           return true;
                       });
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_FullCanonWalk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
