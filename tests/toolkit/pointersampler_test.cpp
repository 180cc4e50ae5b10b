// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer sampler's decisions, with a pointer, a clock and a motion switch
// of the test's own: when motion events go off and come back, when the
// pointer is read, and what a read hands on.
#include "toolkit/clock/pointersampler.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using puckrush::toolkit::MotionEvents;
using puckrush::toolkit::PointerSampler;

namespace {

// Counts what the sampler asks of the window system.
struct Switch final : MotionEvents {
    int* stops;
    int* restores;
    bool* off;
    Switch(int* s, int* r, bool* o) : stops(s), restores(r), off(o) {}
    bool stop(QWindow&) override {
        ++*stops;
        *off = true;
        return true;
    }
    void restore() override {
        ++*restores;
        *off = false;
    }
};

// A window with the area at (20, 30), 100 × 80, and a control beside it.
struct Rig {
    std::int64_t now = 7'000'000'000;
    QPoint pointer; // global
    int reads = 0, stops = 0, restores = 0;
    bool off = false;
    QWidget window;
    QWidget* area = new QWidget(&window);
    QWidget* beside = new QWidget(&window);
    PointerSampler sampler{*area, [this] { return now; },
                           [this] {
                               ++reads;
                               return pointer;
                           },
                           std::make_unique<Switch>(&stops, &restores, &off)};
    QSignalSpy moved{&sampler, &PointerSampler::moved};

    Rig() {
        window.resize(300, 200);
        area->setGeometry(20, 30, 100, 80);
        area->setMouseTracking(true); // as the table has
        beside->setGeometry(150, 30, 100, 80);
        beside->setMouseTracking(true);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    void put(QPoint inArea) { pointer = area->mapToGlobal(inArea); }
    void enter(QPoint inArea) {
        put(inArea);
        QEnterEvent e(inArea, inArea, area->mapToGlobal(QPointF(inArea)));
        QCoreApplication::sendEvent(area, &e);
    }
    void later(std::int64_t ns) { now += ns; }
};

class BesideWatch : public QObject {
  public:
    int enters = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        enters += e->type() == QEvent::Enter;
        return false;
    }
};

} // namespace

