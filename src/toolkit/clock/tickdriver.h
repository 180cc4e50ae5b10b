// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game tick: a fixed 64 ticks a second, paced from a monotonic clock so
// the rate never drifts: the n-th tick after enabling is due at start +
// n * period. A precise timer wakes the driver, which runs every tick that is
// due, at most maxCatchUp of them per wake-up; after a longer stall the backlog is dropped
// and the schedule starts again from that moment. A tick never starts while
// another is running. A pause holds the ticks without disabling the driver.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace puckrush::toolkit {

class FramePacer;

class TickDriver : public QObject {
    Q_OBJECT
  public:
    using Clock = std::function<std::int64_t()>; // nanoseconds, monotonic

    static constexpr int ticksPerSecond = 64;
    static constexpr std::int64_t periodNs = 1'000'000'000 / ticksPerSecond; // 15.625 ms
    static constexpr int maxCatchUp = 4;

    enum class Wake { Timer, Manual }; // Manual: only pump() runs ticks (tests)

    explicit TickDriver(QObject* parent = nullptr);
    TickDriver(Clock nowNs, Wake wake, QObject* parent = nullptr);

    // Timer1.Enabled. Enabling restarts the schedule from now.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // A pause: while held no tick runs and the driver does not wake, whatever
    // Enabled says. Letting go restarts the schedule from now, so the held
    // time is never caught up.
    void setHeld(bool held);
    bool isHeld() const { return held_; }

    // A rest: the ticks would change nothing, so the driver neither runs
    // them nor wakes for them until it is woken (setResting(false)), which
    // starts the schedule again from then, as letting go of a pause does.
    void setResting(bool resting);
    bool isResting() const { return resting_; }

    // Runs the ticks due by now; returns how many ran. Does nothing while
    // disabled, held, resting or while a tick is running.
    int pump();

    // How long after a tick falls due the driver's own timer wakes for it.
    // With something else pumping the driver regularly (the table's frames),
    // a slack lets the ticks run in those wake-ups instead of separate ones.
    void setWakeSlackNs(std::int64_t slack) { slack_ = slack; }

    // Frames that pump the driver as they start. While one of them is coming
    // before the tick after next falls due, the next tick is left to that
    // frame (the one that shows it) and the driver does not wake on its own:
    // one wake-up serves the tick and the frame. The ticks keep their due
    // times and run at most a period late, so a frame never finds two ticks
    // due by waiting for it.
    void followFrames(FramePacer& frames);

    // When the driver's own timer is to wake it; none while disabled or while
    // a frame will run the next tick. Planned the same with a manual wake.
    std::optional<std::int64_t> ownWakeNs() const { return wakeAt_; }

    // When the tick now running (or the last one) was due: the time its
    // state belongs to, free of the wake-up's lateness.
    std::int64_t lastDueNs() const { return anchor_ + done_ * periodNs; }

    static std::int64_t steadyNowNs();

  signals:
    void tick();

  private:
    // Sets one of the three switches; the schedule starts again from now
    // when the driver is then running.
    void change(bool& flag, bool value);
    void restart();
    void scheduleWake();

    Clock now_;
    Wake wake_;
    QTimer timer_;
    QPointer<FramePacer> frames_;
    std::optional<std::int64_t> wakeAt_;
    std::int64_t anchor_ = 0; // when the schedule started
    std::int64_t done_ = 0;   // ticks run since the anchor
    std::int64_t slack_ = 0;
    std::uint64_t generation_ = 0;
    bool enabled_ = false;
    bool held_ = false;
    bool resting_ = false;
    bool running_ = false;
};

} // namespace puckrush::toolkit
