// SPDX-License-Identifier: GPL-3.0-or-later
// The game's keys from each of its windows, headless: Exit (F9, Ctrl+Q), the
// cue switch (Ctrl+M) and Records (Ctrl+R) act from every window, and a window
// that keeps the activation keeps it; Escape closes each dialog as its close
// button does; the focus follows Start and Stop; the menus open by F10 and by
// their access keys, and each item shows its key. And what a screen reader
// hears of a match: the goals, its end and the pause.
#include "about/frmabout.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "records/recordswindow.h"
#include "results/resultwindow.h"
#include "size/size.h"
#include "sound/sound.h"

#include "support/captions.h"
#include "support/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>

using namespace puckrush;

namespace {

// Keeps what the game asked of the sound, silencing included.
class CountingOutput : public SoundOutput {
  public:
    void playCue(std::string_view) override { ++cues; }
    void beep() override {}
    void silence() override { ++silenced; }
    int cues = 0;
    int silenced = 0;
};

enum class Window { Main, Login, About, Won, Lost, Records };

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT
    QPointer<Form1> main;
    CountingOutput sound;

    // Opens `which` as the game does and makes it the active window.
    toolkit::Form& open(Window which) {
        switch (which) {
        case Window::Main:
            return *main;
        case Window::Login:
            main->entername_Click();
            return *main->login.get();
        case Window::About:
            main->About_Click();
            return *main->aboutBox.get();
        case Window::Won:
            main->play.endMatch(engine::Result::Won);
            return *main->win.get();
        case Window::Lost:
            main->play.endMatch(engine::Result::Lost);
            return *main->lose.get();
        case Window::Records:
            main->Records_Click();
            return *main->recordsWindow.get();
        }
        Q_UNREACHABLE();
    }

