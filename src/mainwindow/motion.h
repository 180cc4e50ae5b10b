// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the moving pieces are drawn between ticks. The engine moves the puck
// and the computer's paddle 64 times a second, while a screen shows 60, 120 or
// 144 frames; drawing each frame at the latest tick would show two ticks of
// motion in one frame now and then at 60 Hz, and the same place twice at
// 144 Hz. So a frame draws them between the last two engine states, by the
// time since the later one: linear, one tick behind, never beyond the latest
// state. A jump (a serve, the puck back on the centre line after a goal) is
// drawn at once instead of slid across the table.
#include "engine/engine.h"

#include <cstdint>

namespace puckrush {

struct MovingPieces {
    engine::Point puck;
    engine::Point paddle2;
    friend bool operator==(const MovingPieces&, const MovingPieces&) = default;
};

inline MovingPieces movingPieces(const engine::Shapes& shapes) {
    return {shapes.puck, shapes.paddle2};
}

class Motion {
  public:
    explicit Motion(std::int64_t tickNs, MovingPieces start = {});

    // A tick produced `to`, belonging to the time atNs. The puck's move is
    // drawn at once when it jumped.
    void step(MovingPieces to, std::int64_t atNs, bool puckJumped = false);
    // Every piece is drawn at `to` from now on, with no slide.
    void jump(MovingPieces to);

    // The places to draw at nowNs.
    MovingPieces at(std::int64_t nowNs) const;
    // Whether at() has reached the latest state and stays there.
    bool settled(std::int64_t nowNs) const;
    MovingPieces latest() const { return to_; }

  private:
    double fraction(std::int64_t nowNs) const;

    std::int64_t tickNs_;
    MovingPieces from_, to_;
    std::int64_t atNs_ = 0;
};

// Tells, tick by tick, when the engine puts the puck back after a goal: the
// goal is found in one tick, scored in the next (the puck's variables go to
// the centre line), and the tick after that draws the puck there.
class GoalWatch {
  public:
    // After each tick, with the engine's goal latch; true when this tick's
    // puck move was the jump back to the centre line.
    bool puckJumped(bool goalPending);

  private:
    bool pending_ = false;
    bool scored_ = false;
};

} // namespace puckrush