class PointerSamplerTest : public QObject {
    Q_OBJECT
  private slots:
    void motionGoesOffOnlyOverALiveArea_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("off");
        QTest::newRow("enabled") << true << true;
        QTest::newRow("disabled") << false << false;
    }
    void motionGoesOffOnlyOverALiveArea() {
        QFETCH(bool, enabled);
        QFETCH(bool, off);
        Rig rig;
        rig.area->setEnabled(enabled);
        rig.enter({5, 5});
        QCOMPARE(rig.sampler.sampling(), off);
        QCOMPARE(rig.off, off);
        rig.sampler.sample();
        QCOMPARE(rig.reads, off ? 1 : 0); // no reads while the events are used
    }

    void aMotionEventInsideAlsoSwitchesOff() {
        Rig rig;
        rig.put({40, 40});
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 40),
                         QPointF(rig.area->mapToGlobal(QPoint(40, 40))), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(rig.area, &move);
        QVERIFY(rig.sampler.sampling());
        // The event's own position is not handed on a second time.
        rig.sampler.sample();
        QCOMPARE(rig.moved.count(), 0);
    }

    void readsUnderAMillisecondApartShareOne() {
        Rig rig;
        rig.enter({5, 5});
        rig.sampler.sample(); // a frame
        rig.later(PointerSampler::reuseNs - 1);
        rig.put({60, 70});
        rig.sampler.sample(); // the tick it runs
        QCOMPARE(rig.reads, 1);
        QCOMPARE(rig.moved.count(), 1);
        rig.later(1);
        rig.sampler.sample();
        QCOMPARE(rig.reads, 2);
        QCOMPARE(rig.moved.count(), 2);
        QCOMPARE(rig.moved.last().at(0).toPointF(), QPointF(60, 70)); // the area's pixels
    }

    void anUnmovedPointerHandsNothingOn() {
        Rig rig;
        rig.enter({10, 12});
        for (int i = 0; i < 3; ++i) {
            rig.later(16'000'000);
            rig.sampler.sample();
        }
        QCOMPARE(rig.reads, 3);
        QCOMPARE(rig.moved.count(), 1);
        QCOMPARE(rig.moved.first().at(0).toPointF(), QPointF(10, 12));
    }

    // A read outside (each edge, and the first pixel past it) gives the
    // selection back and hands nothing on; the last read inside stands.
    void leavingBringsTheEventsBack_data() {
        QTest::addColumn<QPoint>("outside");
        QTest::newRow("left") << QPoint(-1, 40);
        QTest::newRow("right") << QPoint(100, 40);
        QTest::newRow("above") << QPoint(40, -1);
        QTest::newRow("below") << QPoint(40, 80);
        QTest::newRow("far") << QPoint(500, 500);
    }
    void leavingBringsTheEventsBack() {
        QFETCH(QPoint, outside);
        Rig rig;
        rig.enter({99, 79}); // the last pixel inside
        rig.sampler.sample();
        QCOMPARE(rig.moved.count(), 1);
        rig.later(16'000'000);
        rig.put(outside);
        rig.sampler.sample();
        QVERIFY(!rig.sampler.sampling());
        QCOMPARE(rig.restores, 1);
        QVERIFY(!rig.off);
        QCOMPARE(rig.moved.count(), 1);
        rig.later(16'000'000);
        rig.sampler.sample();
        QCOMPARE(rig.reads, 2); // no more reads once the events are back
        // Back over the area: the events are switched off again.
        rig.enter({3, 3});
        QVERIFY(rig.sampler.sampling());
        QCOMPARE(rig.stops, 2);
    }

    // The control the pointer went to hears of it without a motion event.
    void theControlLeftForIsEntered() {
        Rig rig;
        BesideWatch watch;
        rig.beside->installEventFilter(&watch);
        rig.enter({5, 5});
        rig.pointer = rig.beside->mapToGlobal(QPoint(10, 10));
        rig.sampler.sample();
        QCoreApplication::processEvents();
        QCOMPARE(watch.enters, 1);
    }

    // Each of these ends sampling and restores the selection once.
    void theEventsComeBackWhen_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("the area is disabled") << 0;
        QTest::newRow("the window is resized") << 1;
        QTest::newRow("the window is hidden") << 2;
        QTest::newRow("the area is resized") << 3;
        QTest::newRow("another window is activated") << 4;
    }
    void theEventsComeBackWhen() {
        QFETCH(int, what);
        Rig rig;
        rig.enter({5, 5});
        QVERIFY(rig.off);
        switch (what) {
        case 0:
            rig.area->setEnabled(false);
            break;
        case 1:
            rig.window.resize(320, 220);
            QCoreApplication::processEvents();
            break;
        case 2:
            rig.window.hide();
            break;
        case 3:
            rig.area->resize(120, 90);
            QCoreApplication::processEvents();
            break;
        default: {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            break;
        }
        }
        QVERIFY(!rig.off);
        QCOMPARE(rig.restores, 1);
    }

    void aSamplerThatGoesGivesTheEventsBack() {
        QWidget area;
        area.resize(50, 50);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        int stops = 0, restores = 0;
        bool off = false;
        auto sampler = std::make_unique<PointerSampler>(
            area, [] { return 0; }, [] { return QPoint(); },
            std::make_unique<Switch>(&stops, &restores, &off));
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&area, &e);
        QVERIFY(off);
        sampler.reset();
        QVERIFY(!off);
    }

    void enablingUnderThePointerSwitchesOff() {
        Rig rig;
        rig.area->setEnabled(false);
        rig.enter({5, 5});
        QVERIFY(!rig.off);
        rig.area->setAttribute(Qt::WA_UnderMouse, true); // as the pointer rests on it
        rig.area->setEnabled(true);
        QVERIFY(rig.off);
    }

    void withoutASwitchTheEventsAreUsed() {
        QWidget area;
        area.resize(50, 50);
        area.show();
        int reads = 0;
        PointerSampler sampler(
            area, [] { return 0; },
            [&reads] {
                ++reads;
                return QPoint();
            },
            nullptr);
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&area, &e);
        sampler.sample();
        QVERIFY(!sampler.sampling());
        QCOMPARE(reads, 0);
    }
};

QTEST_MAIN(PointerSamplerTest)
#include "pointersampler_test.moc"
