// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: Activate/Deactivate among the game's windows, focus keepers, load
// and unload, and the outer size in twips.
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"
#include "toolkit/windows/modalloops.h"

#include "support/manual_timers.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

namespace tk = puckrush::toolkit;

namespace {

using Log = std::vector<std::string>;

// The clock the windows' retries run on here.
puckrush::testing::ManualRetryTimers& retries() {
    static puckrush::testing::ManualRetryTimers timers;
    return timers;
}

// A window that writes its events into a shared log as "name+" (Activate),
// "name-" (Deactivate), "name load" and "name unload".
class Probe : public tk::Form {
  public:
    Probe(std::string name, Log& log) : name_(std::move(name)), log_(log) {
        caption = new tk::Label("design", client());
        setRetryTimers(retries());
    }
    tk::Label* caption;

  protected:
    void onLoad() override { log_.push_back(name_ + " load"); }
    void onActivate() override { log_.push_back(name_ + "+"); }
    void onDeactivate() override { log_.push_back(name_ + "-"); }
    void onUnload() override { log_.push_back(name_ + " unload"); }

  private:
    std::string name_;
    Log& log_;
};

struct ProbeArgs {
    std::string name;
    Log* log;
};

class SlotProbe : public Probe {
  public:
    explicit SlotProbe(ProbeArgs args) : Probe(args.name, *args.log) {}
};

void open(tk::Form& form) {
    form.show();
    tk::activate(form);
}

// Lets the platform's queued activations run.
void settleEvents() {
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Lets the windows' retries run for a while, so a ping-pong of activations
// would show.
void settle() {
    retries().run(200);
}

// The main window and, opened over it, a window that keeps the focus.
struct KeeperOverMain {
    Log log;
    Probe main{"main", log};
    Probe keeper{"keeper", log};
    KeeperOverMain() {
        keeper.setKeepsFocus(true);
        open(main);
        open(keeper);
    }
};

int count(const Log& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT
  private slots:
    void activationMovesBetweenTheGamesWindows() {
        Log log;
        Probe main("main", log), dialog("dialog", log);
        open(main);
        open(dialog);
        tk::activate(main);
        QCOMPARE(log, (Log{"main+", "main-", "dialog+", "dialog-", "main+"}));
        QCOMPARE(tk::Form::activeForm(), &main);
    }

    void anotherApplicationCountsForNeither() {
        Log log;
        Probe main("main", log);
        QWidget elsewhere; // stands for a window of some other program
        open(main);
        elsewhere.show();
        tk::activate(elsewhere);
        QCOMPARE(QApplication::activeWindow(), &elsewhere);
        tk::activate(main);
        QCOMPARE(log, (Log{"main+"}));
    }

    // A modal dialog of one window gives the activation back to that
    // window when it closes, wherever the window system had put it.
    void aModalDialogGivesTheActivationBackToItsWindow() {
        Log log;
        Probe main("main", log), records("records", log);
        open(main);
        open(records);
        QDialog ask(&records);
        QTimer::singleShot(0, &ask, [&] {
            tk::activate(main); // the window manager's choice meanwhile
            ask.reject();
        });
        tk::execModal(ask);
        settleEvents();
        QCOMPARE(tk::Form::activeForm(), &records);
        QCOMPARE(count(log, "records+"), 2);
    }

    // Escape presses a window's escape button, or closes it as its title
    // bar does; a hidden escape button is not pressed.
    void escapePressesTheEscapeButtonOrCloses() {
        Log log;
        Probe about("about", log);
        auto* ok = new tk::CommandButton("OK", about.client());
        int pressed = 0;
        connect(ok, &tk::CommandButton::click, [&pressed] { ++pressed; });
        about.setEscapeButton(ok);
        open(about);
        QTest::keyClick(&about, Qt::Key_Escape);
        QCOMPARE(pressed, 1);
        ok->hide();
        QTest::keyClick(&about, Qt::Key_Escape);
        QCOMPARE(pressed, 1);

        QPointer<Probe> login = new Probe("login", log);
        login->setEscapeCloses();
        open(*login);
        log.clear();
        QTest::keyClick(login.data(), Qt::Key_Escape);
        QCOMPARE(log, (Log{"login unload"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!login);
    }

    void unloadingRaisesNoDeactivate() {
        Log log;
        Probe main("main", log);
        QPointer<Probe> dialog = new Probe("dialog", log);
        open(main);
        open(*dialog);
        log.clear();
        dialog->unload();
        dialog->unload(); // a second unload does nothing
        tk::activate(main);
        QCOMPARE(log, (Log{"dialog unload", "main+"}));
    }

    void closingByTheTitleBarUnloadsOnce() {
        Log log;
        QPointer<Probe> dialog = new Probe("dialog", log);
        open(*dialog);
        dialog->close();
        QVERIFY(dialog->isUnloading());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QCOMPARE(count(log, "dialog unload"), 1);
        QCOMPARE(count(log, "dialog-"), 0);
    }

    void aFocusKeeperTakesTheActivationBack() {
        KeeperOverMain windows;
        auto& [log, main, keeper] = windows;
        log.clear();
        tk::activate(main);
        settle();
        QCOMPARE(QApplication::activeWindow(), &keeper);
        QCOMPARE(log, (Log{"keeper-", "main+", "main-", "keeper+"}));
    }

    // A drop-down list or menu of the main window is open when the window
    // manager hands the activation back to the keeper: the widgets ignore it
    // while the popup is open, and the main window is still the active one
    // when it closes. The keeper's reclaim holds until it is really active.
    void aReclaimOutlastsAPopup() {
        KeeperOverMain windows;
        auto& [log, main, keeper] = windows;
        QMenu popup(&main);
        popup.addAction(QStringLiteral("Exit"));
        popup.popup(main.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QApplication::setActiveWindow(&main);     // the click that opened it
        keeper.windowHandle()->requestActivate(); // the window manager's answer
        settle();
        QVERIFY(popup.isVisible()); // the player's choice is not snatched away
        popup.close();
        settle();
        QCOMPARE(QApplication::activeWindow(), &keeper);
        QCOMPARE(tk::Form::activeForm(), &keeper);
        QCOMPARE(count(log, "keeper+"), 2);
    }

    // The window system's focus comes back to the main window a moment after
    // its popup closed, with no activation the widgets would see: the keeper
    // still takes it back.
    void aReclaimWaitsOutAMomentWithoutFocus() {
        KeeperOverMain windows;
        auto& [log, main, keeper] = windows;
        QMenu popup(&main);
        popup.addAction(QStringLiteral("Exit"));
        popup.popup(main.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QApplication::setActiveWindow(&main);
        popup.close();
        QCoreApplication::processEvents();
        main.windowHandle()->requestActivate();
        settle();
        QCOMPARE(QApplication::activeWindow(), &keeper);
        QCOMPARE(tk::Form::activeForm(), &keeper);
    }

    // A window system that never grants the keeper the activation (a Wayland
    // compositor grants none without a token): the reclaim asks twenty times,
    // a second of tries, then gives up rather than asking every 50 ms for ever.
    void aReclaimNeverGrantedGivesUp() {
        KeeperOverMain windows;
        auto& [log, main, keeper] = windows;
        static int requests = 0;
        requests = 0;
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                if (text.contains(QLatin1String("requestActivate")))
                    ++requests;
            });
        keeper.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus);
        tk::activate(main);
        retries().run(1000);
        const int asked = requests;
        retries().run(3000); // sixty more tries' worth, past every window's retries
        qInstallMessageHandler(before);
        QCOMPARE(asked, 20);
        QCOMPARE(requests, asked);
        QVERIFY(!retries().anyActive()); // nothing left to wake the game
        QCOMPARE(QApplication::activeWindow(), &main);
    }

    // A window manager's or Qt's own title bar offers to maximise any window:
    // one designed without the button stays as it is, one designed with it
    // may be maximised.
    void onlyAWindowDesignedWithTheButtonIsMaximised() {
        Log log;
        for (const bool button : {false, true}) {
            Probe window("window", log);
            window.setWindowStyle({.maximizeButton = button});
            open(window);
            window.setWindowState(Qt::WindowMaximized);
            QTRY_COMPARE(window.isMaximized(), button);
            settle();
            QCOMPARE(window.isMaximized(), button);
        }
    }

    void twoKeepersDoNotFightTheLatestWins() {
        Log log;
        Probe main("main", log);
        Probe older("older", log);
        QPointer<Probe> newer = new Probe("newer", log);
        older.setKeepsFocus(true);
        newer->setKeepsFocus(true);
        open(main);
        open(older);
        open(*newer);
        for (tk::Form* other : std::initializer_list<tk::Form*>{&older, &main, &older}) {
            log.clear();
            tk::activate(*other);
            settle();
            QCOMPARE(QApplication::activeWindow(), newer.data());
            QCOMPARE(count(log, "newer+"), 1); // taken back once, then quiet
        }
        // With the newer one gone, the older keeps the focus.
        newer->unload();
        tk::activate(main);
        settle();
        QCOMPARE(QApplication::activeWindow(), &older);
    }

    void aSlotLoadsOnDemandAndStartsAgainFromTheDesign() {
        Log log;
        tk::FormSlot<SlotProbe> slot;
        QVERIFY(!slot.isLoaded());
        SlotProbe& first = slot.load(ProbeArgs{"dialog", &log});
        slot.load(ProbeArgs{"dialog", &log});
        QCOMPARE(count(log, "dialog load"), 1);
        QVERIFY(!first.isVisible());
        first.caption->setText("changed");
        slot.show(ProbeArgs{"dialog", &log});
        QVERIFY(first.isVisible());
        slot.unload();
        QVERIFY(!slot.isLoaded());
        QCOMPARE(count(log, "dialog unload"), 1);
        SlotProbe& second = slot.show(ProbeArgs{"dialog", &log});
        QCOMPARE(second.caption->text(), QStringLiteral("design"));
        QCOMPARE(count(log, "dialog load"), 2);
    }

    void outerSizeKeepsTwipsAndShowsTheClientAreaItShould_data() {
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<double>("outerHeight");
        QTest::addColumn<double>("clientHeight");
        QTest::newRow("main window, panel closed") << true << 8295.0 << 7680.0;
        QTest::newRow("main window, panel open") << true << 9885.0 << 9270.0;
        QTest::newRow("dialog without menu") << false << 4335.0 << 4035.0;
    }
    void outerSizeKeepsTwipsAndShowsTheClientAreaItShould() {
        QFETCH(bool, withMenu);
        QFETCH(double, outerHeight);
        QFETCH(double, clientHeight);
        tk::Form form;
        if (withMenu)
            form.menus()->addMenu("File");
        form.setOuterSizeTwips(4710, outerHeight);
        form.show();
        QCOMPARE(form.outerHeightTwips(), outerHeight);
        QCOMPARE(form.outerWidthTwips(), 4710.0);
        QTRY_COMPARE(tk::heightTwips(*form.client()), clientHeight);
        QCOMPARE(tk::widthTwips(*form.client()), 4710.0 - tk::frameAllowanceX);
        // The client area's top-left corner is the origin of the twips.
        QCOMPARE(form.client()->mapTo(&form, QPoint(0, 0)).y(),
                 withMenu ? tk::toPixels(tk::menuBarHeight) : 0);
    }

    void aWindowBeyondTheScreenIsMovedIntoSight() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        tk::Form inside, beyond;
        inside.setOuterSizeTwips(3000, 3000);
        inside.move(room.topLeft() + QPoint(10, 10));
        inside.show();
        QCOMPARE(inside.pos(), room.topLeft() + QPoint(10, 10)); // left where it was put

        beyond.setOuterSizeTwips(3000, 3000);
        beyond.move(room.right() - 20, room.bottom() - 20);
        beyond.show();
        QVERIFY(beyond.pos().x() + beyond.width() <= room.right() + 1);
        QVERIFY(beyond.pos().y() + beyond.height() <= room.bottom() + 1);
        QVERIFY(beyond.pos().x() >= room.left());
        QVERIFY(beyond.pos().y() >= room.top());
    }

    // A shrinkable window larger than its screen scrolls on the side that is
    // cut; that side's scroll bar makes the window wider (or taller) rather
    // than hiding the content beside it, so the other side needs no scrolling.
    void aShrinkableWindowMakesRoomForItsScrollBar_data() {
        QTest::addColumn<QSize>("designed"); // share of the room inside the frame, in %
        QTest::addColumn<bool>("across");    // scrolls sideways
        QTest::addColumn<bool>("down");      // scrolls up and down
        QTest::newRow("fits") << QSize(60, 60) << false << false;
        QTest::newRow("too tall") << QSize(60, 130) << false << true;
        QTest::newRow("too wide") << QSize(130, 60) << true << false;
        QTest::newRow("too large") << QSize(130, 130) << true << true;
        QTest::newRow("too tall, no room beside") << QSize(100, 130) << true << true;
    }
    void aShrinkableWindowMakesRoomForItsScrollBar() {
        QFETCH(QSize, designed);
        QFETCH(bool, across);
        QFETCH(bool, down);
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        const QSize inside(room.width() * designed.width() / 100,
                           room.height() * designed.height() / 100);
        tk::Form form;
        form.setClientSizeTwips(inside.width() * tk::designTwipsPerPixel,
                                inside.height() * tk::designTwipsPerPixel);
        form.setShrinkable();
        open(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto* scroller = form.findChild<QScrollArea*>();
        QVERIFY(scroller);
        QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), down);
        const QRect shown = form.frameGeometry();
        QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(shown),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
        if (!across && !down) // as designed, and no larger
            QCOMPARE(form.client()->size(), scroller->viewport()->size());
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
