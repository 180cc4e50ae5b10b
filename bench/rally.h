// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rally both benchmarks time: the player sweeps the paddle across the
// lower half, the computer plays at skill 60, and a fresh serve every ten
// seconds of play keeps the puck moving. Scores wrap below the match length
// so no match ever ends; cues and rebounds are only counted.
#include "engine/engine.h"

#include <array>
#include <cmath>

namespace puckrush::bench {

class RallyHost final : public engine::Host {
  public:
    int skill() const override { return 60; }
    bool paddleFree() const override { return false; }
    int matchLength() const override { return 9; }
    int score(engine::Side s) const override { return scores[index(s)]; }
    void setScore(engine::Side s, int v) override { scores[index(s)] = v % 8; }
    void playCue(std::string_view) override { ++cues; }
    void beep() override { ++beeps; }
    void endMatch(engine::Result) override {}

    std::array<int, 2> scores{0, 0};
    long cues = 0, beeps = 0;

  private:
    static int index(engine::Side s) { return s == engine::Side::Player ? 0 : 1; }
};

class Rally {
  public:
    Rally() { engine.serve(); }

    // One tick of the rally, with the pointer move that comes before it.
    void step() {
        if (n_ % 640 == 0)
            engine.serve();
        const double t = static_cast<double>(n_++) * 0.05;
        engine.movePlayerPaddle(static_cast<float>(1740 + 1500 * std::sin(t)),
                                static_cast<float>(4300 + 900 * std::cos(t * 0.7)));
        engine.tick();
    }

    RallyHost host;
    engine::Engine engine{host};

  private:
    long n_ = 0;
};

} // namespace puckrush::bench
