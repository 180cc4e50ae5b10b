// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick during a rally: both paddles in play, contacts,
// rebounds and goals all happen in the measured loop.
#include "rally.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RallyTick(benchmark::State& state) {
    puckrush::bench::Rally rally;
    for (auto _ : state) {
        rally.step();
        benchmark::DoNotOptimize(rally.engine.vars);
    }
    state.counters["contacts"] = static_cast<double>(rally.host.cues);
    state.counters["rebounds"] = static_cast<double>(rally.host.beeps);
}
BENCHMARK(BM_RallyTick);

} // namespace

BENCHMARK_MAIN();
