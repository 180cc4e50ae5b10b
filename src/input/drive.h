// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving the player's paddle without a pointer. A pointer puts the paddle
// where it is; keys, a D-pad and a stick give it a speed instead, and the
// play loop moves it by that speed once a tick, at the moment it samples the
// pointer. A held direction starts slow enough to place the paddle with a
// tap and builds up within an eighth of a second to a speed that crosses the
// table in about half a second; a stick's deflection past its dead zone is a
// speed of its own, fine near the middle. Positions are the paddle's grip
// (where the pointer would hold it), in twips; no Qt here.
#include <cmath>

namespace puckrush::input {

// Speeds in twips per tick (64 ticks a second).
inline constexpr double startSpeed = 30; // the first tick of a press
inline constexpr double topSpeed = 110;  // reached after a short acceleration
inline constexpr double speedGain = 10;  // added each further tick a direction is held
// A stick's deflection (0 to 1) below this is the stick at rest.
inline constexpr double deadZone = 0.2;

// The directions held by keys or a D-pad.
struct Held {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    bool any() const { return left || right || up || down; }
    Held operator|(const Held& o) const {
        return {left || o.left, right || o.right, up || o.up, down || o.down};
    }
    friend bool operator==(const Held&, const Held&) = default;
};

// A stick's deflection, each axis -1 to 1, right and down positive.
struct Stick {
    double x = 0;
    double y = 0;
    friend bool operator==(const Stick&, const Stick&) = default;
};

// A speed or a place, in twips (per tick for a speed), x right and y down.
struct Twips {
    double x = 0;
    double y = 0;
    friend bool operator==(const Twips&, const Twips&) = default;
};

// Where the grip may go: the paddle wholly on the table, and below the
// centre line unless Paddle Free lifts that limit.
struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A stick's speed: none inside the dead zone, then growing with the square
// of the deflection beyond it, up to topSpeed.
Twips stickSpeed(Stick stick);

// The grip at `from` moved by `speed`, kept inside `bounds`.
Twips moveWithin(Twips from, Twips speed, const Bounds& bounds);

// The speed of the held directions and the stick, tick by tick. A held
// direction's speed builds while any direction stays held and starts again
// from startSpeed once none is; opposite directions cancel, and a diagonal
// goes as fast as a straight line.
class Drive {
  public:
    // This tick's speed; builds the held directions' speed for the next.
    Twips step(Held held, Stick stick);
    // What step() would give, without building.
    Twips peek(Held held, Stick stick) const;
    // Nothing held any more (the match stopped, the window lost the keys).
    void reset() { speed_ = startSpeed; }

  private:
    double speed_ = startSpeed;
};

} // namespace puckrush::input
