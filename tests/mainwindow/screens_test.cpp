// SPDX-License-Identifier: GPL-3.0-or-later
// The game's windows on two monitors side by side (the offscreen platform with
// two screens and window frames): every secondary window opens against the
// main window, wholly on its screen, above it; the Records window beside it,
// without the activation, where it was left last.
#include "support/main_window.h"
#include "support/screens.h"

#include "about/frmabout.h"
#include "login/frmlogin.h"
#include "records/recordswindow.h"
#include "results/resultwindow.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace puckrush;

namespace {

QRect second() {
    return QGuiApplication::screens().at(1)->availableGeometry();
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
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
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
        QTest::newRow("top left") << QPoint(1930, 10) << false;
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
        records->move(900, 250);
        records->resize(600, 400); // smaller than designed, so its content scrolls
        records->close();          // by its title bar
        QTRY_VERIFY(!form->recordsWindow.isLoaded());
        form->Records_Click();
        QCOMPARE(form->recordsWindow->pos(), QPoint(900, 250));
        QCOMPARE(form->recordsWindow->size(), QSize(600, 400));
    }
};

int main(int argc, char* argv[]) {
    // The first monitor 1920×1080, the second 1280×720 on its right.
    QTemporaryDir dir;
    if (!testing::useScreens(
            dir, {{"first", QRect(0, 0, 1920, 1080)}, {"second", QRect(1920, 0, 1280, 720)}}))
        return 1;
    QApplication app(argc, argv);
    ScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screens_test.moc"
