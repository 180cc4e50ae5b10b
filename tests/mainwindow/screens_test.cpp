// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows on two monitors side by side and a netbook's below the
// first (the offscreen platform with three screens and window frames): every
// secondary window opens against the main window, wholly on its screen, above
// it; the Records window beside it, without the activation, each time and as
// the main window moves, or where the player left it while that is clear of
// the table; a match pauses while Records lies over the table. On the
// netbook's screen the options panel opens beside the window's column.
#include "support/main_window.h"
#include "support/screens.h"

#include "about/frmabout.h"
#include "login/frmlogin.h"
#include "records/recordswindow.h"
#include "results/resultwindow.h"
#include "toolkit/windows/placement.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace puckrush;

namespace {

QRect named(const char* name) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen->availableGeometry();
    return {};
}

QRect second() {
    return named("second");
}

QRect netbook() {
    return named("netbook");
}

// Waits for the window manager's frame around a window just shown, after
// which the player's moves are told from the game's.
void settle(const QWidget& window) {
    QTRY_VERIFY(window.frameGeometry() != window.geometry());
    QTest::qWait(120); // past the frame's watch (every 50 ms)
}

QString where(const QWidget& window) {
    const QRect r = window.frameGeometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(window.windowTitle())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT
    testing::MainWindowFixture fixture;
    Form1* form = nullptr;

    // Opens each secondary window in turn; `check` looks at it while open.
    template <class Check> void eachWindow(Check check) {
        form->Names_Click();
        check(*form->login.get());
        form->login.unload();
        form->About_Click();
        check(*form->aboutBox.get());
        form->aboutBox.unload();
        form->play.endMatch(engine::Result::Won);
        check(*form->win.get());
        form->win.unload();
        form->play.endMatch(engine::Result::Lost);
        check(*form->lose.get());
        form->lose.unload();
        form->Records_Click();
        check(*form->recordsWindow.get());
        form->recordsWindow.unload();
    }

  private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 3); }
    QRect table() const {
        return {form->Picture1->mapToGlobal(QPoint(0, 0)), form->Picture1->size()};
    }
    void init() {
        fixture.openMainWindow();
        form = fixture.main;
    }
    void cleanup() { fixture.closeMainWindow(); }

    void designPlacesWhileTheMainWindowStaysAtItsOwn() {
        QCOMPARE(form->pos(), form->designPlace());
        eachWindow([this](toolkit::Form& window) {
            QCOMPARE(window.pos(), window.designPlace());
            QCOMPARE(window.windowHandle()->transientParent(), form->windowHandle());
        });
    }

    void wholeOnTheSecondMonitorWithTheMainWindow_data() {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("panel");
        QTest::newRow("left edge") << QPoint(1920, 60) << false;
        QTest::newRow("top left") << QPoint(1930, 10) << false;
        QTest::newRow("right edge") << QPoint(3200 - 317, 60) << false;
        QTest::newRow("middle") << QPoint(2400, 40) << false;
        QTest::newRow("right edge, panel open") << QPoint(2870, 60) << true;
        QTest::newRow("low, panel open") << QPoint(2200, 300) << true;
    }
    void wholeOnTheSecondMonitorWithTheMainWindow() {
        QFETCH(QPoint, place);
        QFETCH(bool, panel);
        form->move(place);
        if (panel)
            form->Gameset_Click(); // the window grows downwards
        QVERIFY2(second().contains(form->frameGeometry()), qPrintable(where(*form)));
        const QRect table(form->Picture1->mapToGlobal(QPoint(0, 0)), form->Picture1->size());
        eachWindow([this, table](toolkit::Form& window) {
            QVERIFY2(second().contains(window.frameGeometry()), qPrintable(where(window)));
            QCOMPARE(window.windowHandle()->transientParent(), form->windowHandle());
            if (&window == form->recordsWindow.get()) {
                // As little of the table covered as at either end of this monitor.
                const QRect frame = window.frameGeometry();
                const auto covered = [&table](QRect r) {
                    const QRect both = r.intersected(table);
                    return both.isEmpty() ? 0 : both.width() * both.height();
                };
                const QRect atLeft(second().topLeft(), frame.size());
                const QRect atRight(second().topRight() - QPoint(frame.width() - 1, 0),
                                    frame.size());
                QVERIFY2(covered(frame) <= std::min(covered(atLeft), covered(atRight)),
                         qPrintable(where(window)));
            }
        });
    }

    void recordsBesideWithoutTheActivationWhereLastLeft() {
        form->move(200, 100);
        form->Records_Click();
        RecordsWindow* records = form->recordsWindow.get();
        QVERIFY(records);
        QVERIFY(records->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(records->pos(), form->pos() + records->designPlace() - form->designPlace());
        QVERIFY(records->frameGeometry().left() > form->frameGeometry().right());
        QCOMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        settle(*records);
        records->move(900, 250);
        records->resize(600, 400); // smaller than designed, so its content scrolls
        QVERIFY(records->placedByPlayer());
        records->close(); // by its title bar
        QTRY_VERIFY(!form->recordsWindow.isLoaded());
        form->Records_Click();
        QCOMPARE(form->recordsWindow->pos(), QPoint(900, 250));
        QCOMPARE(form->recordsWindow->size(), QSize(600, 400));
    }

    // Not moved by the player, Records follows the main window and opens
    // beside it wherever it was last.
    void recordsFollowTheMainWindow() {
        form->move(200, 100);
        form->Records_Click();
        RecordsWindow* records = form->recordsWindow.get();
        settle(*records);
        form->move(1200, 300); // no room on the right: on the left
        QVERIFY2(records->frameGeometry().right() < form->frameGeometry().left(),
                 qPrintable(where(*records)));
        QVERIFY(!records->placedByPlayer());
        records->close();
        QTRY_VERIFY(!form->recordsWindow.isLoaded());
        form->move(2100, 40); // the second monitor, room on the right for less than all
        form->Records_Click();
        records = form->recordsWindow.get();
        const QRect frame = records->frameGeometry();
        QVERIFY2(second().contains(frame) && frame.left() > form->frameGeometry().right(),
                 qPrintable(where(*records)));
        // Cut to the room beside, it scrolls.
        QVERIFY(records->width() < records->maximumWidth());
    }

    // A place the player gave Records is kept while it is clear of the table on
    // the main window's screen; a main window moved under it takes it back.
    void thePlayersPlaceWhileClear() {
        form->move(200, 100);
        form->Records_Click();
        RecordsWindow* records = form->recordsWindow.get();
        settle(*records);
        records->move(1000, 200);
        QVERIFY(records->placedByPlayer());
        form->move(260, 100);
        QCOMPARE(records->pos(), QPoint(1000, 200));
        form->move(1000, 400); // the table under the player's place
        QVERIFY(!records->placedByPlayer());
        QVERIFY2(!records->frameGeometry().intersects(table()), qPrintable(where(*records)));
        records->move(300, 100); // the player drops it over the table
        records->close();
        QTRY_VERIFY(!form->recordsWindow.isLoaded());
        form->Records_Click();
        QVERIFY2(!form->recordsWindow->frameGeometry().intersects(table()),
                 qPrintable(where(*form->recordsWindow.get())));
    }

    // Where no side has room, Records covers some of the table and the match
    // pauses, and does not go on until Records stands clear of it.
    void aMatchPausesUnderRecords() {
        form->move(netbook().topLeft() + QPoint(344, 0)); // the netbook's: no side has room
        form->showPlayer(characters::Character::Wilfo);
        form->play.loginClosed();
        form->List1->setText(QStringLiteral("9"));
        form->startme_Click();
        QVERIFY(form->play.shown().pausable);
        form->Records_Click();
        RecordsWindow* records = form->recordsWindow.get();
        QVERIFY(records->frameGeometry().intersects(table()));
        QVERIFY(form->isPaused());
        // The card says what plays on: not P nor a click, which are refused.
        const QString covered = QStringLiteral("Move the Records window off the table");
        QVERIFY2(form->Picture1->accessibleDescription().contains(covered),
                 qPrintable(form->Picture1->accessibleDescription()));
        QVERIFY(form->Picture1->pauseCard().hint.startsWith(covered));
        settle(*records);
        form->resumeMatch();
        QVERIFY(form->isPaused());
        form->move(200, 100); // the first monitor: Records follows, the table is clear
        QVERIFY(!records->frameGeometry().intersects(table()));
        QTRY_VERIFY(form->Picture1->accessibleDescription().contains(QStringLiteral("Press P")));
        form->resumeMatch();
        QVERIFY(!form->isPaused());
        records->move(form->pos()); // the player drags it over the table
        QTRY_VERIFY(form->isPaused());
        QTRY_VERIFY(form->Picture1->accessibleDescription().contains(covered));
        // Closed, it covers nothing: P plays on again, and the card says so.
        records->close();
        QTRY_VERIFY(form->Picture1->accessibleDescription().contains(QStringLiteral("Press P")));
        form->resumeMatch();
        QVERIFY(!form->isPaused());
    }

    // Where the window system tells heads that Qt takes for one screen
    // (Xinerama alone), each window is kept within the main window's head.
    void withinTheHeadOfTheMainWindow() {
        const QRect left(0, 0, 960, 1080);
        const QRect right(960, 0, 960, 700); // a shorter monitor
        toolkit::placement::setHeads([=] { return std::vector<QRect>{left, right}; });
        form->move(960, 300);
        form->Gameset_Click(); // the panel open: the window grows down
        QVERIFY2(right.contains(form->frameGeometry()), qPrintable(where(*form)));
        form->About_Click(); // designed 77 px left of the main window
        QVERIFY2(right.contains(form->aboutBox->frameGeometry()),
                 qPrintable(where(*form->aboutBox.get())));
        form->aboutBox.unload();
        toolkit::placement::setHeads({});
    }

    // On a screen too short for the panel below the score box, it opens
    // beside the column, every control in sight, the window whole on the screen.
    void thePanelBesideOnAShortScreen() {
        form->move(netbook().topLeft() + QPoint(300, 20));
        form->Gameset_Click();
        QVERIFY(form->Gameset->isChecked());
        QVERIFY2(netbook().contains(form->frameGeometry()), qPrintable(where(*form)));
        const QRect client(form->client()->mapToGlobal(QPoint(0, 0)), form->client()->size());
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form->BG, form->Cpaddle, form->CPuck, form->Combo1, form->Combo3, form->Combo4,
                 form->cheats, form->Free, form->Paddle}) {
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(client.contains(place) && control->isVisible(),
                     qPrintable(control->objectName()));
            QVERIFY(!place.intersects(table()));
        }
        form->Gameset_Click();
        QVERIFY(!form->Gameset->isChecked());
        QCOMPARE(form->outerWidthTwips(), 4710.0);
        QCOMPARE(form->outerHeightTwips(), 8295.0);
        // Back on a tall screen it opens below again.
        form->move(200, 100);
        form->Sound2_Click();
        QCOMPARE(form->outerWidthTwips(), 4710.0);
        QCOMPARE(form->outerHeightTwips(), 9885.0);
    }
};

int main(int argc, char* argv[]) {
    // The first monitor 1920×1080, the second 1280×720 on its right, a
    // netbook's 1024×600 below the first.
    QTemporaryDir dir;
    if (!testing::useScreens(dir, {{"first", QRect(0, 0, 1920, 1080)},
                                   {"second", QRect(1920, 0, 1280, 720)},
                                   {"netbook", QRect(0, 1080, 1024, 600)}}))
        return 1;
    QApplication app(argc, argv);
    ScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screens_test.moc"
