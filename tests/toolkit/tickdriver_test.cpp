// SPDX-License-Identifier: GPL-3.0-or-later
// The tick driver's schedule, driven by a fake clock through pump().
#include "toolkit/clock/tickdriver.h"

#include "toolkit/clock/framepacer.h"

#include <QTest>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

using puckrush::toolkit::FramePacer;
using puckrush::toolkit::TickDriver;

namespace {

constexpr std::int64_t period = TickDriver::periodNs;

// A driver on a clock the test moves by hand, counting its ticks.
struct Rig {
    std::int64_t now = 1'000'000'000; // an arbitrary start
    int ticks = 0;
    TickDriver driver{[this] { return now; }, TickDriver::Wake::Manual};

    Rig() {
        QObject::connect(&driver, &TickDriver::tick, [this] { ++ticks; });
    }
    int advanceAndPump(std::int64_t by) {
        now += by;
        return driver.pump();
    }
};

} // namespace

class TickDriverTest : public QObject {
    Q_OBJECT
  private slots:
    void ticksFallDueOnePeriodApartFromEnabling() {
        Rig rig;
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(period - 1), 0);
        QCOMPARE(rig.advanceAndPump(1), 1);
        QCOMPARE(rig.driver.pump(), 0); // the same moment again: nothing more due
        QCOMPARE(rig.advanceAndPump(3 * period), 3);
        QCOMPARE(rig.ticks, 4);
    }

    void eachTickKnowsWhenItFellDue() {
        // Woken late, with two ticks due: each reports its own due time, not
        // the moment it ran.
        Rig rig;
        const std::int64_t start = rig.now;
        rig.driver.setEnabled(true);
        std::vector<std::int64_t> dues;
        QObject::connect(&rig.driver, &TickDriver::tick,
                         [&] { dues.push_back(rig.driver.lastDueNs()); });
        rig.advanceAndPump(2 * period + period / 3);
        QCOMPARE(dues, (std::vector<std::int64_t>{start + period, start + 2 * period}));
    }

    void catchUpIsBoundedAndALongStallReanchors() {
        Rig rig;
        rig.driver.setEnabled(true);
        // Exactly the bound behind: all of it runs, the schedule keeps its anchor.
        QCOMPARE(rig.advanceAndPump(TickDriver::maxCatchUp * period), TickDriver::maxCatchUp);
        QCOMPARE(rig.advanceAndPump(period), 1);
        // A stall of ten periods: four ticks, the rest dropped, periods count
        // again from this moment.
        QCOMPARE(rig.advanceAndPump(10 * period), TickDriver::maxCatchUp);
        QCOMPARE(rig.driver.pump(), 0);
        QCOMPARE(rig.advanceAndPump(period - 1), 0);
        QCOMPARE(rig.advanceAndPump(1), 1);
    }

    void aJitteryClockDoesNotDriftTheRate() {
        Rig rig;
        const std::int64_t start = rig.now;
        rig.driver.setEnabled(true);
        std::mt19937 random(42);
        std::uniform_int_distribution<std::int64_t> jitter(-period / 3, period / 3);
        for (int i = 0; i < 20'000; ++i)
            rig.advanceAndPump(period + jitter(random));
        QCOMPARE(std::int64_t{rig.ticks}, (rig.now - start) / period);
    }

    void disabledRunsNothingAndEnablingRestartsFromNow() {
        Rig rig;
        QCOMPARE(rig.advanceAndPump(10 * period), 0);
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(2 * period), 2);
        rig.driver.setEnabled(false);
        QCOMPARE(rig.advanceAndPump(5 * period), 0);
        rig.now += period / 2;
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(period - 1), 0); // no credit for the time off
        QCOMPARE(rig.advanceAndPump(1), 1);
        rig.driver.setEnabled(true); // already on: the schedule stands
        QCOMPARE(rig.advanceAndPump(period), 1);
    }

    // A pause: nothing runs or wakes while held, Enabled keeps its value in
    // both directions, and letting go gives no credit for the held time.
    void heldRunsNothingAndLettingGoRestartsFromNow() {
        Rig rig;
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(period + period / 2), 1);
        rig.driver.setHeld(true);
        QVERIFY(rig.driver.isEnabled());
        QVERIFY(!rig.driver.ownWakeNs());
        QCOMPARE(rig.advanceAndPump(100 * period), 0);
        rig.driver.setHeld(true); // already held: still nothing
        QCOMPARE(rig.advanceAndPump(period), 0);
        rig.driver.setHeld(false);
        QCOMPARE(rig.driver.ownWakeNs(), std::optional<std::int64_t>(rig.now + period));
        QCOMPARE(rig.advanceAndPump(period - 1), 0);
        QCOMPARE(rig.advanceAndPump(1), 1);
        QCOMPARE(rig.ticks, 2);

        // Disabled while held (Stop during a pause): letting go runs nothing.
        rig.driver.setHeld(true);
        rig.driver.setEnabled(false);
        rig.driver.setHeld(false);
        QCOMPARE(rig.advanceAndPump(3 * period), 0);
        // Enabled while held: still held until let go.
        rig.driver.setHeld(true);
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(3 * period), 0);
        rig.driver.setHeld(false);
        QCOMPARE(rig.advanceAndPump(period), 1);
    }

    void aTickThatHoldsTheDriverStopsTheCatchUp() {
        Rig rig;
        QObject::connect(&rig.driver, &TickDriver::tick, [&rig] {
            if (rig.ticks == 2)
                rig.driver.setHeld(true);
        });
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(4 * period), 2);
    }

    void aTickThatDisablesTheDriverStopsTheCatchUp() {
        Rig rig;
        QObject::connect(&rig.driver, &TickDriver::tick, [&rig] {
            if (rig.ticks == 2)
                rig.driver.setEnabled(false);
        });
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(4 * period), 2);
        QVERIFY(!rig.driver.isEnabled());
    }

    void aTickIsNeverReentered() {
        Rig rig;
        int depth = 0;
        int deepest = 0;
        int nestedRan = 0;
        QObject::connect(&rig.driver, &TickDriver::tick, [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            rig.now += 2 * period; // more ticks fall due while this one runs
            nestedRan += rig.driver.pump();
            QCoreApplication::processEvents();
            --depth;
        });
        rig.driver.setEnabled(true);
        QCOMPARE(rig.advanceAndPump(period), 1);
        QCOMPARE(nestedRan, 0);
        QCOMPARE(deepest, 1);
    }

    void withoutAFrameComingTheDriverWakesItselfAfterTheSlack() {
        Rig rig;
        FramePacer frames{[&rig] { return rig.now; }, FramePacer::Wake::Manual};
        rig.driver.setWakeSlackNs(period / 2);
        rig.driver.followFrames(frames);
        const std::int64_t start = rig.now;
        rig.driver.setEnabled(true);
        QCOMPARE(rig.driver.ownWakeNs(), std::optional{start + period + period / 2});
        // A frame asked for now comes at once: it takes the tick.
        frames.request();
        QCOMPARE(rig.driver.ownWakeNs(), std::nullopt);
        // The frame runs (the tick is not due yet) and asks for no other.
        QVERIFY(frames.pump());
        QCOMPARE(rig.driver.pump(), 0);
        QCOMPARE(rig.driver.ownWakeNs(), std::optional{start + period + period / 2});
        rig.driver.setEnabled(false);
        QCOMPARE(rig.driver.ownWakeNs(), std::nullopt);
    }

    void aFrameLaterThanTheTickAfterNextLeavesTheTickToTheTimer() {
        // At 30 Hz the next frame would find two ticks due: the driver keeps
        // its own wake-up for the first.
        Rig rig;
        FramePacer frames{[&rig] { return rig.now; }, FramePacer::Wake::Manual};
        frames.setRefreshRate(30);
        rig.driver.followFrames(frames);
        frames.request();
        QVERIFY(frames.pump());
        const std::int64_t start = rig.now;
        rig.driver.setEnabled(true);
        frames.request(); // a full 33 ms away
        QCOMPARE(rig.driver.ownWakeNs(), std::optional{start + period});
    }

    void framesAndTicksShareWakeUpsWithoutChangingTheSchedule() {
        // Play at 60 frames a second as the table plays it: each frame runs the
        // ticks due at its start and asks for the next; each tick asks for a
        // frame. Whichever wake-up is planned first comes first, 0.3 ms late.
        for (const double hz : {60.0, 144.0}) {
            Rig rig;
            FramePacer frames{[&rig] { return rig.now; }, FramePacer::Wake::Manual};
            frames.setRefreshRate(hz);
            rig.driver.setWakeSlackNs(period / 2);
            rig.driver.followFrames(frames);
            std::vector<std::int64_t> dues;
            int mostInAFrame = 0;
            QObject::connect(&rig.driver, &TickDriver::tick, [&] {
                dues.push_back(rig.driver.lastDueNs());
                frames.request();
            });
            QObject::connect(&frames, &FramePacer::frame, [&] {
                mostInAFrame = std::max(mostInAFrame, rig.driver.pump());
                frames.request();
            });
            const std::int64_t start = rig.now;
            rig.driver.setEnabled(true);
            frames.request();
            int ownWakeUps = 0;
            int frameWakeUps = 0;
            while (rig.now < start + 1'000'000'000) {
                const std::optional<std::int64_t> frame = frames.nextFrameNs();
                const std::optional<std::int64_t> own = rig.driver.ownWakeNs();
                QVERIFY(frame);
                if (own && *own < *frame) {
                    rig.now = *own + 300'000;
                    QCOMPARE(rig.driver.pump(), 1);
                    ++ownWakeUps;
                } else {
                    rig.now = *frame + 300'000;
                    QVERIFY(frames.pump());
                    ++frameWakeUps;
                }
            }
            QCOMPARE(static_cast<int>(dues.size()), 64);
            for (std::size_t i = 0; i < dues.size(); ++i)
                QCOMPARE(dues[i], start + static_cast<std::int64_t>(i + 1) * period);
            QCOMPARE(mostInAFrame, 1); // no tick waited for a frame past the next one's due time
            // One in sixteen ticks at 60 Hz falls more than a tick period before
            // the next frame; at 144 Hz every tick has a frame soon enough.
            QVERIFY2(ownWakeUps <= (hz == 60 ? 5 : 0), qPrintable(QString::number(ownWakeUps)));
            QVERIFY(frameWakeUps >= static_cast<int>(hz) - 1);
        }
    }

    // The game's driver plans its ticks on the steady clock.
    void theRealDriverKeepsTheSteadyClock() {
        TickDriver driver;
        const std::int64_t before = TickDriver::steadyNowNs();
        driver.setEnabled(true);
        const std::int64_t after = TickDriver::steadyNowNs();
        const std::optional<std::int64_t> wake = driver.ownWakeNs();
        QVERIFY(wake);
        QVERIFY(*wake >= before + period && *wake <= after + period);
        driver.setEnabled(false);
        QVERIFY(!driver.ownWakeNs());
    }

    // The timer wakes the driver for each tick and stops with it. The clock
    // moves a period each time it is read, so every wake-up is due at once
    // and the timer's waits are all zero: the event loop alone runs them.
    void theTimerKeepsTickingUntilDisabled() {
        std::int64_t now = 1'000'000'000;
        TickDriver driver([&now] { return now += period; }, TickDriver::Wake::Timer);
        int ticks = 0;
        connect(&driver, &TickDriver::tick, [&ticks] { ++ticks; });
        const auto runEvents = [] {
            for (int round = 0; round < 20; ++round)
                QCoreApplication::processEvents();
        };
        driver.setEnabled(true);
        runEvents();
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        driver.setEnabled(false);
        const int stopped = ticks;
        runEvents(); // a timer left running would have its tick due already
        QCOMPARE(ticks, stopped);
        driver.setEnabled(true);
        driver.setHeld(true);
        runEvents();
        QCOMPARE(ticks, stopped);
    }
};

QTEST_GUILESS_MAIN(TickDriverTest)
#include "tickdriver_test.moc"