    // The key as the player presses it in `window`: to its focused control.
    static void press(toolkit::Form& window, QKeyCombination key) {
        toolkit::activate(window);
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

  private slots:
    void init() {
        setSoundOutput(&sound);
        setCuesOn(true);
        main = testing::openMainWindow();
    }
    void cleanup() {
        delete main.data();
        flushDeletes();
        setSoundOutput(nullptr);
        setCuesOn(true);
    }

    void keysActFromEveryWindow_data() {
        QTest::addColumn<Window>("which");
        QTest::newRow("main window") << Window::Main;
        QTest::newRow("login dialog") << Window::Login;
        QTest::newRow("about box") << Window::About;
        QTest::newRow("won-match window") << Window::Won;
        QTest::newRow("lost-match window") << Window::Lost;
        QTest::newRow("Records window") << Window::Records;
    }
    void keysActFromEveryWindow() {
        QFETCH(Window, which);
        toolkit::Form& window = open(which);
        toolkit::activate(window);
        QCOMPARE(toolkit::Form::activeForm(), &window);
        const QString typed = which == Window::Login ? main->login->txtUserName.text() : QString();

        // Ctrl+M: the cues go off, and whatever sounds stops; again: on.
        const int silencedBefore = sound.silenced;
        press(window, Qt::CTRL | Qt::Key_M);
        QVERIFY(!cuesOn());
        QVERIFY(!main->SoundCues->isChecked());
        QCOMPARE(sound.silenced, silencedBefore + 1);
        QCOMPARE(toolkit::Form::activeForm(), &window);
        press(window, Qt::CTRL | Qt::Key_M);
        QVERIFY(cuesOn());

        // Ctrl+R: the Records window opens beside, the activation stays.
        press(window, Qt::CTRL | Qt::Key_R);
        QVERIFY(main->recordsWindow.get());
        QVERIFY(main->recordsWindow->isVisible());
        QCOMPARE(toolkit::Form::activeForm(), &window);
        if (which == Window::Login) // the keys typed nothing
            QCOMPARE(main->login->txtUserName.text(), typed);
    }

    // Also from a window modal to the main window, as the windows that keep
    // the activation are where the window system places them (Wayland): the
    // modality blocks the main window's own keys there.
    void exitKeysEndTheGameFromEveryWindow_data() {
        QTest::addColumn<Window>("which");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("modal");
        for (const auto& [name, which] :
             {std::pair{"main window", Window::Main}, std::pair{"login dialog", Window::Login},
              std::pair{"about box", Window::About}, std::pair{"won-match window", Window::Won},
              std::pair{"lost-match window", Window::Lost},
              std::pair{"Records window", Window::Records}}) {
            QTest::addRow("F9, %s", name) << which << int(Qt::Key_F9) << false;
            QTest::addRow("Ctrl+Q, %s", name)
                << which << (Qt::CTRL | Qt::Key_Q).toCombined() << false;
            if (which != Window::Main && which != Window::Records) {
                QTest::addRow("F9, %s modal", name) << which << int(Qt::Key_F9) << true;
                QTest::addRow("Ctrl+Q, %s modal", name)
                    << which << (Qt::CTRL | Qt::Key_Q).toCombined() << true;
            }
        }
    }
    void exitKeysEndTheGameFromEveryWindow() {
        QFETCH(Window, which);
        QFETCH(int, key);
        QFETCH(bool, modal);
        toolkit::Form& window = open(which);
        if (modal) {
            window.hide();
            window.setWindowModality(Qt::WindowModal);
            window.show();
            QVERIFY(QApplication::activeModalWidget() == &window);
        }
        QPointer<toolkit::Form> opened = &window;
        press(window, QKeyCombination::fromCombined(key));
        QVERIFY(main->play.exiting());
        flushDeletes();
        QVERIFY(!main);
        QVERIFY(!opened);
    }

    // Escape closes each dialog as its close button does, and the main window
    // goes on as after that button: the about box as OK, a result window
    // with the score box reset, the login dialog as its title bar's close
    // button (no test, no sound, no Start).
    void escapeClosesEachDialog_data() {
        QTest::addColumn<Window>("which");
        QTest::newRow("login dialog") << Window::Login;
        QTest::newRow("about box") << Window::About;
        QTest::newRow("won-match window") << Window::Won;
        QTest::newRow("lost-match window") << Window::Lost;
        QTest::newRow("Records window") << Window::Records;
    }
    void escapeClosesEachDialog() {
        QFETCH(Window, which);
        if (which == Window::About || which == Window::Won || which == Window::Lost) {
            main->play.setPick(characters::Character::Wilfo);
            main->play.loginClosed();
            main->startme_Click();
        }
        toolkit::Form& window = open(which);
        QPointer<toolkit::Form> opened = &window;
        if (which == Window::Login)
            main->login->pick(characters::Character::Death);
        sound.cues = 0;
        press(window, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!opened);
        toolkit::activate(*main);
        QCOMPARE(toolkit::Form::activeForm(), main.data());
        switch (which) {
        case Window::Login:
            QCOMPARE(sound.cues, 0);
            QVERIFY(main->startme->isHidden());
            QVERIFY(main->Names->isChecked());
            break;
        case Window::About:
            QCOMPARE(main->play.phase(), match::Phase::Halted);
            QVERIFY(!main->startme->isHidden());
            break;
        case Window::Won:
        case Window::Lost:
            QCOMPARE(main->play.phase(), match::Phase::AfterResult);
            QVERIFY(!main->startme->isHidden() && main->startme->isEnabled());
            QCOMPARE(main->Scorered->text(), QStringLiteral("0"));
            QCOMPARE(main->Scoreblue->text(), QStringLiteral("0"));
            QCOMPARE(main->focusWidget(), main->startme); // where Space starts the next match
            break;
        case Window::Main:
        case Window::Records:
            break;
        }
    }

    // Space on Start starts and leaves the focus on Stop; Space on Stop stops
    // and leaves it on Start.
    void focusFollowsStartAndStop() {
        main->play.setPick(characters::Character::Pobbin);
        main->play.loginClosed();
        main->startme->setFocus();
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(main->startme, Qt::Key_Space);
            QCOMPARE(main->play.phase(), match::Phase::Playing);
            QCOMPARE(QApplication::focusWidget(), main->Stopme);
            QTest::keyClick(main->Stopme, Qt::Key_Space);
            QCOMPARE(main->play.phase(), match::Phase::Stopped);
            QCOMPARE(QApplication::focusWidget(), main->startme);
        }
    }

    // Ctrl+R opens the Records window beside the game; asked again, it comes
    // to the front with the activation; under an open dialog it leaves the
    // activation where it is.
    void ctrlRRaisesTheOpenRecordsWindow() {
        press(*main, Qt::CTRL | Qt::Key_R);
        toolkit::activate(*main);
        QCOMPARE(toolkit::Form::activeForm(), main.data());
        press(*main, Qt::CTRL | Qt::Key_R);
        QTRY_COMPARE(toolkit::Form::activeForm(), main->recordsWindow.get());
        main->entername_Click();
        press(*main->login.get(), Qt::CTRL | Qt::Key_R);
        QCOMPARE(toolkit::Form::activeForm(), main->login.get());
    }

    // The about box opens with the focus on OK, where Enter closes it, never
    // on the read-only version.
    void aboutBoxFocusesOk() {
        toolkit::Form& about = open(Window::About);
        toolkit::activate(about);
        QCOMPARE(about.focusWidget(), &main->aboutBox->ok);
    }

