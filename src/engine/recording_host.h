// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host for running the engine without any window (the trace tool, the
// tests): the options are plain values, and what the engine made happen is
// recorded in order.
#include "engine/host.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace puckrush::engine {

class RecordingHost final : public Host {
  public:
    int skillValue = 50;
    bool free = false;
    int games = 3;
    std::array<int, 2> scores{0, 0}; // player, computer

    std::vector<std::string> cues;
    int beeps = 0;
    std::vector<Result> results; // every result window shown

    int skill() const override { return skillValue; }
    bool paddleFree() const override { return free; }
    int matchLength() const override { return games; }
    int score(Side s) const override { return scores[index(s)]; }
    void setScore(Side s, int v) override { scores[index(s)] = v; }
    void playCue(std::string_view path) override { cues.emplace_back(path); }
    void beep() override { ++beeps; }
    void endMatch(Result r) override { results.push_back(r); }

  private:
    static int index(Side s) { return s == Side::Player ? 0 : 1; }
};

} // namespace puckrush::engine
