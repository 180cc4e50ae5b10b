// The cost of one tick during a rally: both paddles in play, contacts,
// rebounds and goals all happen in the measured loop.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

using namespace puckrush::engine;

class BenchHost final : public Host {
  public:
    int skill() const override { return 60; }
    bool paddleFree() const override { return false; }
    int matchLength() const override { return 9; }
    int score(Side s) const override { return scores[s == Side::Player ? 0 : 1]; }
    void setScore(Side s, int v) override { scores[s == Side::Player ? 0 : 1] = v % 8; }
    void playCue(std::string_view) override { ++cues; }
    void beep() override { ++beeps; }
    void endMatch(Result) override {}
    std::array<int, 2> scores{0, 0};
    long cues = 0, beeps = 0;
};

void BM_RallyTick(benchmark::State& state) {
    BenchHost host;
    Engine eng(host);
    eng.serve();
    long n = 0;
    for (auto _ : state) {
        // The player sweeps the paddle across the lower half, as in a rally.
        // A fresh serve every ten seconds of play keeps the puck in a rally.
        if (n % 640 == 0)
            eng.serve();
        const double t = static_cast<double>(n++) * 0.05;
        eng.movePlayerPaddle(static_cast<float>(1740 + 1500 * std::sin(t)),
                             static_cast<float>(4300 + 900 * std::cos(t * 0.7)));
        eng.tick();
        benchmark::DoNotOptimize(eng.vars);
    }
    state.counters["contacts"] = static_cast<double>(host.cues);
    state.counters["rebounds"] = static_cast<double>(host.beeps);
}
BENCHMARK(BM_RallyTick);

} // namespace

BENCHMARK_MAIN();
