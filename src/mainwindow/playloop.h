// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The play loop: the one place where time moves the match. It owns the tick
// driver (Timer1, 64 ticks a second), the frame pacer (at most one frame per
// refresh of the table's screen), the pointer sampler and the paddle's other
// inputs (keys, pads, touch and pen), all on one clock, and runs, in this order:
//   a tick:  sample the pointer and a finger, step the keys' and pads' speed,
//            tick the play model, note the new state
//   a frame: sample the pointer and a finger, run the ticks due by now, place
//            the pieces between their last two states (Motion), have the
//            table draw them
// The table view only draws; the model only changes.
//
// The loop rests when nothing can move: a tick that leaves the engine's state
// as it found it, and makes no cue, beep or score, would do the same again
// with the same input, so the driver stops waking until the model changes
// (Start, a choice, the skill bar) or the player's paddle is moved. While the
// ticks do not run and a pad is present, the pads are read a few times a
// second on their own, so a pad's button or stick is seen; with no pad,
// nothing wakes.
#include "mainwindow/motion.h"
#include "mainwindow/paddleinputs.h"
#include "mainwindow/tableview.h"
#include "match/playmodel.h"
#include "toolkit/clock/framepacer.h"
#include "toolkit/clock/pointersampler.h"
#include "toolkit/clock/tickdriver.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace puckrush {

class PlayLoop : public QObject {
    Q_OBJECT
  public:
    using Clock = toolkit::TickDriver::Clock;
    // Manual: only pump() runs ticks and frames, and the pads are the ones
    // the tests hand in (tests); Timer: the platform's pads.
    using Wake = toolkit::TickDriver::Wake;
    // How often the pads are read while the ticks do not run.
    static constexpr int padPollMs = 50;

    PlayLoop(match::PlayModel& play, TableView& table, Clock nowNs, Wake wake,
             QObject* parent = nullptr);

    // Timer1: the game tick. Follows the model's `ticking` and pause.
    toolkit::TickDriver ticks;
    // The frames of the table.
    toolkit::FramePacer frames;
    // During play the pointer is read, not followed by its motion events: the
    // reads come out as the table's mouseMove, like the events.
    toolkit::PointerSampler pointer;
    // The paddle's other inputs, read at the pointer's moments.
    PaddleInputs inputs;

    // One tick: the pointer sampled, the model ticked, the new state noted
    // as belonging to the time the tick was due.
    void tick();
    // The same for a tick whose state belongs to atNs.
    void advance(std::int64_t atNs);
    // The pieces were put somewhere new outside a tick (Start): drawn at once.
    void placed();
    // The player's paddle moved.
    void paddleMoved();
    // Puts the pointer on the player's paddle's grip, where the window system
    // lets a program move it, so a paddle held by a pause goes on from where
    // it stood; false where it cannot.
    bool pointerToPaddle();
    // Reads the pads as the loop does while its ticks do not run.
    void pollPads() { inputs.pollPads(); }
    // The pads are being read on their own, between ticks.
    bool pollingPads() const { return padPolls_.isActive(); }

    // Slides the puck and the computer's paddle between ticks (on by default);
    // off, a frame draws the latest tick as it is.
    void setSmoothMotion(bool on) { smooth_ = on; }
    // Frames at this rate instead of the screen's (0: the screen's).
    void setRefreshRate(double hz) { refreshHz_ = hz; }

    // Resting: the last tick changed nothing, and no tick runs until something does.
    bool resting() const { return ticks.isResting(); }

  signals:
    // A frame is about to be placed (the benchmark's hook).
    void frameStarting();

  private:
    void frame();
    void followModel();
    void wake();
    void sampleInputs();
    void planPadPolls();

    match::PlayModel& play_;
    TableView& table_;
    Wake wake_;
    QTimer padPolls_;
    Motion motion_;
    GoalWatch goals_;
    bool smooth_ = true;
    double refreshHz_ = 0;
    int effects_ = 0; // cues, beeps and changes the model has made, counted
};

} // namespace puckrush
