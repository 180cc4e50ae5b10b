// SPDX-License-Identifier: GPL-3.0-or-later
// The size: the values apply() takes, the fit rule, the "Size" menu and its
// keys, and the five windows at every size, changed while open or opened at it.
// The run has one screen of 2560 x 1600 pixels, so the main window with its
// options panel open fits at 100%, 150% and 200% and not at 250% or 300%.
#include "about/frmabout.h"
#include "app/commandline.h"
#include "engine/table.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "results/resultwindow.h"
#include "size/size.h"
#include "toolkit/controls/controls.h"
#include "toolkit/units/twips.h"

#include "support/captions.h"
#include "support/main_window.h"
#include "support/screens.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace pr = puckrush;
using pr::Form1;
using pr::frmLogin;

namespace {

// The size menu's items, their texts and which of them are enabled and checked.
struct MenuState {
    QStringList texts;
    QList<int> enabled;
    QList<int> checked;
};
MenuState menuState(const QMenu& menu) {
    MenuState state;
    for (const QAction* item : menu.actions()) {
        state.texts << puckrush::testing::caption(item);
        if (!item->data().isValid())
            continue; // the separator and the steps
        if (item->isEnabled())
            state.enabled << item->data().toInt();
        if (item->isChecked())
            state.checked << item->data().toInt();
    }
    return state;
}

// Where every control of a window stands and how large its font is, in
// construction order.
struct Look {
    QSize window;
    QList<QRect> places;
    QList<double> points;
};
Look look(const QWidget& window) {
    Look look{window.size(), {}, {}};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->property("puckrushLeftTwips").isValid() &&
            !qobject_cast<const pr::toolkit::Line*>(w))
            continue;
        look.places << w->geometry();
        look.points << w->font().pointSizeF();
    }
    return look;
}

} // namespace

class SizeTest : public QObject {
    Q_OBJECT
    pr::testing::MainWindowFixture fixture;

    QMenu& sizeMenu() { return *fixture.main->findChild<QMenu*>(QStringLiteral("Size")); }

    // The five windows, opened from the main window as the game opens them.
    QList<QWidget*> openAll() {
        Form1& main = *fixture.main;
        QList<QWidget*> windows{&main};
        pr::match::Result won;
        won.outcome = pr::match::Outcome::Won;
        pr::match::Result lost;
        lost.outcome = pr::match::Outcome::Lost;
        windows << &main.login.show(main.play) << &main.aboutBox.show(main.play) << &main.win.show(main.play, won)
                << &main.lose.show(main.play, lost);
        return windows;
    }

  private slots:
    void init() {
        pr::size::apply(100);
        fixture.openMainWindow();
    }
    void cleanup() {
        fixture.closeMainWindow();
        pr::size::apply(100);
    }

    void applyTakesTheFiveSizesOnly() {
        QSignalSpy changes(pr::size::notifier(), SIGNAL(changed(int)));
        for (const int bad : {0, 99, 101, 125, 350, -100}) {
            QVERIFY(!pr::size::apply(bad));
            QCOMPARE(pr::size::current(), 100);
        }
        QCOMPARE(changes.size(), 0);
        for (const int percent : {150, 300, 100, 250, 200}) {
            QVERIFY(pr::size::apply(percent));
            QCOMPARE(pr::size::current(), percent);
            QCOMPARE(pr::toolkit::zoom(), percent / 100.0);
            QCOMPARE(changes.size(), 1);
            QCOMPARE(changes.takeFirst().at(0).toInt(), percent);
        }
        QVERIFY(pr::size::apply(200)); // no change, no signal
        QCOMPARE(changes.size(), 0);
    }

