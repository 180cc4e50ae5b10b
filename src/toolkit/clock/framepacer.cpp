// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/clock/framepacer.h"

#include <algorithm>
#include <cmath>

namespace puckrush::toolkit {

namespace {
std::int64_t periodOf(double hz) {
    return static_cast<std::int64_t>(std::llround(1e9 / (hz > 0 ? hz : FramePacer::fallbackHz)));
}
} // namespace

FramePacer::FramePacer(Clock nowNs, Wake wake, QObject* parent)
    : QObject(parent), now_(std::move(nowNs)), wake_(wake), period_(periodOf(fallbackHz)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
}

void FramePacer::setRefreshRate(double hz) {
    period_ = periodOf(hz);
}

void FramePacer::request() {
    if (pending_)
        return;
    pending_ = true;
    scheduleWake(now_());
    emit scheduled();
}

std::optional<std::int64_t> FramePacer::nextFrameNs() const {
    if (!pending_)
        return std::nullopt;
    return wakeAt_;
}

bool FramePacer::pump() {
    if (!pending_)
        return false;
    const std::int64_t now = now_();
    const std::int64_t due = last_ + period_;
    if (started_ && now < due) {
        scheduleWake(now);
        return false;
    }
    // On time (within a period of the grid): keep the grid. Later: start a new
    // one from now, so a pause is not followed by a burst.
    last_ = started_ && now - due < period_ ? due : now;
    started_ = true;
    pending_ = false;
    emit frame();
    return true;
}

void FramePacer::scheduleWake(std::int64_t now) {
    const std::int64_t wait = started_ ? std::max<std::int64_t>(0, last_ + period_ - now) : 0;
    wakeAt_ = now + wait;
    if (wake_ == Wake::Manual)
        return;
    timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

} // namespace puckrush::toolkit
