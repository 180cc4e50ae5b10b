// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paces a widget's repaints to the display: whatever asks for one between two
// frames (a tick, any number of pointer moves) makes a single frame, and
// frames come at most once per display refresh. The frames keep to a grid one
// period apart while they are asked for, so a late wake-up does not slow the
// rate; after a pause the first request is served at once.
#include "toolkit/clock/tickdriver.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace puckrush::toolkit {

class FramePacer : public QObject {
    Q_OBJECT
  public:
    using Clock = TickDriver::Clock;
    using Wake = TickDriver::Wake; // Manual: only pump() runs frames (tests)

    static constexpr double fallbackHz = 60; // for a screen that reports no rate

    FramePacer(Clock nowNs, Wake wake, QObject* parent = nullptr);

    // The display's refresh rate; 0 or less means unknown.
    void setRefreshRate(double hz);
    std::int64_t periodNs() const { return period_; }

    // Something on screen changed: one frame, as soon as the last one is a
    // period old.
    void request();
    bool pending() const { return pending_; }

    // Runs the frame if one is asked for and due; true when it ran.
    bool pump();
    // The time the frame now running stands for: its place on the grid, which
    // the wake-up may have passed by a little.
    std::int64_t frameNs() const { return last_; }
    // When the frame asked for is to run; none while none is asked for.
    std::optional<std::int64_t> nextFrameNs() const;

  signals:
    void frame();
    // A frame has been asked for (after none was).
    void scheduled();

  private:
    void scheduleWake(std::int64_t now);

    Clock now_;
    Wake wake_;
    QTimer timer_;
    std::int64_t period_;
    std::int64_t last_ = 0; // grid time of the last frame
    std::int64_t wakeAt_ = 0;
    bool started_ = false;
    bool pending_ = false;
};

} // namespace puckrush::toolkit