    void theFitRuleMeasuresTheWindowWithItsFrame_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("needed");
        // 4710 x 9885 outer twips: a client of 4620 x 9585 twips plus the menu
        // bar, with borders of 3 pixels and a title bar of 17.
        QTest::newRow("100%") << 100 << QSize(308 + 6, 639 + 20);
        QTest::newRow("150%") << 150 << QSize(462 + 6, 959 + 20);
        QTest::newRow("200%") << 200 << QSize(616 + 6, 1278 + 20);
        QTest::newRow("250%") << 250 << QSize(770 + 6, 1598 + 20);
        QTest::newRow("300%") << 300 << QSize(924 + 6, 1917 + 20);
    }
    void theFitRuleMeasuresTheWindowWithItsFrame() {
        QFETCH(int, percent);
        QFETCH(QSize, needed);
        QCOMPARE(pr::size::neededPixels(percent, {4710, 9885}, {3, 17, 3, 3}), needed);
        // On this screen the first three fit; the design size always counts as fitting.
        QCOMPARE(pr::size::fits(percent, *fixture.main, {4710, 9885}), percent <= 200);
        QVERIFY(pr::size::fits(100, *fixture.main, {100000, 100000}));
        QVERIFY(!pr::size::fits(150, *fixture.main, {100000, 100000}));
    }

    void theSizeMenuComesLastInOptionsAndGreysWhatDoesNotFit() {
        Form1& main = *fixture.main;
        QMenu* options = qobject_cast<QMenu*>(main.Gameset->parent());
        QVERIFY(options);
        const QList<QAction*> items = options->actions();
        QCOMPARE(items.indexOf(main.Gameset) + 1, items.indexOf(sizeMenu().menuAction()));
        QCOMPARE(puckrush::testing::caption(sizeMenu()), QString("Size"));
        MenuState state = menuState(sizeMenu());
        QCOMPARE(state.texts, (QStringList{"100%", "150%", "200%", "250%", "300%", "", "Larger",
                                            "Smaller"}));
        QCOMPARE(state.enabled, (QList<int>{100, 150, 200}));
        QCOMPARE(state.checked, QList<int>{100});

        sizeMenu().actions()[1]->trigger();
        QCOMPARE(pr::size::current(), 150);
        QCOMPARE(menuState(sizeMenu()).checked, QList<int>{150});
        // A change from elsewhere (the command line, stored settings) shows too.
        pr::size::apply(300);
        QCOMPARE(menuState(sizeMenu()).checked, QList<int>{300});
    }

    void theKeysStepThroughTheSizesThatFit_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Ctrl++ from 100") << 100 << int(Qt::Key_Plus) << 150;
        QTest::newRow("Ctrl+= from 150") << 150 << int(Qt::Key_Equal) << 200;
        QTest::newRow("Ctrl++ at 200: 250 and 300 are greyed") << 200 << int(Qt::Key_Plus) << 200;
        QTest::newRow("Ctrl+- from 300 to the largest that fits")
            << 300 << int(Qt::Key_Minus) << 200;
        QTest::newRow("Ctrl+- from 150") << 150 << int(Qt::Key_Minus) << 100;
        QTest::newRow("Ctrl+- at 100") << 100 << int(Qt::Key_Minus) << 100;
        QTest::newRow("Ctrl+0 from 250") << 250 << int(Qt::Key_0) << 100;
    }
    void theKeysStepThroughTheSizesThatFit() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        pr::size::apply(from);
        QTest::keyClick(fixture.main.data(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(pr::size::current(), to);
    }

    void theKeysWorkInTheDialogThatKeepsTheFocus() {
        Form1& main = *fixture.main;
        frmLogin& login = main.login.show(main.play);
        pr::toolkit::activate(login);
        login.txtUserName.setFocus();
        QTest::keyClick(&login.txtUserName, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(pr::size::current(), 150);
        QCOMPARE(login.txtUserName.text(), QString()); // the key typed nothing
        QTest::keyClick(&login.txtUserName, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(pr::size::current(), 100);
    }

    // Each window changed while open looks exactly as one opened at that size,
    // and every place, size and font is the design's times the size.
    void everyWindowKeepsItsProportionsAtEverySize() {
        QList<Look> design;
        for (QWidget* window : openAll()) {
            design << look(*window);
            QVERIFY(design.last().places.size() >= 5);
        }
        for (const int percent : pr::app::sizePercents) {
            const double zoom = percent / 100.0;
            pr::size::apply(percent);
            QList<Look> changed;
            for (QWidget* window : openAll())
                changed << look(*window);
            fixture.closeMainWindow();
            fixture.openMainWindow();
            const QList<QWidget*> opened = openAll();
            for (qsizetype w = 0; w < opened.size(); ++w) {
                const QString where =
                    QStringLiteral("%1 at %2%")
                        .arg(opened[w]->objectName().isEmpty() ? opened[w]->windowTitle()
                                                               : opened[w]->objectName())
                        .arg(percent);
                const Look fresh = look(*opened[w]);
                QVERIFY2(changed[w].window == fresh.window, qPrintable(where));
                QVERIFY2(changed[w].places == fresh.places, qPrintable(where));
                QVERIFY2(changed[w].points == fresh.points, qPrintable(where));
                QVERIFY2(qAbs(fresh.window.width() - design[w].window.width() * zoom) <= zoom &&
                             qAbs(fresh.window.height() - design[w].window.height() * zoom) <= zoom,
                         qPrintable(where));
                QCOMPARE(fresh.places.size(), design[w].places.size());
                for (qsizetype i = 0; i < fresh.places.size(); ++i) {
                    const QRect was = design[w].places[i];
                    const QRect now = fresh.places[i];
                    QVERIFY2(qAbs(now.x() - was.x() * zoom) <= zoom &&
                                 qAbs(now.y() - was.y() * zoom) <= zoom &&
                                 qAbs(now.width() - was.width() * zoom) <= zoom &&
                                 qAbs(now.height() - was.height() * zoom) <= zoom,
                             qPrintable(where + QStringLiteral(", control %1").arg(i)));
                    QCOMPARE(fresh.points[i], design[w].points[i] * zoom);
                }
            }
            fixture.closeMainWindow();
            pr::size::apply(100);
            fixture.openMainWindow();
        }
    }

    // The same pointer spots on the table, at any size, play the same rally:
    // the spots are given in pixels at the scale the table is drawn at, by
    // which the pointer is told in twips.
    void aRallyPlaysTheSameAtEverySize() {
        const auto rally = [this] {
            Form1& main = *fixture.main;
            main.Free->setValue(1);
            main.startme_Click();
            QList<float> road;
            for (int tick = 0; tick < 240; ++tick) {
                const QPointF spot(1500 + 30 * ((tick * 7) % 40) - 600,
                                   4200 + 30 * ((tick * 11) % 30));
                const QPointF at = spot * main.Picture1->width() / pr::engine::table::width;
                QMouseEvent move(QEvent::MouseMove, at, main.Picture1->mapToGlobal(at),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(main.Picture1, &move);
                main.Timer1_Timer();
                const auto& v = main.engine.vars;
                road << v.puckx << v.pucky << v.p1x << v.p1y << v.p2x << v.p2y;
            }
            return road;
        };
        const QList<float> design = rally();
        QCOMPARE(design.size(), 240 * 6);
        // The paddle went where it was sent, and the puck moved.
        QCOMPARE(fixture.main->engine.shapes.paddle1.left,
                 1500.0F + 30 * ((239 * 7) % 40) - 600 - 120);
        QVERIFY(design[0] != design[design.size() - 6] || design[1] != design[design.size() - 5]);
        for (const int percent : pr::app::sizePercents) {
            fixture.closeMainWindow();
            pr::size::apply(percent);
            fixture.openMainWindow();
            QVERIFY2(rally() == design, qPrintable(QString::number(percent)));
        }
    }
};

int main(int argc, char* argv[]) {
    // Settings and data stay in a scratch folder; the one screen is set large.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    if (!pr::testing::useScreens(home, {{"large", QRect(0, 0, 2560, 1600)}}))
        return 1;
    QApplication app(argc, argv);
    SizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "size_test.moc"
