// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table game engine: one puck, two paddles, the tick that moves them.
//
// The state is a handful of Singles (`float`) and latches under short
// lower-case names (`puckx`, `p1oldy`, `hit1`). Every expression is worked out in `double` and
// stored back as `float`, so the engine gives the same numbers on every machine. The shapes are the
// drawn positions of the pieces: for the paddles they are the truth and the variables are copies
// taken each tick; for the puck the variables are the truth and the shape is what the last tick
// drew.
#include "engine/host.h"
#include "engine/table.h"

namespace puckrush::engine {

// The version of the engine's results: raise it with any change that makes a
// tick give another result for the same state and input (the golden traces
// change with it), so a match kept to be played again by an older engine is
// known as one.
inline constexpr int resultsVersion = 1;

struct Vars {
    float puckx = 0, pucky = 0;   // the puck's Left and Top
    float puckvx = 0, puckvy = 0; // its velocity, twips per tick (+x right, +y toward the player)
    float p1x = 0, p1y = 0;       // the player's paddle at this tick
    float p1oldx = 0, p1oldy = 0; // ... and at the previous one
    float p2x = 0, p2y = 0;       // the computer's paddle at this tick
    float p2oldx = 0, p2oldy = 0; // ... and at the previous one
    bool hit1 = false;            // the player's paddle has struck and not been released
    bool hit2 = false;            // the same for the computer's paddle
    bool goal = false;            // a goal is pending and is scored at the next tick
    friend bool operator==(const Vars&, const Vars&) = default;
};

struct Shapes {
    Point puck = table::puckHome;
    Point paddle1 = table::paddle1Home; // the player's
    Point paddle2 = table::paddle2Home; // the computer's
    friend bool operator==(const Shapes&, const Shapes&) = default;
};

// `max` and `min` of the main window: note that `min` yields B for a negative A.
float max(float a, float b);
float min(float a, float b);

// Reflects the velocity (vx, vy) across the tangent of a contact whose
// direction is given by dx (puck minus paddle) and dy (paddle minus puck).
void nvitesse(float& vx, float& vy, float dx, float dy);

class Engine {
  public:
    explicit Engine(Host& host) : host_(&host) {}

    // One tick of `Timer1`: the goal handling if a goal is pending, else the
    // normal steps: latches, rebounds and mouths, advance, bookkeeping,
    // the computer's steering, then the player's and the computer's contacts.
    void tick();

    // The pointer moved over the table to (x, y) twips.
    void movePlayerPaddle(float x, float y);

    // Start: the puck goes to its serve place and heads for the player.
    // A goal still pending from an interrupted match is dropped, so a new
    // match always begins 0-0 with the serve.
    void serve();

    // Stop: the puck stays where it is, at rest.
    void halt();

    Vars vars;
    Shapes shapes;

  private:
    enum class Paddle { Player, Computer };
    void handleGoal();
    bool rebound(); // false when a goal was found
    void advance();
    void steerComputer();
    void contact(Paddle paddle);

    Host* host_; // not owned; outlives the engine
};

} // namespace puckrush::engine
