// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's paddle moved by what is not the mouse: the arrow keys and
// W A S D, the pads' left sticks and D-pads, a finger or a pen on the table.
// The play loop asks at the pointer's own moments, so the engine sees one
// place of the paddle per tick whatever put it there: a finger or a pen
// hands its latest point on at each frame and before each tick, as a read of
// the pointer does (sample()); keys and pads move the paddle by their speed
// (input/drive.h) once, before each tick (step()). Every move leaves as the
// table's mouseMove, so the window moves the paddle exactly as for the
// pointer: only while the match is in play and not paused. The pointer itself
// is never moved.
//
// Keys. While a match is in play the direction keys steer from the window
// itself, the table, and the window's buttons and check boxes (where the
// arrow keys would only move the focus, which Tab does as well); Space, Enter
// and every other key keep their meaning there. The lists, the skill bar and
// the colour boxes keep their arrow keys and letters, and outside play every
// control keeps them.
#include "input/drive.h"
#include "input/gamepads.h"
#include "mainwindow/tableview.h"
#include "match/playmodel.h"

#include <QObject>
#include <QPointF>

#include <array>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace puckrush {

class PaddleInputs : public QObject {
    Q_OBJECT
  public:
    PaddleInputs(match::PlayModel& play, TableView& table, QObject* parent = nullptr);

    // ---- keys
    // Steers with the direction keys pressed on `control` (see above).
    void watchKeys(QWidget& control);
    // What the keys hold now, with a key pressed and let go since the last
    // tick (a tap moves the paddle by one tick's step).
    input::Held keysHeld() const;
    // Lets go of every key (the keys went to another control or window).
    void releaseKeys();

    // ---- a finger or a pen, at `at` in the table's logical pixels
    void touchAt(QPointF at);

    // ---- the pads (none: no pads)
    void setGamepads(std::unique_ptr<input::Gamepads> pads);
    input::Gamepads* gamepads() const { return pads_.get(); }
    bool padsPresent() const { return pads_ && pads_->count() > 0; }
    // Reads the pads between ticks (the loop's polls while it does not tick).
    void pollPads();

    // ---- the loop's moments
    // Each frame and before each tick: a finger's or a pen's new point.
    void sample();
    // Before each tick: the pads read, and the paddle moved by the speed of
    // what is held.
    void step();

  signals:
    // Something held would move the paddle, or a finger or a pen came down:
    // the loop is to tick and draw.
    void wanted();
    // A pad's button went down (connected queued: never inside a tick).
    void padPressed(input::PadButton button);
    // A pad came or went.
    void padsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool live() const;
    input::Held held() const;
    input::Stick stick() const;
    input::Twips grip() const;
    input::Bounds bounds() const;
    bool wouldMove() const;
    bool keyEvent(const QKeyEvent& key);

    match::PlayModel& play_;
    TableView& table_;
    input::Drive drive_;
    std::array<bool, 8> keys_{};   // held, by the index of the key in the key table
    std::array<bool, 8> tapped_{}; // pressed since the last tick
    std::optional<QPointF> touch_;
    std::unique_ptr<input::Gamepads> pads_;
};

} // namespace puckrush
