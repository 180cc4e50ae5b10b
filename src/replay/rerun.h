// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded match played again by the real engine, one tick at a time: the
// engine's host here gives each tick the recorded paddle and settings, keeps
// the score, and notes the cues, beeps and the result each tick makes.
//
// Playing from the start again is how a watcher seeks: a match of a few
// thousand ticks runs again in a few milliseconds.
#include "replay/recording.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puckrush::replay {

class Rerun final : engine::Host {
  public:
    // The match at its Start; the recording must outlive the rerun.
    explicit Rerun(const Recording& recording);
    Rerun(const Rerun&) = delete;
    Rerun& operator=(const Rerun&) = delete;

    // Every recorded tick has run.
    bool done() const { return tick_ >= recording_->ticks; }
    // Runs the next tick; does nothing once done.
    void step();
    // The ticks run so far.
    std::int64_t tick() const { return tick_; }

    const engine::Engine& engine() const { return engine_; }
    Score score() const { return score_; }
    const Settings& settings() const { return settings_; }
    // What the last tick made heard.
    const std::vector<std::string>& cues() const { return cues_; }
    int beeps() const { return beeps_; }
    // The result window the match ended with, once it has.
    std::optional<engine::Result> result() const { return result_; }
    // The player paused after the last tick.
    bool pausedHere() const;

  private:
    int skill() const override { return settings_.skill; }
    bool paddleFree() const override { return settings_.paddleFree; }
    int matchLength() const override { return settings_.games; }
    int score(engine::Side side) const override;
    void setScore(engine::Side side, int value) override;
    void playCue(std::string_view path) override { cues_.emplace_back(path); }
    void beep() override { ++beeps_; }
    void endMatch(engine::Result result) override;

    const Recording* recording_;
    engine::Engine engine_{*this};
    Score score_;
    Settings settings_;
    std::int64_t tick_ = 0;
    std::size_t nextMove_ = 0, nextChange_ = 0;
    std::vector<std::string> cues_;
    int beeps_ = 0;
    std::optional<engine::Result> result_;
};

} // namespace puckrush::replay
