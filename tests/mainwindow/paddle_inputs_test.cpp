// SPDX-License-Identifier: GPL-3.0-or-later
// The paddle without a mouse on the real main window, headless: the arrow
// keys and W A S D with their short acceleration, kept on the table and in
// the player's half, only in play and never moving the pointer; where the
// keys keep their own meaning; a finger and a pen on the table, read at the
// loop's sample like the pointer.
#include "engine/table.h"
#include "input/drive.h"
#include "mainwindow/form1.h"
#include "toolkit/units/fonts.h"

#include "support/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include <cmath>

using namespace puckrush;

namespace {

struct Grip {
    double x = 0;
    double y = 0;
};

} // namespace

class PaddleInputsTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    void logIn() {
        main->showPlayer(characters::Character::Wilfo);
        main->play.loginClosed();
        main->List1->setText(QStringLiteral("9"));
    }
    // Started; the puck held still so nothing but the player moves the
    // paddle, which stands in the middle of the player's half.
    void startStill() {
        if (main->play.phase() == match::Phase::StartUp)
            logIn();
        main->startme_Click();
        main->engine.halt();
        main->Picture1_MouseMove(1800, 4400);
    }

    Grip grip() const {
        const engine::Point p = main->engine.shapes.paddle1;
        return {p.left + engine::table::playerGrip, p.top + engine::table::playerGrip};
    }

    // One tick falls due and runs, unless the loop rests; how many ran.
    int tick() {
        testing::advanceClock(toolkit::TickDriver::periodNs);
        return main->Timer1.pump();
    }

    // A key as the player presses it: to the control with the keyboard.
    static QWidget& keyboard() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? *focus : *QApplication::activeWindow();
    }

    // Whether the grip stands where the pointer at `at` (table pixels) puts it.
    bool gripUnder(QPointF at) const {
        const double k = engine::table::width / main->Picture1->width();
        const Grip g = grip();
        return std::abs(g.x - at.x() * k) < 1 && std::abs(g.y - at.y() * k) < 1;
    }

  private slots:
    void initTestCase() { toolkit::registerBundledFonts(); }
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void keysSteerWithAShortAcceleration_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("Right") << Qt::Key_Right << 1 << 0;
        QTest::newRow("D") << Qt::Key_D << 1 << 0;
        QTest::newRow("Left") << Qt::Key_Left << -1 << 0;
        QTest::newRow("A") << Qt::Key_A << -1 << 0;
        QTest::newRow("Up") << Qt::Key_Up << 0 << -1;
        QTest::newRow("W") << Qt::Key_W << 0 << -1;
        QTest::newRow("Down") << Qt::Key_Down << 0 << 1;
        QTest::newRow("S") << Qt::Key_S << 0 << 1;
    }
    // A held key moves the paddle once a tick, at the loop's sample: slow at
    // first, faster each tick up to the top speed within an eighth of a
    // second; let go, it stops. The pointer stays where it was.
    void keysSteerWithAShortAcceleration() {
        QFETCH(Qt::Key, key);
        QFETCH(int, dx);
        QFETCH(int, dy);
        startStill();
        const QPoint pointer(7, 9);
        QCursor::setPos(pointer);
        const QPoint pointerBefore = QCursor::pos();

        QWidget& target = keyboard();
        QTest::keyPress(&target, key);
        Grip before = grip();
        // The press alone moves nothing: the tick does.
        QCOMPARE(before.x, 1800.0);
        QCOMPARE(before.y, 4400.0);
        QVector<double> steps;
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(tick(), 1);
            const Grip now = grip();
            QCOMPARE(std::abs(now.x - before.x) * (dx == 0) +
                         std::abs(now.y - before.y) * (dy == 0),
                     0.0);
            steps.push_back((now.x - before.x) * dx + (now.y - before.y) * dy);
            before = now;
        }
        const QVector<double> expected{30, 40, 50, 60, 70, 80, 90, 100, 110, 110};
        QCOMPARE(steps, expected);
        QCOMPARE(input::startSpeed, expected.front());
        QCOMPARE(input::topSpeed, expected.back());

        QTest::keyRelease(&target, key);
        tick();
        tick();
        QCOMPARE(grip().x, before.x);
        QCOMPARE(grip().y, before.y);
        QCOMPARE(QCursor::pos(), pointerBefore);
    }

    // A key pressed and let go between two ticks still moves the paddle by
    // one first step, once.
    void aTapMovesOneStep() {
        startStill();
        QTest::keyClick(&keyboard(), Qt::Key_D);
        QCOMPARE(grip().x, 1800.0);
        tick();
        QCOMPARE(grip().x, 1800 + input::startSpeed);
        tick();
        QCOMPARE(grip().x, 1800 + input::startSpeed);
    }

    void theTableBoundsThePaddle_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("paddleFree");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // The paddle's Left and Top once the key has held it against the edge.
        QTest::newRow("left edge") << Qt::Key_Left << false << 0.0 << 4280.0;
        QTest::newRow("right edge") << Qt::Key_Right << false << 3240.0 << 4280.0;
        QTest::newRow("bottom edge") << Qt::Key_Down << false << 1680.0 << 5520.0;
        QTest::newRow("centre line") << Qt::Key_Up << false << 1680.0 << 2880.0;
        QTest::newRow("top edge, Paddle Free") << Qt::Key_Up << true << 1680.0 << 0.0;
    }
    // However long a key is held, the whole paddle stays on the table, and
    // below the centre line unless Paddle Free is on; held against an edge,
    // the loop rests.
    void theTableBoundsThePaddle() {
        QFETCH(Qt::Key, key);
        QFETCH(bool, paddleFree);
        QFETCH(double, left);
        QFETCH(double, top);
        startStill();
        main->Free->setValue(paddleFree ? 1 : 0);
        QTest::keyPress(&keyboard(), key);
        for (int i = 0; i < 80; ++i)
            tick();
        QCOMPARE(main->engine.shapes.paddle1.left, float(left));
        QCOMPARE(main->engine.shapes.paddle1.top, float(top));
        QTRY_VERIFY(main->loop.resting());
        QTest::keyRelease(&keyboard(), key);
    }

    // Before Start, paused and after Stop the keys move nothing and keep
    // their own meaning (an arrow on a button moves the focus); a key held
    // when the match stops does not come back held in the next.
    void keysSteerOnlyInPlay() {
        logIn();
        main->startme->setFocus();
        const engine::Point home = main->engine.shapes.paddle1;
        QTest::keyPress(main->startme, Qt::Key_Right);
        QVERIFY(!main->startme->hasFocus());
        QTest::keyRelease(&keyboard(), Qt::Key_Right);
        QCOMPARE(main->engine.shapes.paddle1, home);

        startStill();
        QTest::keyClick(main.data(), Qt::Key_P);
        QVERIFY(main->isPaused());
        const engine::Point held = main->engine.shapes.paddle1;
        QTest::keyPress(&keyboard(), Qt::Key_Left);
        tick();
        QTest::keyClick(main.data(), Qt::Key_P);
        QVERIFY(!main->isPaused());
        tick();
        QCOMPARE(main->engine.shapes.paddle1, held);
        QTest::keyRelease(&keyboard(), Qt::Key_Left);

        QTest::keyPress(&keyboard(), Qt::Key_Down);
        QCOMPARE(tick(), 1);
        QVERIFY(main->engine.shapes.paddle1.top > held.top);
        main->Stopme_Click();
        const engine::Point stopped = main->engine.shapes.paddle1;
        QTest::keyPress(&keyboard(), Qt::Key_Up);
        tick();
        QCOMPARE(main->engine.shapes.paddle1, stopped);
        QTest::keyRelease(&keyboard(), Qt::Key_Up);
        QTest::keyRelease(&keyboard(), Qt::Key_Down); // let go after the match
        main->startme_Click();
        main->engine.halt();
        tick();
        tick();
        QCOMPARE(main->engine.shapes.paddle1, stopped);
    }

    // In play, the skill bar keeps its arrow keys; a key held while the
    // keyboard goes to another control lets go of the paddle.
    void otherControlsKeepTheirKeys() {
        startStill();
        main->Sound->setValue(1); // the options panel, with the skill bar
        main->cpu->setFocus();
        const int skill = main->cpu->value();
        QTest::keyClick(main->cpu, Qt::Key_Right);
        QVERIFY(main->cpu->value() > skill);
        tick();
        QCOMPARE(grip().x, 1800.0);

        main->Stopme->setFocus();
        QTest::keyPress(main->Stopme, Qt::Key_Right);
        QVERIFY(main->Stopme->hasFocus());
        QCOMPARE(tick(), 1);
        QVERIFY(grip().x > 1800);
        main->cpu->setFocus(); // the release will never reach Stop
        const Grip there = grip();
        tick();
        tick();
        QCOMPARE(grip().x, there.x);

        // Shift pressed meanwhile: the release still lets go.
        main->Stopme->setFocus();
        QTest::keyPress(main->Stopme, Qt::Key_Left);
        QTest::keyRelease(main->Stopme, Qt::Key_Left, Qt::ShiftModifier);
        tick();
        const Grip after = grip();
        tick();
        QCOMPARE(grip().x, after.x);
    }

    // A finger on the table puts the paddle's grip under it at the loop's
    // next sample, as the pointer would; a tap ends a pause as a click does;
    // before Start a finger moves nothing.
    void aFingerSteersAtTheSample() {
        QPointingDevice* finger = QTest::createTouchDevice();
        const engine::Point home = main->engine.shapes.paddle1;
        QTest::touchEvent(main->Picture1, finger).press(0, QPoint(100, 300));
        QTest::touchEvent(main->Picture1, finger).release(0, QPoint(100, 300));
        main->loop.frames.pump();
        QCOMPARE(main->engine.shapes.paddle1, home);

        startStill();
        QTest::touchEvent(main->Picture1, finger).press(0, QPoint(60, 320));
        QCOMPARE(grip().x, 1800.0); // not at the event: at the sample
        QCOMPARE(tick(), 1);
        QVERIFY(gripUnder(QPoint(60, 320)));
        QTest::touchEvent(main->Picture1, finger).move(0, QPoint(180, 280));
        testing::advanceClock(main->loop.frames.periodNs());
        QVERIFY(main->loop.frames.pump()); // a frame samples as a tick does
        QVERIFY(gripUnder(QPoint(180, 280)));

        QTest::keyClick(main.data(), Qt::Key_P);
        QVERIFY(main->isPaused());
        QTest::touchEvent(main->Picture1, finger).release(0, QPoint(180, 280));
        QVERIFY(!main->isPaused());
    }

    // A pen moving over the table steers as the pointer does.
    void aPenSteers() {
        startStill();
        const QPointingDevice pen(QStringLiteral("pen"), 4711, QInputDevice::DeviceType::Stylus,
                                  QPointingDevice::PointerType::Pen,
                                  QInputDevice::Capability::Position, 1, 2);
        const QPointF at(150, 330);
        QTabletEvent move(QEvent::TabletMove, &pen, at, main->Picture1->mapToGlobal(at), 0, 0, 0, 0,
                          0, 0, Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        QApplication::sendEvent(main->Picture1, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(grip().x, 1800.0);
        tick();
        QVERIFY(gripUnder(at));
    }
};

QTEST_MAIN(PaddleInputsTest)
#include "paddle_inputs_test.moc"
