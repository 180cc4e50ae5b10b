// SPDX-License-Identifier: GPL-3.0-or-later
// The frame pacer's merging and grid, driven by a fake clock through pump().
#include "toolkit/clock/framepacer.h"

#include <QTest>

using puckrush::toolkit::FramePacer;

namespace {

// A pacer at 60 Hz on a clock the test moves by hand, counting its frames.
struct Rig {
    std::int64_t now = 5'000'000'000; // an arbitrary start
    int frames = 0;
    FramePacer pacer{[this] { return now; }, FramePacer::Wake::Manual};

    Rig() {
        pacer.setRefreshRate(60);
        QObject::connect(&pacer, &FramePacer::frame, [this] { ++frames; });
    }
    std::int64_t period() const { return pacer.periodNs(); }
};

} // namespace

class FramePacerTest : public QObject {
    Q_OBJECT
  private slots:
    void manyRequestsBetweenTwoFramesMakeOne() {
        Rig rig;
        rig.pacer.request();
        QVERIFY(rig.pacer.pump()); // the first frame after a pause comes at once
        // A tick and a burst of pointer moves within one period.
        for (int i = 0; i < 40; ++i) {
            rig.now += rig.period() / 50;
            rig.pacer.request();
            QVERIFY(!rig.pacer.pump()); // not before the period is out
        }
        rig.now += rig.period();
        QVERIFY(rig.pacer.pump());
        QVERIFY(!rig.pacer.pump());
        QCOMPARE(rig.frames, 2);
    }

    void nothingAskedNothingDrawn() {
        Rig rig;
        rig.now += 10 * rig.period();
        QVERIFY(!rig.pacer.pump());
        QCOMPARE(rig.frames, 0);
    }

    void lateWakeUpsKeepTheGrid() {
        // Asked for every frame and woken up to 1.4 ms late each time: every
        // wake-up draws, and the frames stay on the grid, one per period.
        Rig rig;
        rig.pacer.request();
        rig.pacer.pump();
        const std::int64_t start = rig.now;
        for (int i = 1; i <= 600; ++i) {
            rig.pacer.request();
            rig.now = start + i * rig.period() + (i % 3) * 700'000;
            QVERIFY(rig.pacer.pump());
        }
        QCOMPARE(rig.frames, 601);
        // A wake-up just before the next grid time is too early.
        rig.pacer.request();
        rig.now = start + 601 * rig.period() - 1;
        QVERIFY(!rig.pacer.pump());
    }

    void refreshRateSetsThePeriodAndUnknownFallsBack() {
        Rig rig;
        rig.pacer.setRefreshRate(144);
        QCOMPARE(rig.pacer.periodNs(), std::int64_t{6'944'444});
        rig.pacer.setRefreshRate(0);
        QCOMPARE(rig.pacer.periodNs(), std::int64_t{16'666'667});
    }

    void aPauseStartsAFreshGrid() {
        Rig rig;
        rig.pacer.request();
        rig.pacer.pump();
        rig.now += 20 * rig.period() + 1234;
        rig.pacer.request();
        QVERIFY(rig.pacer.pump()); // at once, no catching up
        rig.pacer.request();
        rig.now += rig.period() - 1;
        QVERIFY(!rig.pacer.pump());
        rig.now += 1;
        QVERIFY(rig.pacer.pump());
    }
};

QTEST_GUILESS_MAIN(FramePacerTest)
#include "framepacer_test.moc"
