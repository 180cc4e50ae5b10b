// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window system's switch for a window's pointer motion events, which
// PointerSampler (toolkit/clock/pointersampler.h) turns off while it reads
// the pointer itself. X11 has one (xmotion.cpp); elsewhere, or with the X11
// fast paths off (fastpaths.h), there is none and the events are used.
#include <QPointF>

#include <memory>
#include <optional>

class QWindow;

namespace puckrush::toolkit {

// The window system's switch for a window's pointer motion events.
class MotionEvents {
  public:
    virtual ~MotionEvents() = default;
    // Stops the pointer's motion events to the window, keeping every other
    // event it selects; false when that cannot be done.
    virtual bool stop(QWindow& window) = 0;
    // Gives the window back the selection stop() found, exactly.
    virtual void restore() = 0;
    // While stopped: the pointer in the stopped window's logical pixels, read
    // so that only the reading thread wakes for the answer; none where it
    // cannot be.
    virtual std::optional<QPointF> pointer() { return std::nullopt; }
};

// The switch of the platform the game runs on: X11's (XInput 2 and core
// event masks on the application's own connection), or none.
std::unique_ptr<MotionEvents> platformMotionEvents();

} // namespace puckrush::toolkit
