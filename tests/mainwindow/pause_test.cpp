// SPDX-License-Identifier: GPL-3.0-or-later
// Pause on the real main window, headless: what a pause holds and what goes
// on after it, the ways in and out (the item, P, a click on the table, a
// minimise), the item's states through a match, the paddle and the pointer
// across a pause, and what ends a paused match.
#include "mainwindow/form1.h"
#include "size/size.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/twips.h"

#include "support/captions.h"
#include "support/main_window.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>

using namespace puckrush;

namespace {

enum class Way { Item, Key, TableClick };

struct Snapshot {
    engine::Vars vars;
    engine::Shapes shapes;
    QString player, computer;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

} // namespace

Q_DECLARE_METATYPE(Way)

class PauseTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    void loginAndStart() {
        main->showPlayer(characters::Character::Wilfo);
        main->play.loginClosed();
        main->List1->setText(QStringLiteral("9"));
        main->startme_Click();
    }

    Snapshot snapshot() const {
        return {main->engine.vars, main->engine.shapes, main->Scorered->text(),
                main->Scoreblue->text()};
    }

    // Moves the clock on by a few periods, then wakes the driver and the
    // table's frames as the game's own wake-ups would; how many ticks ran.
    int letTicksFallDue() {
        testing::advanceClock(3 * toolkit::TickDriver::periodNs + 5'000'000);
        const int ran = main->Timer1.pump();
        main->loop.frames.pump();
        return ran;
    }

    // Where the pointer's place on the table puts the paddle's grip, in the
    // table's pixels.
    QPoint gripPixel() const {
        const engine::Point p = main->engine.shapes.paddle1;
        const double k = main->Picture1->width() / engine::table::width;
        return QPointF((p.left + engine::table::playerGrip) * k,
                       (p.top + engine::table::playerGrip) * k)
            .toPoint();
    }

    void pauseBy(Way way) {
        switch (way) {
        case Way::Item:
            main->Pause->trigger();
            break;
        case Way::Key:
        case Way::TableClick: // a click only resumes
            QTest::keyClick(main.data(), Qt::Key_P);
            break;
        }
    }
    void resumeBy(Way way) {
        switch (way) {
        case Way::Item:
            main->Pause->trigger();
            break;
        case Way::Key:
            QTest::keyClick(main.data(), Qt::Key_P);
            break;
        case Way::TableClick:
            QTest::mouseClick(main->Picture1, Qt::LeftButton, {}, QPoint(40, 60));
            break;
        }
    }

  private slots:
    void initTestCase() {
        toolkit::registerBundledFonts();
    }
    void init() {
        openMainWindow();
    }
    void cleanup() {
        closeMainWindow();
        size::apply(100);
    }

