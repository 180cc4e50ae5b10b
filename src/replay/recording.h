// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A match kept so that it can be played again: what the engine needs to make
// the very same match a second time, tick for tick.
//
// The engine is deterministic: from its state at Start, the player's paddle
// where each tick reads it, and the skill, Paddle Free and match length each
// tick asks for, it makes the same puck, the same cues and the same goals to
// the last bit. So a recording holds that state and those inputs, each only
// where it changed, and where the player paused; the pieces' motion, the
// cues and the score come out of the engine again (Rerun).
//
// Ticks are counted from Start: tick 1 is the first tick of the match. A
// change noted at tick n holds from the n-th tick on.
#include "engine/engine.h"

#include <cstdint>
#include <vector>

namespace puckrush::replay {

// The engine that plays a recording: a replay made by an engine of other
// results is known as one before it plays a different match.
inline constexpr int engineVersion = engine::resultsVersion;

// The engine's surroundings that a tick reads, besides the paddle.
struct Settings {
    int skill = 50;          // the computer's skill, 0..100
    bool paddleFree = false; // the cheat
    int games = 3;           // the match length
    friend bool operator==(const Settings&, const Settings&) = default;
};

struct Score {
    int player = 0;
    int computer = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

// The match as Start leaves it, the serve made.
struct Start {
    engine::Vars vars;
    engine::Shapes shapes;
    Score score;
    Settings settings;
    friend bool operator==(const Start&, const Start&) = default;
};

// The player's paddle stands at `at` from this tick on.
struct PaddleMove {
    std::int64_t tick = 1;
    engine::Point at;
    friend bool operator==(const PaddleMove&, const PaddleMove&) = default;
};

// The settings read from this tick on.
struct SettingsChange {
    std::int64_t tick = 1;
    Settings settings;
    friend bool operator==(const SettingsChange&, const SettingsChange&) = default;
};

struct Recording {
    int engine = engineVersion; // the engine that played the match
    Start start;
    std::vector<PaddleMove> paddle;      // in tick order
    std::vector<SettingsChange> changes; // in tick order
    std::vector<std::int64_t> pauses;    // paused after that many ticks, in order
    std::int64_t ticks = 0;              // the ticks the match lasted
    Score final;                         // the score when it ended
    friend bool operator==(const Recording&, const Recording&) = default;
};

// Notes a match as it is played: begin() at Start, beforeTick() just before
// each of its ticks with what the engine is about to read, paused() when the
// player pauses. Cheap enough for every tick: a comparison, and a note only
// when something changed.
class Capture {
  public:
    void begin(const Start& start);
    bool capturing() const { return capturing_; }
    void beforeTick(engine::Point paddle, const Settings& settings);
    void paused();
    // The match ends with `final`: the recording, and nothing captured until the next begin().
    Recording finish(Score final);
    // The recording so far, ended now with `final`, capturing on.
    Recording snapshot(Score final) const;

  private:
    Recording recording_;
    engine::Point paddle_;
    Settings settings_;
    bool capturing_ = false;
};

} // namespace puckrush::replay
