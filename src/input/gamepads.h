// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game controllers. A pad's left stick and D-pad drive the paddle, its
// Start and Back buttons are pressed like the window's buttons; pads may come
// and go while the game runs. Built with PUCKRUSH_GAMEPAD the pads are
// SDL2's game controllers (sdlgamepads.cpp), which brings the mapping
// database of the common pads; SDL is used for nothing else: only its
// game-controller subsystem is started, without its signal handlers, and
// never its video or audio. Without it, or with PUCKRUSH_NO_GAMEPADS=1 in the
// environment, or where SDL cannot start, there are no pads and the game
// plays as before.
//
// Nothing here wakes the game by itself while no pad is present: the room
// notices a pad come when the system's device folder changes, and is read
// (poll()) by the play loop, at its ticks, only while one is there.
#include "input/drive.h"

#include <QObject>

#include <memory>

namespace puckrush::input {

enum class PadButton { Start, Back };

// What the pads hold now, every pad together.
struct PadState {
    Held dpad;
    Stick stick; // the left stick
    friend bool operator==(const PadState&, const PadState&) = default;
};

class Gamepads : public QObject {
    Q_OBJECT
  public:
    // Reads every pad that is open: sticks, D-pads and buttons, and notices a
    // pad that left. Emits pressed() for a button that went down since the
    // last read. Does nothing while no pad is open.
    virtual void poll() = 0;
    // Looks for pads that came, and opens them (also at the start, and
    // whenever the device folder changes).
    virtual void look() = 0;
    // How many pads are open.
    virtual int count() const = 0;
    // What they held at the last read.
    const PadState& state() const { return state_; }

  signals:
    void pressed(input::PadButton button);
    // A pad came or went.
    void countChanged(int count);

  protected:
    PadState state_;
};

// The platform's pads: SDL's where built in and not switched off, else none
// (a null pointer).
std::unique_ptr<Gamepads> platformGamepads();

} // namespace puckrush::input
