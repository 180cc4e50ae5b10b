// SPDX-License-Identifier: GPL-3.0-or-later
// The login dialog, opened from a real main window: the state of its buttons
// and messages, the nickname filter for every way text gets in, the length
// limit, the 16 picks and what they show on both windows, and the rival cues
// that a pick and an opponent choice make together.
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include "support/layout.h"
#include "support/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace pr = puckrush;
namespace tk = puckrush::toolkit;
namespace ch = puckrush::characters;
using ch::Character;
using ch::Role;

Q_DECLARE_METATYPE(Character)

namespace {

using Cues = std::vector<std::string>;

std::string s(std::string_view text) {
    return std::string(text);
}

bool inSquare(const pr::frmLogin& dialog, Character who) {
    const tk::Image& image = dialog.pickImage(who);
    return tk::left(image, tk::loginUnits) == ch::selectionSquare.left &&
           tk::top(image, tk::loginUnits) == ch::selectionSquare.top;
}

// The dialog's units give whole twips to within a thousandth.
bool nearTwips(double actual, double twips) {
    return std::abs(actual - twips) < 0.01;
}

int picksInSquare(const pr::frmLogin& dialog) {
    int count = 0;
    for (Character who : ch::pickOrder)
        count += inSquare(dialog, who) ? 1 : 0;
    return count;
}

int playerPortraitsShown(const pr::Form1& main) {
    int count = 0;
    for (Character who : ch::pickOrder)
        count += main.portraits.isShown(who, Role::Player) ? 1 : 0;
    return count;
}

} // namespace

class LoginTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    pr::frmLogin& open() {
        main->entername_Click();
        pr::frmLogin* dialog = main->login.get();
        Q_ASSERT(dialog);
        tk::activate(*dialog);
        (*sound)->clear();
        return *dialog;
    }
    void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }
    void pick(pr::frmLogin& dialog, Character who) { click(dialog.pickImage(who)); }
    bool dialogOpen() const { return main->login.isLoaded(); }
    const Cues& cues() { return (*sound)->cues(); }
    // Apply with a good name puts Close in its place.
    void applyName(pr::frmLogin& dialog, const QString& name) {
        dialog.txtUserName.setText(name);
        click(dialog.cmdOK);
        (*sound)->clear();
    }

  private slots:
    void init() { openMainWindow(); }

    void cleanup() { closeMainWindow(); }

    // Every control inside the dialog, at whole pixels of its own scale, and
    // apart from the others, before and after a pick and a good name.
    void layoutHoldsTogether() {
        // Neighbours in the pick grid whose boxes overlap by design.
        const QList<QStringList> covers{
            {"Liora(6)", "MrTuddle(0)"}, {"MrTuddle(0)", "Mrflimp(11)"}, {"Marbo2", "Alien(0)"}};
        pr::frmLogin& dialog = open();
        QStringList faults = pr::testing::layoutFaults(dialog, covers);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        pick(dialog, Character::Wilfo);
        applyName(dialog, "Ann");
        faults = pr::testing::layoutFaults(dialog, covers);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void firstOpeningIsEmpty() {
        pr::frmLogin& dialog = open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Login As"));
        QVERIFY(dialog.txtUserName.text().isEmpty());
        QVERIFY(dialog.UName.text().isEmpty());
        QCOMPARE(picksInSquare(dialog), 0);
        QVERIFY(!dialog.cmdOK.isHidden());
        QVERIFY(dialog.CmdClose.isHidden());
        QVERIFY(dialog.invalid.isHidden());
        QVERIFY(dialog.Choose.isHidden());
        QVERIFY(main->Names->isChecked());
    }

    // Only "" and a single blank are refused; nothing is trimmed.
    void applyTestsTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one blank") << QStringLiteral(" ") << false;
        QTest::newRow("two blanks") << QStringLiteral("  ") << true;
        QTest::newRow("blanks around") << QStringLiteral(" Ann ") << true;
        QTest::newRow("one letter") << QStringLiteral("a") << true;
    }
    void applyTestsTheName() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        pr::frmLogin& dialog = open();
        dialog.txtUserName.setText(name);
        click(dialog.cmdOK);
        QCOMPARE(dialog.invalid.isHidden(), accepted);
        QCOMPARE(dialog.CmdClose.isHidden(), !accepted);
        QCOMPARE(dialog.cmdOK.isHidden(), accepted);
        QCOMPARE(cues(), accepted ? Cues{} : Cues{s(pr::cues::names)});
        QVERIFY(dialogOpen());
        if (accepted) { // a later accepted Apply hides the message again
            dialog.txtUserName.setText({});
            click(dialog.CmdClose);
            QVERIFY(!dialog.invalid.isHidden());
            dialog.txtUserName.setText(QStringLiteral("Bo"));
            click(dialog.cmdOK);
            QVERIFY(dialog.invalid.isHidden());
        }
    }

    // Close runs the character test and then the name test, whatever the first found.
    void closeRunsBothTests_data() {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("finalName");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("startShown");
        QTest::addColumn<std::string>("cue");
        QTest::newRow("pick, good name") << true << "Ann" << false << true << s(pr::cues::getReady);
        QTest::newRow("no pick, good name")
            << false << "Ann" << false << false << s(pr::cues::getReady);
        QTest::newRow("pick, name cleared") << true << "" << true << true << s(pr::cues::names);
        QTest::newRow("neither") << false << " " << true << false << s(pr::cues::names);
    }
    void closeRunsBothTests() {
        QFETCH(bool, picked);
        QFETCH(QString, finalName);
        QFETCH(bool, staysOpen);
        QFETCH(bool, startShown);
        QFETCH(std::string, cue);
        pr::frmLogin& dialog = open();
        if (picked)
            pick(dialog, Character::Ruvik);
        applyName(dialog, QStringLiteral("Ann"));
        dialog.txtUserName.setText(finalName);
        click(dialog.CmdClose);

        QCOMPARE(cues(), Cues{cue});
        QCOMPARE(dialogOpen(), staysOpen);
        QCOMPARE(!main->startme->isHidden(), startShown);
        QCOMPARE(main->entername->isHidden(), startShown);
        QCOMPARE(main->Help->isEnabled(), startShown);
        QCOMPARE(main->Names->isChecked(), !startShown);
        if (staysOpen) { // Apply is back, with the messages the tests found
            QVERIFY(!dialog.invalid.isHidden());
            QCOMPARE(dialog.Choose.isHidden(), picked);
            QVERIFY(!dialog.cmdOK.isHidden());
            QVERIFY(dialog.CmdClose.isHidden());
        }
    }

    // Enter is dropped in the box while Apply shows, and presses Close once it shows.
    void enterPressesCloseOnly() {
        pr::frmLogin& dialog = open();
        pick(dialog, Character::Satan);
        dialog.txtUserName.setText(QStringLiteral("Ann"));
        (*sound)->clear();
        QTest::keyClick(&dialog.txtUserName, Qt::Key_Return);
        QVERIFY(dialogOpen());
        QCOMPARE(dialog.txtUserName.text(), QStringLiteral("Ann"));
        QVERIFY(dialog.invalid.isHidden());
        QVERIFY(cues().empty());

        click(dialog.cmdOK);
        dialog.txtUserName.setFocus();
        QTest::keyClick(&dialog.txtUserName, Qt::Key_Return);
        QCOMPARE(cues(), Cues{s(pr::cues::getReady)});
        QVERIFY(!dialogOpen());
        QVERIFY(!main->startme->isHidden());
    }

    // Letters, blank and backspace pass; each change shows at once on both windows.
    void typingIsFiltered() {
        pr::frmLogin& dialog = open();
        QTest::keyClicks(&dialog.txtUserName, QStringLiteral("a1b!c_d\t"));
        QCOMPARE(dialog.txtUserName.text(), QStringLiteral("abcd"));
        QTest::keyClick(&dialog.txtUserName, Qt::Key_Backspace);
        QTest::keyClicks(&dialog.txtUserName, QStringLiteral(" Z"));
        QCOMPARE(dialog.txtUserName.text(), QStringLiteral("abc Z"));
        QCOMPARE(dialog.UName.text(), QStringLiteral("abc Z"));
        QCOMPARE(main->cheese->text(), QStringLiteral("abc Z"));
    }

    // A selection stays marked when the focus leaves the box, with the cursor
    // at the end the player left it.
    void selectionStaysMarked_data() {
        QTest::addColumn<int>("cursor");
        QTest::newRow("cursor after") << 7;
        QTest::newRow("cursor before") << 3;
    }
    void selectionStaysMarked() {
        QFETCH(int, cursor);
        pr::frmLogin& dialog = open();
        tk::TextBox& box = dialog.txtUserName;
        QTest::keyClicks(&box, QStringLiteral("Annabel"));
        box.setSelection(cursor == 7 ? 3 : 7, cursor == 7 ? 4 : -4);
        QTest::keyClick(&box, Qt::Key_Tab);
        QVERIFY(!box.hasFocus());
        QCOMPARE(box.selectedText(), QStringLiteral("abel"));
        QCOMPARE(box.cursorPosition(), cursor);
        QCOMPARE(box.text(), QStringLiteral("Annabel"));
    }

    // The two labels designed in black stay black under a light-on-dark theme.
    void blackLabelsUnderADarkTheme() {
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        pr::frmLogin& dialog = open();
        const QColor heading = dialog.invalid2.palette().color(QPalette::WindowText);
        const QColor character = dialog.Character_label.palette().color(QPalette::WindowText);
        QApplication::setPalette(before);
        QCOMPARE(heading, QColor(Qt::black));
        QCOMPARE(character, QColor(Qt::black));
    }

    // Pasting by shortcut or menu and dropping go through the same filter.
    void insertedTextIsFiltered_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Shift+Insert") << "shift-insert";
        QTest::newRow("Ctrl+V") << "ctrl-v";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("drop") << "drop";
        QTest::newRow("accessibility") << "accessible";
    }
    void insertedTextIsFiltered() {
        QFETCH(QString, way);
        pr::frmLogin& dialog = open();
        tk::TextBox& box = dialog.txtUserName;
        const QString offered = QStringLiteral("Jo<b>3</b> e!\n");
        QApplication::clipboard()->setText(offered);
        if (way == "shift-insert") {
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "ctrl-v") {
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "menu") {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    box.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&box, &event);
            QMenu* menu = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                    menu = m;
            QVERIFY(menu);
            QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else if (way == "accessible") {
            QAccessible::queryAccessibleInterface(&box)->editableTextInterface()->insertText(
                0, offered);
        } else {
            QMimeData data;
            data.setText(offered);
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&box, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &drop);
        }
        // Ctrl+V is a control character to the filter, so it pastes nothing at all.
        const QString expected = way == "ctrl-v" ? QString() : QStringLiteral("Jobb e");
        QCOMPARE(box.text(), expected);
        QCOMPARE(main->cheese->text(), expected);
    }

    // Typing stops at 15; text the program puts in is neither cut nor filtered.
    void fifteenLetterLimit() {
        pr::frmLogin& dialog = open();
        QTest::keyClicks(&dialog.txtUserName, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(dialog.txtUserName.text(), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(dialog.UName.text(), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(main->cheese->text(), QStringLiteral("abcdefghijklmno"));
    }
    // Every way in is held to 15, the first input of a fresh dialog too.
    void fifteenLettersByEveryRoute_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("paste") << "paste";
        QTest::newRow("accessibility") << "accessible";
    }
    void fifteenLettersByEveryRoute() {
        QFETCH(QString, way);
        pr::frmLogin& dialog = open();
        const QString offered = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        if (way == "paste") {
            QApplication::clipboard()->setText(offered);
            QTest::keyClick(&dialog.txtUserName, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QAccessible::queryAccessibleInterface(&dialog.txtUserName)
                ->setText(QAccessible::Value, offered);
        }
        QCOMPARE(dialog.txtUserName.text(), QStringLiteral("ABCDEFGHIJKLMNO"));
        QCOMPARE(main->cheese->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    }
    void programTextIsNotCut() {
        const QString longName = QStringLiteral("R2-D2 and twenty more");
        main->showNickname(longName);
        pr::frmLogin& dialog = open();
        QCOMPARE(dialog.txtUserName.text(), longName);
        QCOMPARE(dialog.UName.text(), longName);
        dialog.txtUserName.end(false);
        QTest::keyClicks(&dialog.txtUserName, QStringLiteral("x"));
        QCOMPARE(dialog.txtUserName.text(), longName);
        QTest::keyClick(&dialog.txtUserName, Qt::Key_Backspace);
        QCOMPARE(main->cheese->text(), longName.chopped(1));
    }

    void pobbinThenWilfo() {
        pr::frmLogin& dialog = open();
        pick(dialog, Character::Pobbin);
        QVERIFY(main->portraits.isShown(Character::Pobbin, Role::Player));
        QVERIFY(inSquare(dialog, Character::Pobbin));
        pick(dialog, Character::Wilfo);
        QVERIFY(!main->portraits.isShown(Character::Pobbin, Role::Player));
        QVERIFY(main->portraits.isShown(Character::Wilfo, Role::Player));
        const tk::Image& pobbin = dialog.pickImage(Character::Pobbin);
        QVERIFY(nearTwips(tk::left(pobbin), 360));
        QVERIFY(nearTwips(tk::top(pobbin), 1560));
        QVERIFY(inSquare(dialog, Character::Wilfo));
        QVERIFY(nearTwips(tk::left(dialog.pickImage(Character::Wilfo)), 360));
        QVERIFY(nearTwips(tk::top(dialog.pickImage(Character::Wilfo)), 3360));
        QCOMPARE(cues(), (Cues{"sounds\\Pobbin.wav", "sounds\\wilfo.wav"}));
    }

    // Every pick: its own portrait alone in the player row, its own image alone
    // in the square, its own cue (or none); a repeat plays again and moves nothing.
    void eachPick_data() {
        QTest::addColumn<Character>("who");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("portrait");
        QTest::addColumn<std::string>("cue");
        QTest::newRow("Tobbo") << Character::Tobbo << "Baby(5)"
                               << "Tobbo(5)" << s("sounds\\Tobbo.wav");
        QTest::newRow("Grumbolt") << Character::Grumbolt << "Grumbolt(1)"
                                  << "Grumbolt(0)" << s("sounds\\beefcake.wav");
        QTest::newRow("Liora") << Character::Liora << "Liora(6)"
                               << "Liora(6)" << s("");
        QTest::newRow("Freak") << Character::Freak << "freak(2)"
                               << "freak(0)" << s("");
        QTest::newRow("Alien") << Character::Alien << "Alien(0)"
                               << "Alien(1)" << s("");
        QTest::newRow("Halvane") << Character::Halvane << "Halvane2"
                                 << "Halvane2" << s("sounds\\Halvane.wav");
        QTest::newRow("Mr Tuddle") << Character::MrTuddle << "MrTuddle(0)"
                                   << "MrTuddle(1)" << s("sounds\\Mr Tuddle.wav");
    }
    void eachPick() {
        QFETCH(Character, who);
        QFETCH(QString, image);
        QFETCH(QString, portrait);
        QFETCH(std::string, cue);
        pr::frmLogin& dialog = open();
        pick(dialog, Character::Marbo);
        (*sound)->clear();
        for (int round = 0; round < 2; ++round) {
            pick(dialog, who);
            QCOMPARE(dialog.pickImage(who).objectName(), image);
            const tk::Image& shown = main->portraits.image(who, Role::Player);
            QCOMPARE(shown.objectName(), portrait);
            QCOMPARE(playerPortraitsShown(*main), 1);
            QVERIFY(!shown.isHidden());
            QCOMPARE(tk::left(shown, tk::centimetres), 2.752);
            QCOMPARE(tk::top(shown, tk::centimetres), 11.43);
            QCOMPARE(picksInSquare(dialog), 1);
            QVERIFY(inSquare(dialog, who));
        }
        QCOMPARE(cues(), cue.empty() ? Cues{} : (Cues{cue, cue}));
        // No opponent portrait is touched; the buttons and messages stay.
        QVERIFY(main->portraits.isShown(Character::Pobbin, Role::Opponent));
        QVERIFY(!dialog.cmdOK.isHidden());
    }

    // A pick outlives the dialog; the next opening shows it and the name again.
    void reopeningShowsTheLogin() {
        pr::frmLogin& first = open();
        pick(first, Character::Halvane);
        applyName(first, QStringLiteral("Ann"));
        click(first.CmdClose);
        QVERIFY(!dialogOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        pr::frmLogin& again = open();
        QCOMPARE(again.txtUserName.text(), QStringLiteral("Ann"));
        QCOMPARE(again.UName.text(), QStringLiteral("Ann"));
        QVERIFY(inSquare(again, Character::Halvane));
        QCOMPARE(picksInSquare(again), 1);
        QVERIFY(!again.cmdOK.isHidden());
        QVERIFY(again.CmdClose.isHidden());
        QVERIFY(again.invalid.isHidden());
        QVERIFY(again.Choose.isHidden());
    }

    // A returning player's nickname is selected at opening, so typing replaces
    // it; Ctrl+A selects it all again. Coming back to the dialog later leaves
    // what the player typed and where they left the cursor.
    void storedNicknameIsSelectedAndReplaced() {
        main->showNickname(QStringLiteral("Annabel"));
        pr::frmLogin& dialog = open();
        tk::TextBox& box = dialog.txtUserName;
        QVERIFY(box.hasFocus());
        QCOMPARE(box.selectedText(), QStringLiteral("Annabel"));
        QTest::keyClicks(&box, QStringLiteral("Bo"));
        QCOMPARE(box.text(), QStringLiteral("Bo"));
        QCOMPARE(main->cheese->text(), QStringLiteral("Bo"));

        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box.selectedText(), QStringLiteral("Bo"));
        QTest::keyClicks(&box, QStringLiteral("Cy"));
        QCOMPARE(box.text(), QStringLiteral("Cy"));

        tk::activate(*main); // the dialog takes the activation back
        tk::activate(dialog);
        QCOMPARE(box.text(), QStringLiteral("Cy"));
        QVERIFY(!box.hasSelectedText());
        QCOMPARE(box.cursorPosition(), 2);
    }

    void titleBarCloseKeepsNameAndPick() {
        pr::frmLogin& dialog = open();
        QTest::keyClicks(&dialog.txtUserName, QStringLiteral("Ann"));
        pick(dialog, Character::Death);
        (*sound)->clear();
        dialog.close();
        QVERIFY(!dialogOpen());
        QVERIFY(cues().empty());
        QCOMPARE(main->cheese->text(), QStringLiteral("Ann"));
        QVERIFY(main->portraits.isShown(Character::Death, Role::Player));
        QVERIFY(main->startme->isHidden());
        QVERIFY(main->Names->isChecked());
    }

    // By the keyboard: Tab goes from the nickname through the picks in
    // reading order to Apply; the arrows walk the two rows; Space and Enter
    // pick as a click does, cue and all, also while Close is the default
    // button; assistive technology sees each pick by its character's name
    // and presses it; Escape leaves as the title bar's close button does.
    void picksByKeyboard() {
        pr::frmLogin& dialog = open();
        QCOMPARE(QApplication::focusWidget(), &dialog.txtUserName);
        for (Character who : ch::pickOrder) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), &dialog.pickImage(who));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &dialog.cmdOK);

        const auto arrow = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        dialog.pickImage(Character::Pobbin).setFocus();
        arrow(Qt::Key_Left); // the row's end holds it
        QCOMPARE(QApplication::focusWidget(), &dialog.pickImage(Character::Pobbin));
        arrow(Qt::Key_Right);
        arrow(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &dialog.pickImage(Character::Satan));
        arrow(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &dialog.pickImage(Character::Satan));
        arrow(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), &dialog.pickImage(Character::Wilfo));

        arrow(Qt::Key_Space);
        QVERIFY(main->portraits.isShown(Character::Wilfo, Role::Player));
        QVERIFY(inSquare(dialog, Character::Wilfo));
        applyName(dialog, QStringLiteral("Ann"));
        dialog.pickImage(Character::Jassik).setFocus();
        arrow(Qt::Key_Return);
        QVERIFY(dialogOpen());
        QVERIFY(main->portraits.isShown(Character::Jassik, Role::Player));
        QCOMPARE(cues(), Cues{"sounds\\Jassik.wav"});

        QAccessibleInterface* alien =
            QAccessible::queryAccessibleInterface(&dialog.pickImage(Character::Alien));
        QCOMPARE(alien->text(QAccessible::Name), QStringLiteral("Alien"));
        QVERIFY(alien->actionInterface());
        alien->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(main->portraits.isShown(Character::Alien, Role::Player));
        QVERIFY(inSquare(dialog, Character::Alien));

        (*sound)->clear();
        arrow(Qt::Key_Escape);
        QVERIFY(!dialogOpen());
        QVERIFY(cues().empty());
        QVERIFY(main->startme->isHidden());
        QVERIFY(main->Names->isChecked());
    }

    void keepsTheFocus() {
        pr::frmLogin& dialog = open();
        tk::activate(*main);
        QCOMPARE(tk::Form::activeForm(), &dialog);
        QCOMPARE(dialog.focusWidget(), &dialog.txtUserName);
    }

    // A rival pair sounds its own cue when the opponent is chosen, either way round.
    void rivalPairs_data() {
        QTest::addColumn<Character>("player");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<std::string>("cue");
        QTest::newRow("Halvane vs Marbo")
            << Character::Halvane << "Marbo" << s(pr::cues::marboVsHalvane);
        QTest::newRow("Marbo vs Halvane")
            << Character::Marbo << "Halvane" << s(pr::cues::marboVsHalvane);
        QTest::newRow("Satan vs Halvane")
            << Character::Satan << "Halvane" << s(pr::cues::satanVsHalvane);
        QTest::newRow("Halvane vs Satan")
            << Character::Halvane << "Satan" << s(pr::cues::satanVsHalvane);
        QTest::newRow("Wilfo vs Marbo") << Character::Wilfo << "Marbo" << s(pr::cues::marbo);
    }
    void rivalPairs() {
        QFETCH(Character, player);
        QFETCH(QString, opponent);
        QFETCH(std::string, cue);
        pr::frmLogin& dialog = open();
        pick(dialog, player);
        (*sound)->clear();
        main->Combo2->setText(opponent);
        QCOMPARE(cues(), Cues{cue});
    }

    // Exit with the dialog open closes it without a test or a sound.
    void exitWhileOpen() {
        open();
        main->Bye_Click();
        QVERIFY(!dialogOpen());
        QVERIFY(cues().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main);
    }
};

QTEST_MAIN(LoginTest)
#include "login_test.moc"
