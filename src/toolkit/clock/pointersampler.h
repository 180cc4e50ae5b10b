// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the pointer instead of receiving its motion events.
//
// A window system delivers every motion of the pointer as an event of its
// own, and each costs the game a wake-up. While an area is live (enabled) and
// the pointer is over it, the sampler has the window system stop sending the
// window motion events and reads the pointer itself, once per frame and
// before each tick (reads less than a millisecond apart share one), handing
// each new position inside the area on as a pointer move. When a read finds
// the pointer outside the area, when the area goes dead, or when the window is
// resized, hidden, shown or made anew, the window's own selection of events
// comes back exactly as it was (so too when the window stops being the active
// one, as another may now lie above the area), and motion events flow as
// before: hover and
// the other controls never notice. Where the window system offers no such
// switch (offscreen, Wayland), nothing changes: the events are used.
#include "toolkit/clock/tickdriver.h"
#include "toolkit/platform/motionevents.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class QWindow;

namespace puckrush::toolkit {

class PointerSampler : public QObject {
    Q_OBJECT
  public:
    using Clock = TickDriver::Clock;
    using Source = std::function<QPoint()>; // the pointer, global logical pixels

    // Reads closer together than this share one read.
    static constexpr std::int64_t reuseNs = 1'000'000;

    // Samples over `area` through the platform's switch, reading the pointer
    // through it or else by QCursor::pos().
    explicit PointerSampler(QWidget& area);
    // For tests: a clock, a pointer and a switch of their own (none: events only).
    PointerSampler(QWidget& area, Clock nowNs, Source pointer,
                   std::unique_ptr<MotionEvents> motion);
    ~PointerSampler() override;

    // The moment to know where the pointer is: each frame and before each
    // tick. Emits moved() when a read inside the area finds it somewhere new.
    void sample();
    // Motion events are off and the pointer is being read.
    bool sampling() const { return sampling_; }
    // Off, the motion events are always used (on by default).
    void setEnabled(bool on);
    // Puts the pointer at `at`, in the area's own logical pixels, where the
    // window system lets a program move it (not on Wayland); false where it
    // does not. A read that finds it there hands nothing on.
    bool moveTo(QPointF at);

  signals:
    // The pointer in the area's own logical pixels.
    void moved(QPointF at);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pointerInside();
    void stopEvents();
    void restoreEvents();
    QPoint read();
    QPoint locate() const;

    QWidget& area_;
    QPointer<QWidget> window_;
    Clock now_;
    Source pointer_;
    std::unique_ptr<MotionEvents> motion_;
    std::optional<std::int64_t> readAt_;
    QPoint lastRead_;              // area pixels
    std::optional<QPoint> handed_; // the last position given on, area pixels
    bool sampling_ = false;
    bool enabled_ = true;
};

} // namespace puckrush::toolkit
