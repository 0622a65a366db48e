// Cost of the modern model's ephemerides at a fresh instant: the truncated
// ELP-2000/82 Moon that carries the search window's ends, the whole VSOP87
// Earth, the ERFA frame of date, the apparent places of both bodies
// (ELP/MPP02 and VSOP87), and the interpolated Sun against its direct
// evaluation. The Julian Day advances
// every iteration, like a solver step.
#include <benchmark/benchmark.h>

#include "ephem/apparent_places.h"
#include "ephem/elp_moon.h"
#include "ephem/true_of_date.h"
#include "ephem/vsop87_full.h"
#include "time/delta_t_smh2016.h"

namespace {

constexpr double start_jde = 2451545.0;
constexpr double step_days = 0.0007;  // about a minute, like a solver step
constexpr double lunation_days = 29.53;

// Runs evaluate(jde) once per iteration, jde advancing by step each time.
template <typename Evaluate>
void at_changing_instants(benchmark::State& state, double step, Evaluate evaluate) {
    double jde = start_jde;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(jde));
        jde += step;
    }
}

void BM_ElpMoonPosition(benchmark::State& state) {
    at_changing_instants(state, step_days, elp_moon_position);
}
BENCHMARK(BM_ElpMoonPosition);

void BM_Vsop87EarthState(benchmark::State& state) {
    at_changing_instants(state, step_days, earth_state);
}
BENCHMARK(BM_Vsop87EarthState);

void BM_TrueOfDate(benchmark::State& state) {
    at_changing_instants(state, step_days, true_of_date);
}
BENCHMARK(BM_TrueOfDate);

void BM_ApparentPlaces(benchmark::State& state) {
    at_changing_instants(state, step_days, [](double jde) {
        return apparent_places(jde);
    });
}
BENCHMARK(BM_ApparentPlaces);

// The Moon's apparent place alone, as beside the interpolated Sun.
void BM_ApparentMoon(benchmark::State& state) {
    at_changing_instants(state, step_days,
                         [](double jde) { return apparent_moon(jde, true_of_date(jde)); });
}
BENCHMARK(BM_ApparentMoon);

// One window's three direct evaluations, a lunation apart.
void BM_MakeSunInterpolator(benchmark::State& state) {
    at_changing_instants(state, lunation_days, [](double jde) {
        return make_sun_interpolator(jde, 0.14);
    });
}
BENCHMARK(BM_MakeSunInterpolator);

void BM_InterpolatedSun(benchmark::State& state) {
    const SunInterpolator sun =
        make_sun_interpolator(start_jde, 0.14);
    double dt = -0.14;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interpolated_sun(sun, start_jde + dt));
        dt = dt < 0.14 ? dt + step_days : -0.14;
    }
}
BENCHMARK(BM_InterpolatedSun);

// Delta T over the whole span, one lunation at a time from 2000 on.
void BM_DeltaTSmh2016Elp(benchmark::State& state) {
    at_changing_instants(state, lunation_days, delta_t_smh2016_modern_seconds);
}
BENCHMARK(BM_DeltaTSmh2016Elp);

}  // namespace

BENCHMARK_MAIN();
