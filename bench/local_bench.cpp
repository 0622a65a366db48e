// Cost of one evaluation of each function of time that the solvers steer:
// the full circumstances, the separation objective and the Sun's altitude
// objective. The offset changes on every call, as in a solver. And the
// cost a modern row adds for its distance from the central line and depth
// in the path, once per row.
#include <benchmark/benchmark.h>

#include "eclipse/path_distance.h"
#include "local/circumstances.h"

namespace {

// The total eclipse of 1999 August 11 (lunation 1232), seen from Munich.
constexpr double eclipse_1999_jde = 2451401.96145;  // greatest eclipse, JDE
constexpr ObserverSite munich{48.14, -11.58};  // longitude west positive

// Offsets sweep the window scan's +-0.14 day in steps of about 24 s.
constexpr int offsets_per_sweep = 1000;
constexpr double window_half_days = 0.14;
constexpr double step_days = 2.0 * window_half_days / offsets_per_sweep;
// The modern Sun interpolated as for the traditional window and the Delta T
// band's shifts.
constexpr double interpolation_reach_days = 0.17;

template <double (*Function)(Evaluation&, double),
          EphemerisModel model = EphemerisModel::traditional>
void evaluate_at_changing_offsets(benchmark::State& state) {
    Evaluation e{};
    e.site = site_geometry(munich);
    e.model = model;
    begin_candidate(e, eclipse_1999_jde, interpolation_reach_days);
    int i = 0;
    for (auto _ : state) {
        const double offset_days = -window_half_days + step_days * i;
        benchmark::DoNotOptimize(Function(e, offset_days));
        i = (i + 1) % offsets_per_sweep;
    }
}

void BM_CircumstancesAt(benchmark::State& state) {
    evaluate_at_changing_offsets<circumstances_at>(state);
}
void BM_SeparationFunction(benchmark::State& state) {
    evaluate_at_changing_offsets<separation_function>(state);
}
void BM_SunAltitudeFunction(benchmark::State& state) {
    evaluate_at_changing_offsets<sun_altitude_function>(state);
}

void BM_CircumstancesAtModern(benchmark::State& state) {
    evaluate_at_changing_offsets<circumstances_at, EphemerisModel::modern>(state);
}
void BM_SeparationFunctionModern(benchmark::State& state) {
    evaluate_at_changing_offsets<separation_function, EphemerisModel::modern>(state);
}
void BM_SunAltitudeFunctionModern(benchmark::State& state) {
    evaluate_at_changing_offsets<sun_altitude_function, EphemerisModel::modern>(state);
}

// The row's place against the path (its greatest eclipse at the offset).
double row_path_depth(Evaluation& e, double offset_days) {
    return row_path_distance(e, offset_days)->path_depth;
}
void BM_RowPathDistance(benchmark::State& state) {
    evaluate_at_changing_offsets<row_path_depth, EphemerisModel::modern>(state);
}

BENCHMARK(BM_CircumstancesAt);
BENCHMARK(BM_SeparationFunction);
BENCHMARK(BM_SunAltitudeFunction);
BENCHMARK(BM_CircumstancesAtModern);
BENCHMARK(BM_SeparationFunctionModern);
BENCHMARK(BM_SunAltitudeFunctionModern);
BENCHMARK(BM_RowPathDistance);

}  // namespace

BENCHMARK_MAIN();
