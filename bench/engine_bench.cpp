// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick during a rally: both paddles in play, contacts,
// rebounds and goals all happen in the measured loop. And what watching a
// replay costs: the survey before it is shown (the whole match run once) and
// a seek (the match run again from its start), for five minutes of play.
#include "rally.h"

#include "engine/recording_host.h"
#include "replay/watch.h"

#include <cmath>
#include <memory>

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

// Five minutes of play recorded: the paddle sweeping the lower half at every
// tick, in a match too long to end.
std::shared_ptr<const puckrush::replay::Recording> fiveMinutes() {
    using namespace puckrush;
    engine::RecordingHost host;
    host.games = 1000;
    engine::Engine eng(host);
    eng.serve();
    replay::Capture capture;
    capture.begin({eng.vars, eng.shapes, {0, 0}, {host.skillValue, host.free, host.games}});
    for (int n = 0; n < 5 * 60 * 64; ++n) {
        const double t = n * 0.05;
        eng.movePlayerPaddle(static_cast<float>(1700 + 1500 * std::sin(t)),
                             static_cast<float>(4400 + 900 * std::cos(t * 0.7)));
        capture.beforeTick(eng.shapes.paddle1, {host.skillValue, host.free, host.games});
        eng.tick();
    }
    return std::make_shared<const replay::Recording>(
        capture.finish({host.scores[0], host.scores[1]}));
}

void BM_ReplaySurveyFiveMinutes(benchmark::State& state) {
    const auto recording = fiveMinutes();
    for (auto _ : state) {
        const puckrush::replay::Survey survey = puckrush::replay::survey(*recording);
        benchmark::DoNotOptimize(survey.goals.data());
    }
    state.counters["ticks"] = static_cast<double>(recording->ticks);
}
BENCHMARK(BM_ReplaySurveyFiveMinutes)->Unit(benchmark::kMillisecond);

// Back to the middle from the end: the longest seek a timeline asks for but one.
void BM_ReplaySeekBackToMiddle(benchmark::State& state) {
    const auto recording = fiveMinutes();
    puckrush::replay::Watch watch(recording);
    for (auto _ : state) {
        state.PauseTiming();
        watch.seek(recording->ticks);
        state.ResumeTiming();
        watch.seek(recording->ticks / 2);
        benchmark::DoNotOptimize(watch.rerun().engine().vars);
    }
}
BENCHMARK(BM_ReplaySeekBackToMiddle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
