/*
 * Implements each Host query by returning a public field a test sets beforehand, and records each
 * outgoing call instead of acting on it: cue paths and match results in call order, and a running
 * count of beeps. Scores live in a two-slot array that tests can compare whole.
 */
#pragma once
// A host for engine tests: options as set, and a record of what happened.
#include "engine/host.h"

#include <array>
#include <string>
#include <vector>

namespace puckrush::engine::testing {

class FakeHost final : public Host {
  public:
    int skillValue = 50;
    bool free = false;
    int games = 3;
    std::array<int, 2> scores{0, 0};
    std::vector<std::string> cues;
    std::vector<Result> results;
    int beeps = 0;

    int skill() const override { return skillValue; }
    bool paddleFree() const override { return free; }
    int matchLength() const override { return games; }
    // Slot 0 holds the Player's score and slot 1 holds any other side's, in both score and
    // setScore.
    int score(Side s) const override { return scores[s == Side::Player ? 0 : 1]; }
    void setScore(Side s, int v) override { scores[s == Side::Player ? 0 : 1] = v; }
    void playCue(std::string_view path) override { cues.emplace_back(path); }
    void beep() override { ++beeps; }
    void endMatch(Result r) override { results.push_back(r); }
};

} // namespace puckrush::engine::testing
