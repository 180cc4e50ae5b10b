// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/clock/tickdriver.h"

#include "toolkit/clock/framepacer.h"

#include <algorithm>
#include <chrono>

namespace puckrush::toolkit {

// The default driver reads the steady clock and wakes itself with its own timer.
TickDriver::TickDriver(QObject* parent)
    : TickDriver(&TickDriver::steadyNowNs, Wake::Timer, parent) {}

TickDriver::TickDriver(Clock nowNs, Wake wake, QObject* parent)
    : QObject(parent), now_(std::move(nowNs)), wake_(wake) {
    // A precise timer keeps millisecond accuracy; the timer fires once per wake-up because
    // scheduleWake plans each wake-up afresh from the tick schedule.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
}

// Nanoseconds of the steady clock, which never steps back, so due times found by subtraction from
// anchor_ stay valid.
std::int64_t TickDriver::steadyNowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void TickDriver::setEnabled(bool enabled) {
    change(enabled_, enabled);
}

void TickDriver::setHeld(bool held) {
    change(held_, held);
}

void TickDriver::setResting(bool resting) {
    change(resting_, resting);
}

// Each real change bumps generation_, which stops a pump loop still emitting ticks. If all three
// switches now allow ticks, the schedule restarts from now; otherwise scheduleWake only clears the
// planned wake-up and stops the timer.
void TickDriver::change(bool& flag, bool value) {
    if (flag == value)
        return;
    flag = value;
    ++generation_;
    if (enabled_ && !held_ && !resting_)
        restart();
    else
        scheduleWake();
}

void TickDriver::followFrames(FramePacer& frames) {
    frames_ = &frames;
    // A frame asked for after the driver planned its wake-up may take the tick.
    connect(&frames, &FramePacer::scheduled, this, [this] {
        // While a tick runs, pump reschedules once its loop ends, so nothing is planned here.
        if (!running_)
            scheduleWake();
    });
    scheduleWake();
}

void TickDriver::restart() {
    anchor_ = now_();
    done_ = 0;
    scheduleWake();
}

int TickDriver::pump() {
    if (!enabled_ || held_ || resting_ || running_)
        return 0;
    const std::int64_t now = now_();
    // Integer division counts whole periods. Example: anchor 0, now 50 ms, done_ 1: 50 / 15.625
    // gives 3, so 2 ticks are due.
    const std::int64_t due = (now - anchor_) / periodNs - done_;
    // Example: 10 ticks due with maxCatchUp 4: four run, then the schedule is reset to now and the
    // other six are dropped.
    const bool stalled = due > maxCatchUp;
    const std::int64_t toRun = std::min<std::int64_t>(due, maxCatchUp);
    const std::uint64_t generation = generation_;
    int ran = 0;
    running_ = true;
    for (std::int64_t i = 0; i < toRun && generation_ == generation; ++i) {
        ++done_;
        ++ran;
        emit tick();
    }
    running_ = false;
    if (generation_ != generation)
        return ran; // disabled, held or restarted by a tick; that already rescheduled
    if (stalled) {
        // Too far behind: drop the backlog and count periods from now.
        anchor_ = now;
        done_ = 0;
    }
    scheduleWake();
    return ran;
}

void TickDriver::scheduleWake() {
    wakeAt_.reset();
    timer_.stop();
    if (!enabled_ || held_ || resting_)
        return;
    // Example: done_ 2 gives anchor + 46.875 ms. A frame coming before anchor + 62.5 ms takes that
    // tick, and the driver plans no wake-up of its own.
    const std::int64_t due = anchor_ + (done_ + 1) * periodNs;
    if (frames_) {
        const std::optional<std::int64_t> frame = frames_->nextFrameNs();
        if (frame && *frame < due + periodNs)
            return;
    }
    wakeAt_ = due + slack_;
    if (wake_ == Wake::Manual)
        return;
    const std::int64_t wait = std::max<std::int64_t>(0, *wakeAt_ - now_());
    // Rounding up to whole milliseconds keeps the timer from firing before wakeAt_; a wait of 0
    // fires on the next event loop pass.
    timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

} // namespace puckrush::toolkit