    void holdsEverythingAndGoesOn_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("the menu item") << Way::Item;
        QTest::newRow("P") << Way::Key;
        QTest::newRow("P, then a click on the table") << Way::TableClick;
    }
    // Paused, no tick runs however long it lasts, whatever wakes the driver;
    // pointer moves leave the paddle; the table says so. Resumed, the match
    // goes on from exactly that state.
    void holdsEverythingAndGoesOn() {
        QFETCH(Way, way);
        loginAndStart();
        QTest::mouseMove(main->Picture1, QPoint(100, 300));
        const QColor corner = main->Picture1->grab().toImage().pixelColor(2, 2);
        QTRY_VERIFY(letTicksFallDue() > 0);

        pauseBy(way);
        QVERIFY(main->isPaused());
        QVERIFY(main->Pause->isChecked());
        const Snapshot held = snapshot();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseMove(main->Picture1, QPoint(60 + 40 * i, 200 + 30 * i));
            QCOMPARE(letTicksFallDue(), 0);
            QVERIFY(snapshot() == held);
        }
        // The veil over the table, the card in its middle.
        const QImage paused = main->Picture1->grab().toImage();
        QVERIFY(paused.pixelColor(2, 2).lightness() < corner.lightness() - 20);
        QVERIFY(paused.pixelColor(paused.rect().center()).lightness() > 230);
        // The match, the timer and the rest of the window are as they were.
        QVERIFY(main->Timer1.isEnabled());
        QVERIFY(!main->Stopme->isHidden());
        QVERIFY(main->Picture1->isEnabled());

        resumeBy(way);
        QVERIFY(!main->isPaused());
        QVERIFY(snapshot() == held); // nothing moves until a tick runs
        QTRY_VERIFY(letTicksFallDue() > 0);
        QVERIFY(!(snapshot() == held));
        QCOMPARE(main->Picture1->grab().toImage().pixelColor(2, 2), corner);
    }

    // A goal found in the last tick before the pause is scored once, by the
    // first tick after it.
    void aGoalPendingAtThePauseIsScoredAfterIt() {
        loginAndStart();
        main->engine.vars.goal = true;
        main->engine.vars.puckx = 1500;
        main->engine.vars.pucky = 5500;
        main->pauseMatch();
        QCOMPARE(letTicksFallDue(), 0);
        QCOMPARE(main->Scoreblue->text(), QStringLiteral("0"));
        main->resumeMatch();
        QTRY_VERIFY(letTicksFallDue() > 0);
        QCOMPARE(main->Scoreblue->text(), QStringLiteral("1"));
        QVERIFY(!main->engine.vars.goal);
    }

    // Enabled only while a match is in play; whatever ends the match ends the
    // pause with it, and the tick is then as that ending leaves it.
    void theItemFollowsTheMatch() {
        QVERIFY(main->Pause->isCheckable());
        QCOMPARE(puckrush::testing::caption(main->Pause), QStringLiteral("Pause"));
        QCOMPARE(main->Pause->shortcut(), QKeySequence(Qt::Key_P));
        const QList<QAction*> options = main->Names->associatedObjects().isEmpty()
                                            ? QList<QAction*>{}
                                            : qobject_cast<QMenu*>(
                                                  main->Names->associatedObjects().first())
                                                  ->actions();
        QVERIFY(!options.isEmpty());
        QCOMPARE(options.last(), main->Pause);

        auto check = [&](bool enabled, const char* where) {
            QVERIFY2(main->Pause->isEnabled() == enabled, where);
            QVERIFY2(!main->isPaused(), where);
            QVERIFY2(!main->Timer1.isHeld(), where);
            QVERIFY2(!main->Picture1->showsPaused(), where);
        };
        check(false, "start-up");
        QTest::keyClick(main.data(), Qt::Key_P);
        main->pauseMatch();
        check(false, "P and pauseMatch at start-up");

        loginAndStart();
        check(true, "playing");
        main->pauseMatch();
        QVERIFY(main->Timer1.isHeld());
        main->Stopme_Click();
        check(false, "Stop while paused");
        QVERIFY(!main->Timer1.isEnabled());

        main->startme_Click();
        check(true, "a new match");
        main->pauseMatch();
        main->About_Click();
        check(false, "the about box while paused");
        QVERIFY(!main->Timer1.isEnabled());
        main->aboutBox->ok.click();
        check(false, "after the about box");

        main->startme_Click();
        main->pauseMatch();
        main->resumeMatch();
        main->play.endMatch(engine::Result::Won);
        check(false, "a result");
        QVERIFY(!main->Timer1.isEnabled());
    }

    // Minimised during play the game pauses, and stays paused when it comes
    // back; minimised with no match in play, the idle tick goes on.
    void minimisingPauses() {
        main->showMinimized();
        QTRY_VERIFY(main->isMinimized());
        QVERIFY(!main->isPaused());
        QVERIFY(!main->Timer1.isHeld());
        main->showNormal();
        QTRY_VERIFY(!main->isMinimized());

        loginAndStart();
        main->showMinimized();
        QTRY_VERIFY(main->isPaused());
        const Snapshot held = snapshot();
        main->showNormal();
        toolkit::activate(*main);
        QTRY_VERIFY(!main->isMinimized());
        QVERIFY(main->isPaused());
        QCOMPARE(letTicksFallDue(), 0);
        QVERIFY(snapshot() == held);
        QTest::keyClick(main.data(), Qt::Key_P);
        QVERIFY(!main->isPaused());
    }

    void thePaddleGoesOnFromWhereItStood_data() {
        QTest::addColumn<bool>("resized");
        QTest::newRow("same size") << false;
        QTest::newRow("a new size during the pause") << true;
    }
    // The pointer wanders during the pause; on resume it is put back on the
    // paddle's grip, so the paddle does not jump to where it wandered.
    void thePaddleGoesOnFromWhereItStood() {
        QFETCH(bool, resized);
        loginAndStart();
        QTest::mouseMove(main->Picture1, QPoint(100, 300));
        const engine::Point paddle = main->engine.shapes.paddle1;
        main->pauseMatch();
        QTest::mouseMove(main->Picture1, QPoint(30, 250));
        if (resized) {
            size::apply(150); // the keys' and the menu's way, whatever the screen
            QCOMPARE(toolkit::zoom(), 1.5);
        }
        QTest::mouseClick(main->Picture1, Qt::LeftButton, {}, QPoint(200, 100));
        QVERIFY(!main->isPaused());
        const QPoint at = main->Picture1->mapFromGlobal(QCursor::pos());
        QVERIFY2((at - gripPixel()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("pointer at (%1, %2), grip at (%3, %4)")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(gripPixel().x())
                                .arg(gripPixel().y())));
        QCoreApplication::processEvents();
        // Within a pixel of the table at any size: the pointer's own rounding.
        const double twipsPerPixel = engine::table::width / main->Picture1->width();
        QVERIFY(std::abs(main->engine.shapes.paddle1.left - paddle.left) <= twipsPerPixel);
        QVERIFY(std::abs(main->engine.shapes.paddle1.top - paddle.top) <= twipsPerPixel);
        if (!resized) // on the same pixel grid it is exactly where it was
            QCOMPARE(main->engine.shapes.paddle1, paddle);
    }

    // P is a letter where one is typed: the opponent list's type-ahead
    // before a match (Pause greyed), a colour box of the options panel during
    // play (Pause enabled).
    void pTypedWhereLettersGoIsALetter() {
        main->Combo2->setFocus();
        QCOMPARE(main->Combo2->text(), QStringLiteral("Pobbin"));
        QTest::keyClick(main->Combo2, Qt::Key_P);
        QCOMPARE(main->Combo2->text(), QStringLiteral("Pig"));

        loginAndStart();
        main->Gameset_Click();
        QLineEdit* field = main->Combo4->lineEdit();
        field->setFocus();
        field->clear();
        QTest::keyClick(field, Qt::Key_P);
        QCOMPARE(field->text(), QStringLiteral("p"));
        QVERIFY(!main->isPaused());
    }
};

QTEST_MAIN(PauseTest)
#include "pause_test.moc"
