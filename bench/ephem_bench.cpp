// Cost of one Moon and one Sun at a fresh instant. The Julian Day advances
// every iteration, so no memo slot ever hits: these are the figures of the
// first evaluation at an instant, the one a solver step pays.
#include <benchmark/benchmark.h>

#include "ephem/elp_mpp02.h"
#include "ephem/moon.h"
#include "ephem/solar_perturbations.h"
#include "ephem/sun.h"
#include "time/j2000.h"

namespace {

constexpr double start_jde = 2451545.0;
constexpr double step_days = 0.0007;  // about a minute, like a solver step

void BM_MoonPosition(benchmark::State& state) {
    double jde = start_jde;
    for (auto _ : state) {
        const MoonPosition moon = moon_position(jde);
        benchmark::DoNotOptimize(moon);
        jde += step_days;
    }
}
BENCHMARK(BM_MoonPosition);

// ELP/MPP02, 6,698 terms: the Moon of date at a fresh instant.
void BM_ElpMpp02OfDate(benchmark::State& state) {
    double jde = start_jde;
    for (auto _ : state) {
        const ElpMpp02Place moon = elp_mpp02_of_date(centuries_since_j2000(jde));
        benchmark::DoNotOptimize(moon);
        jde += step_days;
    }
}
BENCHMARK(BM_ElpMpp02OfDate);

void BM_SunWithPerturbations(benchmark::State& state) {
    double jde = start_jde;
    for (auto _ : state) {
        const SunPosition sun = solar_perturbations(sun_position(jde), jde);
        benchmark::DoNotOptimize(sun);
        jde += step_days;
    }
}
BENCHMARK(BM_SunWithPerturbations);

}  // namespace

BENCHMARK_MAIN();
