// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/clock/pointersampler.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace puckrush::toolkit {

PointerSampler::PointerSampler(QWidget& area)
    : PointerSampler(
          area, &TickDriver::steadyNowNs, [] { return QCursor::pos(); }, platformMotionEvents()) {}

PointerSampler::PointerSampler(QWidget& area, Clock nowNs, Source pointer,
                               std::unique_ptr<MotionEvents> motion)
    : QObject(&area), area_(area), now_(std::move(nowNs)), pointer_(std::move(pointer)),
      motion_(std::move(motion)) {
    if (motion_)
        area_.installEventFilter(this);
}

PointerSampler::~PointerSampler() {
    restoreEvents();
}

// The pointer in the area's own pixels.
QPoint PointerSampler::read() {
    const std::int64_t now = now_();
    if (!readAt_ || now - *readAt_ >= reuseNs) {
        lastRead_ = locate();
        readAt_ = now;
    }
    return lastRead_;
}

// Read through the switch where it can, in the window's pixels: mapped down
// the widgets from there, which costs less than through the screen.
QPoint PointerSampler::locate() const {
    if (motion_ && window_)
        if (const std::optional<QPointF> at = motion_->pointer())
            return area_.mapFrom(window_.data(), at->toPoint());
    return area_.mapFromGlobal(pointer_());
}

void PointerSampler::sample() {
    if (!sampling_)
        return;
    const QPoint at = read();
    if (!area_.rect().contains(at)) {
        // Gone between two reads: nothing is handed on, so what the last read
        // inside gave stands. The window learns where the pointer went from a
        // move of its own, after the running handler, so the control now
        // under it hovers at once, as it would have on a motion event.
        restoreEvents();
        QWidget* top = area_.window();
        if (QWindow* window = top->windowHandle()) {
            const QPointF local(area_.mapTo(top, at));
            QCoreApplication::postEvent(
                window, new QMouseEvent(QEvent::MouseMove, local, local, top->mapToGlobal(local),
                                        Qt::NoButton, QGuiApplication::mouseButtons(),
                                        QGuiApplication::keyboardModifiers()));
        }
        return;
    }
    if (handed_ == at)
        return;
    handed_ = at;
    emit moved(QPointF(at));
}

void PointerSampler::setEnabled(bool on) {
    enabled_ = on;
    if (!on)
        restoreEvents();
}

bool PointerSampler::moveTo(QPointF at) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    const QPoint local = at.toPoint();
    QCursor::setPos(area_.screen(), area_.mapToGlobal(local));
    handed_ = local;
    readAt_.reset();
    return true;
}

void PointerSampler::pointerInside() {
    if (!enabled_ || sampling_ || !area_.isEnabled() || !area_.isVisible())
        return;
    stopEvents();
}

void PointerSampler::stopEvents() {
    QWidget* top = area_.window();
    QWindow* window = top->windowHandle();
    if (!window || !motion_->stop(*window))
        return;
    sampling_ = true;
    readAt_.reset();
    if (window_ != top) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = top;
        top->installEventFilter(this);
    }
}

void PointerSampler::restoreEvents() {
    if (!sampling_)
        return;
    sampling_ = false;
    handed_.reset(); // the events may move things meanwhile
    motion_->restore();
}

bool PointerSampler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &area_) {
        switch (event->type()) {
        case QEvent::Enter:
            pointerInside();
            break;
        case QEvent::MouseMove:
            // The event itself still reaches the area; the ones after it are read.
            if (!sampling_ &&
                area_.rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                handed_ = static_cast<QMouseEvent*>(event)->position().toPoint();
                pointerInside();
            }
            break;
        case QEvent::EnabledChange:
            if (!area_.isEnabled())
                restoreEvents();
            else if (area_.underMouse())
                pointerInside();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::Resize:
            restoreEvents();
            break;
        default:
            break;
        }
    } else if (watched == window_) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::WinIdChange:
        // Another window made active may lie above the area: it gets the
        // pointer's events as before.
        case QEvent::WindowDeactivate:
            restoreEvents();
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace puckrush::toolkit