    // A goal, the end of the match and the pause are told to assistive
    // technology by a notification, whatever has the focus (the end-to-end
    // test hears them over AT-SPI); the pause is on the table too.
    void aScreenReaderHearsTheMatch() {
        QStringList heard;
        connect(main->announcer, &toolkit::Announcer::announced, this,
                [&heard](const QString& text) { heard << text; });
        main->play.setPick(characters::Character::Pobbin);
        main->play.loginClosed();
        main->Combo2->setText(QStringLiteral("Grandpa"));
        main->startme_Click();
        main->pauseMatch();
        QCOMPARE(main->Picture1->accessibleDescription(),
                 QStringLiteral("Paused. Press P or click the table to play on"));
        main->resumeMatch();
        QVERIFY(main->Picture1->accessibleDescription().isEmpty());
        main->play.setScore(engine::Side::Player, 1);
        main->play.setScore(engine::Side::Computer, 1);
        main->play.setScore(engine::Side::Computer, 2);
        main->play.endMatch(engine::Result::Lost);
        QTRY_VERIFY(main->lose.get());
        QCOMPARE(heard, (QStringList{
                            "Paused. Press P or click the table to play on",
                            "Playing on.",
                            "You scored. You 1, Wilfo's Grandpa 0.",
                            "Wilfo's Grandpa scored. You 1, Wilfo's Grandpa 1.",
                            "Wilfo's Grandpa scored. You 1, Wilfo's Grandpa 2.",
                            "Wilfo's Grandpa scored. You 1, Wilfo's Grandpa 2. "
                            "You lost the match, 1 to 2.",
                        }));
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(main->announcer);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), heard.last());
        // A new match starts from nought: no goal to tell.
        heard.clear();
        main->lose->Close.click();
        main->startme_Click();
        QVERIFY(heard.isEmpty());
    }

    void everyMenuHasItsOwnAccessKey() {
        const std::function<void(QWidget&, const QString&)> check = [&check](QWidget& menu,
                                                                             const QString& where) {
            QSet<QChar> keys;
            for (QAction* item : menu.actions()) {
                if (item->isSeparator())
                    continue;
                const QString text = item->text();
                const qsizetype mark = text.indexOf(u'&');
                const QString plain = testing::caption(item);
                if (plain.endsWith(u'%')) { // a size: no letter to give
                    QCOMPARE(mark, -1);
                    continue;
                }
                QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(where + plain));
                const QChar key = text[mark + 1].toLower();
                QVERIFY2(!keys.contains(key), qPrintable(where + plain + " shares its key"));
                keys.insert(key);
                if (item->menu())
                    check(*item->menu(), where + plain + " > ");
            }
        };
        check(*main->menus(), {});
        // The captions themselves are unchanged.
        QCOMPARE(testing::caption(main->SoundCues), QStringLiteral("Sound Cues"));
    }

    void altAndALetterOrF10OpenTheMenus() {
        QMenu* options = main->Names->associatedObjects().isEmpty()
                             ? nullptr
                             : qobject_cast<QMenu*>(main->Names->associatedObjects().first());
        QVERIFY(options);
        const QString title = options->title();
        const QChar key = title[title.indexOf(u'&') + 1];
        QTest::keyClick(main.data(), Qt::Key(key.toUpper().unicode()), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), options);
        QTest::keyClick(options, Qt::Key_Escape);
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : static_cast<QWidget*>(main->menus()),
                        Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());

        toolkit::activate(*main);
        QTest::keyClick(main.data(), Qt::Key_F10);
        QMenu* file = main->menus()->actions().first()->menu();
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        // The arrows go on along the bar.
        QTest::keyClick(file, Qt::Key_Right);
        QTRY_COMPARE(QApplication::activePopupWidget(), options);
        QTest::keyClick(options, Qt::Key_Escape);
    }

    // Each key is written on its item.
    void everyKeyShowsOnItsItem() {
        auto* sizes = main->findChild<QMenu*>(QStringLiteral("Size"));
        QVERIFY(sizes);
        const auto item = [sizes](const char* caption) -> QAction* {
            for (QAction* a : sizes->actions())
                if (testing::caption(a) == QLatin1String(caption))
                    return a;
            return nullptr;
        };
        const std::pair<QAction*, QKeySequence> shown[] = {
            {main->Bye, QKeySequence(Qt::Key_F9)},
            {main->SoundCues, QKeySequence(Qt::CTRL | Qt::Key_M)},
            {main->Records, QKeySequence(Qt::CTRL | Qt::Key_R)},
            {item("100%"), QKeySequence(Qt::CTRL | Qt::Key_0)},
            {item("Larger"), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
            {item("Smaller"), QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        };
        for (const auto& [action, key] : shown) {
            QVERIFY(action);
            QCOMPARE(action->shortcut(), key);
        }
        QVERIFY(main->Bye->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
