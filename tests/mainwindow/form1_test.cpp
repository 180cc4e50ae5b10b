// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its real handlers, headless: the states of a
// match column by column, the options panel's interlocks, the colour lists,
// the opponent choice and its cues, the portrait clicks, and Exit.
#include "about/frmabout.h"
#include "cast/roster.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "options/colours.h"
#include "results/resultwindow.h"
#include "sound/cues.h"
#include "sound/sound.h"
#include "toolkit/units/fonts.h"

#include "support/captions.h"
#include "support/layout.h"
#include "support/main_window.h"
#include "support/screens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace puckrush;
using characters::Character;
using characters::Role;
using Cues = std::vector<std::string>;

namespace {

// One column of the state table.
struct State {
    // Prefixed to every failure message by checkState, so a failed check names the column of the
    // table it was reached in, as in "state Ready: startme shown".
    const char* name;
    // The rest of the members are the expected values, one per control check in checkState and in
    // the order of the table's header row: the login button shown, the Start button shown and
    // enabled, and the Stop button shown.
    bool enternameShown, startmeShown, startmeEnabled, stopmeShown;
    // Combo2 is the opponent list, Computer is the label naming the chosen opponent, table is
    // Picture1 being enabled, and list is List1, the match length, being enabled.
    bool combo2Shown, combo2Enabled, computerShown, tableEnabled, list1Enabled;
    // These are the Login as menu item enabled, the Help menu enabled, Timer1 running and Flame(4)
    // shown. Whether Names is checked is not a column, because checkState expects it unchecked in
    // every state.
    bool namesEnabled, helpEnabled, timerOn, flameShown;
};

// clang-format off
//                                   entr   start  en     stop   c2     c2en   comp   table  list   names  help   timer  flame
constexpr State startUp{"Start-up",     true,  false, true,  false, true,  true,  false, false, false, true,  false, true,  false};
// After a pick and the dialog's Close, Start replaces the login button, the match length and Help
// become usable, and the tick still runs while no match is being played.
constexpr State ready{"Ready",          false, true,  true,  false, true,  true,  false, false, true,  true,  true,  true,  false};
// During a match Stop stands where Start was, and the opponent list gives way to the Computer
// label. Only the table takes input; the match length and Login as are locked.
constexpr State playing{"Playing",      false, false, true,  true,  false, false, true,  true,  false, false, true,  true,  false};
// This is the same as Ready except that the tick is off. fullRoadThroughEveryColumn reaches it
// with Stopme_Click.
constexpr State stopped{"Stopped",      false, true,  true,  false, true,  true,  false, false, true,  true,  true,  false, false};
// Start is shown but disabled, the opponent list is hidden but left enabled, and the flame marks
// the loser while the result window is loaded.
constexpr State matchOver{"Match over", false, true,  false, false, false, true,  true,  false, true,  true,  true,  false, true};
// Once the result window is gone, Start and the opponent list come back and the flame stays.
// Choosing a new opponent is what hides the flame.
constexpr State afterResult{"After result", false, true, true, false, true, true, false, false, true,  true,  true,  false, true};
// This is reached by About during a match and the about box's OK. Everything that needs a running
// match is locked, the tick stays off, and only Start is usable.
constexpr State paused{"Paused",        false, true,  true,  false, false, false, true,  false, false, false, true,  false, false};
// clang-format on

// Places written in centimetres read back within a twip.
bool near(double actual, double expected) {
    // The tolerance is one twip either way: a place read back as 1559.4 for 1560 passes, and
    // 1561.2 fails.
    return std::abs(actual - expected) < 1;
}

// Windows that are unloaded or exited are only gone once posted deferred deletions run. Without an
// event loop this has to be forced before a QPointer can read null.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects the items in list order, so a comparison with a QStringList checks their order as well
// as their contents.
QStringList entries(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

// init gives each test a fresh recording sound and a loaded main window. cleanup unloads the
// window unless a test has already deleted it, then requires it to be gone before the sound is
// dropped.
class Form1Test : public QObject {
    Q_OBJECT

    QPointer<Form1> form;
    // This is held in an optional so it can be created before the window opens, which lets the
    // start-up cue be recorded, and destroyed only after the window has been deleted.
    std::optional<ScopedRecordingSound> sound;

    // Returns the cue names recorded since the last clearCues, in the order they were played.
    Cues cues() { return (*sound)->cues(); }
    void clearCues() { (*sound)->clear(); }

    // Checks every column of one state against the live controls and reports each mismatch under
    // the state's name.
    void checkState(const State& s) {
        const QByteArray where = QByteArray("state ") + s.name;
        // A failing QVERIFY2 returns only from this lambda, so checkState goes on to its remaining
        // checks. CHECK_STATE is what ends the calling test.
        auto check = [&](bool actual, bool expected, const char* what) {
            QVERIFY2(actual == expected, (where + ": " + what).constData());
        };
        check(!form->entername->isHidden(), s.enternameShown, "entername shown");
        check(!form->startme->isHidden(), s.startmeShown, "startme shown");
        check(form->startme->isEnabled(), s.startmeEnabled, "startme enabled");
        check(!form->Stopme->isHidden(), s.stopmeShown, "Stopme shown");
        check(!form->Combo2->isHidden(), s.combo2Shown, "Combo2 shown");
        check(form->Combo2->isEnabled(), s.combo2Enabled, "Combo2 enabled");
        check(!form->Computer->isHidden(), s.computerShown, "Computer shown");
        check(form->Picture1->isEnabled(), s.tableEnabled, "Picture1 enabled");
        check(form->List1->isEnabled(), s.list1Enabled, "List1 enabled");
        check(form->Names->isEnabled(), s.namesEnabled, "Names enabled");
        check(form->Names->isChecked(), false, "Names checked");
        check(form->Help->menuAction()->isEnabled(), s.helpEnabled, "Help enabled");
        check(form->Timer1.isEnabled(), s.timerOn, "Timer1 enabled");
        check(!form->Flame(4).isHidden(), s.flameShown, "Flame(4) shown");
    }
// QVERIFY inside checkState cannot leave the calling test, so this macro asks QTest whether the
// test has failed and returns from the caller. That keeps later steps from running on a wrong
// state. The do/while(false) wrapper makes it a single statement under an if.
#define CHECK_STATE(s)                                                                             \
    do {                                                                                           \
        checkState(s);                                                                             \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

    // A pick, then the login dialog's Close with that character shown.
    void login(Character who) {
        // No dialog is opened here. The player row shows the pick, and loginClosed moves the
        // window into the Ready column, as fullRoadThroughEveryColumn checks.
        form->showPlayer(who);
        form->play.loginClosed();
    }

    void choose(const char* entry) {
        // Setting the text alone runs the opponent choice, with its portrait, skill, caption and
        // cue, as opponentChoiceCues shows. The entry must match a list entry in Latin-1.
        form->Combo2->setText(QString::fromLatin1(entry));
    }

    // Takes the activation away with a throwaway shown widget and gives it back to the form, so
    // the window's reactivation handling runs. The widget is destroyed on return.
    void reactivate() {
        QWidget other;
        other.show();
        toolkit::activate(other);
        toolkit::activate(*form);
    }

  private slots:
    // Called once, before any window is built, so every test's windows use the same registered
    // font families.
    void initTestCase() {
        toolkit::registerBundledFonts();
    }

    void init() {
        // Emplaced before openMainWindow so the cues Load plays are recorded;
        // startUpSelectsPobbinAndShowsTheDesign expects the Pobbin cue among them.
        sound.emplace();
        form = testing::openMainWindow();
    }

    void cleanup() {
        // form is null where an Exit test has already deleted the window; otherwise unload closes
        // it here.
        if (form)
            form->unload();
        flushDeletes();
        // The window must be deleted by this point. Only after that is the recording sound reset,
        // so nothing the window does on its way out outlives its sound.
        QVERIFY(form.isNull());
        sound.reset();
    }

    // ---- layout

    // Before Load, every control stands as designed.
    void designLayout() {
        // Built on the stack and never loaded, so these are the designed values before Load
        // changes them. The height is 9210 here, against 8295 after start-up.
        Form1 design(toolkit::TickDriver::Wake::Manual);
        QCOMPARE(design.windowTitle(), QString("Puckrush: By Dorvanel"));
        QCOMPARE(design.outerWidthTwips(), 4665.0);
        QCOMPARE(design.outerHeightTwips(), 9210.0);
        QCOMPARE(toolkit::backColor(*design.client()), 0x0080FFFFu);
        QVERIFY(!(design.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QFont windowFont = design.font();
        QCOMPARE(windowFont.family(), QString("MS Sans Serif"));

        // Labels designed centred. Games is the one label aligned right, and every other label is
        // expected to align left.
        const QStringList centred{"no", "CPUSkill", "skill", "Scorered", "Scoreblue",
                                  "BG", "Cpaddle",  "CPuck", "cheats"};
        // Controls designed hidden. They are skipped in the sweep below and checked separately
        // afterwards.
        const QStringList hidden{"startme", "Stopme", "Flame(4)", "Image2(9)"};
        for (const QObject* child : design.client()->children()) {
            const auto* w = qobject_cast<const QWidget*>(child);
            // Line controls, the designed-hidden controls and anything not visible in the unshown
            // design window (such as the portraits) are left out of the alignment and enabled
            // checks.
            if (!w || qobject_cast<const toolkit::Line*>(w) || hidden.contains(w->objectName()) ||
                !w->isVisibleTo(&design))
                continue;
            const QString name = w->objectName();
            const QByteArray where = name.toUtf8() + ": ";
            // List1 is the only swept control that starts disabled; every other one must be
            // enabled.
            QVERIFY2(w->isEnabled() == (name != "List1"), where + "enabled");
            if (const auto* l = qobject_cast<const QLabel*>(w)) {
                const Qt::Alignment expected = name == "Games"          ? Qt::AlignRight
                                               : centred.contains(name) ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
                QVERIFY2((l->alignment() & Qt::AlignHorizontal_Mask) == expected,
                         where + "alignment");
            }
        }
        // Each name must both exist under the client area and be hidden, so a renamed control
        // fails instead of passing silently.
        for (const QString& name : hidden) {
            const auto* w = design.client()->findChild<QWidget*>(name);
            QVERIFY2(w && !w->isVisibleTo(&design), qPrintable(name));
        }
        QVERIFY(design.no->frameShape() == QFrame::Box);
        // No portrait of any character, in either role, is visible before Load. find yields null
        // for a pair that has no portrait.
        for (const auto& m : characters::cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (const toolkit::Image* p = design.portraits.find(m.who, role))
                    QVERIFY(!p->isVisibleTo(&design));
    }

    // In each state of a match, with the options panel open (closing it cuts
    // the panel off), every shown control is inside the window and in plain sight.
    void layoutHoldsInEveryState() {
        // The panel is opened first, so that every state below is checked at the taller window
        // height.
        form->Gameset_Click();
        QVERIFY(form->Gameset->isChecked());
        auto check = [&](const char* state) {
            const QStringList faults = testing::layoutFaults(*form);
            QVERIFY2(faults.isEmpty(), qPrintable(QString(state) + ": " + faults.join("; ")));
        };
        check("start-up");
        // Stops at the first state with faults, so one layout error is not reported again under
        // the later states.
        if (QTest::currentTestFailed())
            return;
        login(Character::Wilfo);
        check("ready");
        if (QTest::currentTestFailed())
            return;
        form->startme_Click();
        check("playing");
        if (QTest::currentTestFailed())
            return;
        // The portrait store lies below the window, out of sight.
        const double bottom = toolkit::heightTwips(*form->client());
        for (const auto& m : characters::cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (const characters::Portrait* spec = characters::portraitSpec(m.who, role))
                    QVERIFY2(spec->store.top >= bottom, spec->control.name.data());
    }

    void designListsAndMenus() {
        Form1 design(toolkit::TickDriver::Wake::Manual);
        QStringList lengths;
        // Match lengths in the order they are listed.
        for (int i = 0; i < design.List1->count(); ++i)
            lengths << design.List1->item(i)->text();
        QCOMPARE(lengths, (QStringList{"1", "3", "5", "7", "9"}));

        QStringList opponents;
        // Combo2 lists the cast in cast order, each by its entry text.
        for (const auto& m : characters::cast)
            opponents << QString::fromUtf8(m.entry.data(), qsizetype(m.entry.size()));
        QCOMPARE(entries(*design.Combo2), opponents);
        QVERIFY(!design.Combo2->isEditable());
        // At design time nothing is selected; it is Load that selects Pobbin.
        QCOMPARE(design.Combo2->currentIndex(), -1);

        QCOMPARE(entries(*design.Combo1),
                 (QStringList{"Black", "Blue", "Green", "Light Yellow", "Red", "White", "Yellow"}));
        QCOMPARE(entries(*design.Combo3),
                 (QStringList{"Red", "Orange", "Yellow", "Grey", "Black", "Blue", "Green"}));
        QCOMPARE(entries(*design.Combo4), (QStringList{"Black", "Blue", "Green", "Grey", "Orange",
                                                       "Red", "White", "Yellow"}));
        // Designed texts for the three editable colour lists, whose items are typed-over fields
        // rather than fixed choices.
        QCOMPARE(design.Combo1->text(), QString("Light Yellow"));
        QCOMPARE(design.Combo3->text(), QString("Red"));
        QCOMPARE(design.Combo4->text(), QString("Grey"));
        for (const toolkit::ComboBox* box : {design.Combo1, design.Combo3, design.Combo4})
            QVERIFY(box->isEditable());

        QStringList titles;
        // Top-level menu captions, in menu-bar order.
        for (const QAction* menu : design.menus()->actions())
            titles << puckrush::testing::caption(menu);
        QCOMPARE(titles, (QStringList{"File", "Options", "Help"}));
        QCOMPARE(puckrush::testing::caption(design.Bye), QString("Exit"));
        QCOMPARE(design.Bye->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(puckrush::testing::caption(design.Names), QString("Login as"));
        QCOMPARE(puckrush::testing::caption(design.Gameset), QString("Options"));
        QVERIFY(design.Names->isCheckable() && !design.Names->isChecked());
        QVERIFY(design.Gameset->isCheckable() && !design.Gameset->isChecked());
        // The actions are File, Options and Help, in that order, as the titles check above has
        // established.
        const QList<QAction*> menus = design.menus()->actions();
        // The replay items come after Exit.
        QCOMPARE(menus[0]->menu()->actions(),
                 (QList<QAction*>{design.Bye, design.OpenReplay, design.SaveReplay}));
        // The game's own additions come after the designed items.
        QCOMPARE(menus[1]->menu()->actions().mid(0, 2),
                 (QList<QAction*>{design.Names, design.Gameset}));
        // The third menu is the window's Help member itself, not a copy of it.
        QCOMPARE(menus[2]->menu(), design.Help);
        QCOMPARE(design.Help->actions(), QList<QAction*>{design.About});
        QCOMPARE(puckrush::testing::caption(design.About), QString("About"));
    }

    // Flame(4) over the portraits over Label1; controls with a window of their
    // own in front of the labels and lines they touch.
    void overlapOrder() {
        // The stacking order among siblings follows their order in children(), so a smaller index
        // means further back.
        const QObjectList& stack = form->client()->children(); // back to front
        // The index of a named client-area control, or -1 if none has that name; the check below
        // requires each name to be found.
        auto depth = [&](const char* name) {
            return stack.indexOf(form->client()->findChild<QWidget*>(QString::fromLatin1(name)));
        };
        const auto label1 = stack.indexOf(form->Label1);
        const auto flame = stack.indexOf(&form->Flame(4));
        for (const auto& m : characters::cast)
            for (Role role : {Role::Player, Role::Opponent})
                if (toolkit::Image* p = form->portraits.find(m.who, role)) {
                    // Every existing portrait lies in front of Label1 and behind Flame(4), so the
                    // flame can be drawn over a loser's portrait.
                    QVERIFY(label1 < stack.indexOf(p));
                    QVERIFY(stack.indexOf(p) < flame);
                }
        // Each pair is (back, front): the second control must sit in front of the first.
        const std::array<std::pair<const char*, const char*>, 5> behind{{{"Games", "Picture1"},
                                                                         {"Sound2", "Sound"},
                                                                         {"Paddle", "Free"},
                                                                         {"Line5", "Combo2"},
                                                                         {"cheese", "Combo2"}}};
        for (const auto& [back, front] : behind)
            QVERIFY2(depth(back) >= 0 && depth(back) < depth(front), back);
    }

    // ---- match flow

    void startUpSelectsPobbinAndShowsTheDesign() {
        // The checks start before anything else happens in this test, so they see exactly what
        // Load leaves behind.
        CHECK_STATE(startUp);
        QCOMPARE(form->Computer->text(), QString("Pobbin"));
        QCOMPARE(form->Combo2->text(), QString("Pobbin"));
        QVERIFY(form->portraits.isShown(Character::Pobbin, Role::Opponent));
        QVERIFY(
            near(toolkit::left(form->portraits.image(Character::Pobbin, Role::Opponent)), 1560.0));
        QVERIFY(!characters::shownCharacter(form->portraits, Role::Player));
        QCOMPARE(form->no->text(), QString("3"));
        QCOMPARE(form->skill->text(), QString("50"));
        QCOMPARE(form->cpu->isEnabled(), false);
        // This is smaller than the designed 8295 by 9210 − 8295 = 915 twips of height, and the
        // width is 4710 against the designed 4665.
        QCOMPARE(form->outerHeightTwips(), 8295.0);
        QCOMPARE(form->outerWidthTwips(), 4710.0);
        // Load plays exactly one cue: the one for the opponent it selects.
        QCOMPARE(cues(), Cues{std::string(cues::pobbin)});
    }

    void loginButtonChecksNamesAndOpensTheDialog() {
        clearCues();
        // The login button both checks the Login as item and loads the dialog. The beat cue comes
        // first among those played.
        form->entername_Click();
        QVERIFY(form->Names->isChecked());
        QCOMPARE(cues().front(), std::string(cues::beat));
        QVERIFY(form->login.isLoaded());
    }

    void fullRoadThroughEveryColumn() {
        login(Character::Wilfo);
        CHECK_STATE(ready);

        // A score set before Start shows that Start resets both scores to 0.
        form->play.setScore(puckrush::engine::Side::Player, 2);
        form->startme_Click();
        CHECK_STATE(playing);
        QCOMPARE(form->Scorered->text(), QString("0"));
        QCOMPARE(form->Scoreblue->text(), QString("0"));
        // Start puts the puck at (120, 2760) with a downward speed of 200 and no sideways speed.
        QCOMPARE(form->engine.vars.puckx, 120.f);
        QCOMPARE(form->engine.vars.pucky, 2760.f);
        QCOMPARE(form->engine.vars.puckvy, 200.f);

        // A nonzero sideways speed shows that Stop clears both speeds, not just the one Start set.
        form->engine.vars.puckvx = 33;
        form->play.setScore(puckrush::engine::Side::Computer, 1);
        clearCues();
        form->Stopme_Click();
        CHECK_STATE(stopped);
        QVERIFY(form->cpu->isEnabled());
        QCOMPARE(form->engine.vars.puckvx, 0.f);
        QCOMPARE(form->engine.vars.puckvy, 0.f);
        // Stop leaves the computer's score of 1 on show, and the next Start clears it.
        QCOMPARE(form->Scoreblue->text(), QString("1")); // until the next Start
        QCOMPARE(cues(), Cues{std::string(cues::goAway)});

        form->startme_Click();
        CHECK_STATE(playing);
        QCOMPARE(form->Scoreblue->text(), QString("0"));

        // Ending a match as won loads the win window and moves to the Match over column.
        form->play.endMatch(engine::Result::Won);
        QVERIFY(form->win.isLoaded());
        CHECK_STATE(matchOver);
        // 6960 is the opponent row's top, as choosingThePlayersOwnCharacterShowsBothImages
        // confirms, so the flame sits over the opponent's portrait.
        QVERIFY(near(toolkit::top(form->Flame(4)), 6960.0)); // over the loser, the opponent

        // After the result window is unloaded and deleted, the window is in the After result
        // column, with the player's score back at 0.
        form->win.unload();
        flushDeletes();
        CHECK_STATE(afterResult);
        QCOMPARE(form->Scorered->text(), QString("0"));

        choose("Cow"); // a new opponent takes the flame away
        QVERIFY(form->Flame(4).isHidden());
        form->startme_Click();
        CHECK_STATE(playing);
    }

    void lostMatchThroughTheEnginesGoalPath() {
        login(Character::Pobbin);
        // A one-goal match, so the single goal scored below ends it.
        form->List1->setText("1");
        form->startme_Click();
        // A goal pending in the player's mouth, scored at the next tick.
        form->engine.vars.goal = true;
        form->engine.vars.puckx = 1500;
        form->engine.vars.pucky = 5500;
        // One tick turns the pending goal into a point for the computer. With a match length of 1
        // that loses the match and loads the lose window.
        form->engine.tick();
        QCOMPARE(form->Scoreblue->text(), QString("1"));
        QVERIFY(form->lose.isLoaded());
        CHECK_STATE(matchOver);
        // 6480 is the player row's top, so this time the flame marks the player.
        QVERIFY(near(toolkit::top(form->Flame(4)), 6480.0));
    }

    void aboutDuringAMatchPausesForGood() {
        login(Character::Wilfo);
        form->startme_Click();
        form->play.setScore(puckrush::engine::Side::Player, 2);
        // Opening About mid-match stops the timer straight away. After OK the match does not
        // resume, and the window stays in Paused.
        form->About_Click();
        QVERIFY(form->aboutBox.isLoaded());
        QVERIFY(!form->Timer1.isEnabled());
        form->aboutBox->ok.click();
        flushDeletes();
        CHECK_STATE(paused);

        // The next Start begins over: the player's 2 goes back to 0, and the opponent stays
        // Pobbin.
        form->startme_Click();
        CHECK_STATE(playing);
        QCOMPARE(form->Scorered->text(), QString("0"));
        QCOMPARE(form->Computer->text(), QString("Pobbin"));
    }

    void aboutBeforeTheFirstStartStopsTheIdleTick() {
        login(Character::Wilfo);
        // Here About stops the idle tick of Ready, and the tick stays off after OK, with the puck
        // still at its home place.
        form->About_Click();
        QVERIFY(!form->Timer1.isEnabled());
        form->aboutBox->ok.click();
        flushDeletes();
        QCOMPARE(form->engine.shapes.puck, engine::table::puckHome);
        QVERIFY(!form->Timer1.isEnabled());
    }

    void pendingGoalIsDroppedByTheNextStart() {
        login(Character::Wilfo);
        form->startme_Click();
        // A goal left pending when Stop is pressed does not survive the next Start: the tick after
        // that Start scores nothing for either side.
        form->engine.vars.goal = true;
        form->Stopme_Click();
        form->startme_Click();
        form->engine.tick();
        QCOMPARE(form->Scorered->text(), QString("0"));
        QCOMPARE(form->Scoreblue->text(), QString("0"));
    }

    void loginAsWithThePanelOpenKeepsThePanel() {
        login(Character::Wilfo);
        form->Gameset_Click();
        // 9885 is the open-panel height, against 8295 with the panel closed.
        QCOMPARE(form->outerHeightTwips(), 9885.0);
        clearCues();
        // Login as unchecks Options and locks the table, but it leaves the panel open at full
        // height, with Sound still at 1 and only the beat cue played.
        form->Names_Click();
        QVERIFY(form->Names->isChecked());
        QVERIFY(!form->Gameset->isChecked());
        QVERIFY(!form->Picture1->isEnabled());
        QCOMPARE(form->outerHeightTwips(), 9885.0);
        QCOMPARE(form->Sound->value(), 1);
        QCOMPARE(cues(), Cues{std::string(cues::beat)});
        // The menu item still closes the panel from the open height.
        form->Gameset_Click();
        // Gameset_Click still works from the unchecked state. It closes the panel, bringing the
        // height back down to 8295, and resets Sound to 0.
        QCOMPARE(form->outerHeightTwips(), 8295.0);
        QVERIFY(!form->Gameset->isChecked());
        QCOMPARE(form->Sound->value(), 0);
    }

    void startPlaysTheRivalCueOnlyForMarboAndHalvane_data() {
        // The character is stored as an int because the column type is int; the test casts it back
        // with Character(player).
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("cue");
        QTest::newRow("Halvane v Marbo")
            << int(Character::Halvane) << "Marbo" << QString::fromLatin1(cues::marboVsHalvane);
        QTest::newRow("Marbo v Halvane")
            << int(Character::Marbo) << "Halvane" << QString::fromLatin1(cues::marboVsHalvane);
        // An empty cue means Start must play nothing at all. Satan against Halvane has a cue when
        // the opponent is chosen (rivalPairs) but none at Start.
        QTest::newRow("Satan v Halvane") << int(Character::Satan) << "Halvane" << QString();
        QTest::newRow("Marbo v Satan") << int(Character::Marbo) << "Satan" << QString();
    }
    void startPlaysTheRivalCueOnlyForMarboAndHalvane() {
        QFETCH(int, player);
        QFETCH(QString, opponent);
        QFETCH(QString, cue);
        login(Character(player));
        choose(opponent.toLatin1().constData());
        // Cleared after the choice, so only what Start plays is compared.
        clearCues();
        form->startme_Click();
        QCOMPARE(cues(), cue.isEmpty() ? Cues{} : Cues{cue.toStdString()});
    }

    // ---- opponent choice

    void opponentChoiceCues_data() {
        // A value of -1 means no pick: opponentChoiceCues then skips showPlayer and the player-row
        // check.
        QTest::addColumn<int>("player"); // -1: none picked yet
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("cue");
        auto row = [](const char* name, int player, const char* entry, std::string_view cue) {
            QTest::newRow(name) << player << entry << QString::fromLatin1(cue);
        };
        row("Halvane v Marbo player", int(Character::Marbo), "Halvane", cues::marboVsHalvane);
        row("Halvane v Satan player", int(Character::Satan), "Halvane", cues::satanVsHalvane);
        row("Halvane v Pobbin player", int(Character::Pobbin), "Halvane", cues::halvane);
        row("Halvane, no player", -1, "Halvane", cues::halvane);
        row("Marbo v Halvane player", int(Character::Halvane), "Marbo", cues::marboVsHalvane);
        row("Satan v Halvane player", int(Character::Halvane), "Satan", cues::satanVsHalvane);
        row("Marbo v Satan player", int(Character::Satan), "Marbo", cues::marbo);
        row("Satan v Marbo player", int(Character::Marbo), "Satan", cues::satan);
        row("Grumbolt", -1, "Grumbolt", cues::beefcake);
        row("Alien", -1, "Alien", {});
        row("Freak", -1, "Freak", {});
        // The entry text differs from the row name; findEntry below must still map it to a cast
        // member.
        row("Zorgan", -1, "Grumbolt as Zorgan", {});
        row("Pig", -1, "Pig", {});
        row("Tobbo", -1, "Tobbo", cues::tobbo);
    }
    void opponentChoiceCues() {
        QFETCH(int, player);
        QFETCH(QString, entry);
        QFETCH(QString, cue);
        // This shows the pick only; the window does not go through loginClosed, so it stays in its
        // start-up column.
        if (player >= 0)
            form->showPlayer(Character(player));
        // The flame is shown beforehand so the test can confirm that choosing an opponent hides
        // it.
        form->Flame(4).show();
        clearCues();
        choose(entry.toLatin1().constData());
        QCOMPARE(cues(), cue.isEmpty() ? Cues{} : Cues{cue.toStdString()});

        // Maps the chosen entry back to its cast member. The checks that follow need exactly one
        // opponent portrait, that member's, with the skill bar and readout set to its skill.
        const auto who = characters::findEntry(entry.toStdString());
        QVERIFY(who);
        QVERIFY(characters::shownCharacter(form->portraits, Role::Opponent) == who);
        int shown = 0;
        for (const auto& m : characters::cast)
            shown += form->portraits.isShown(m.who, Role::Opponent);
        QCOMPARE(shown, 1);
        QCOMPARE(form->cpu->value(), characters::member(*who).skill);
        QCOMPARE(form->skill->text(), QString::number(characters::member(*who).skill));
        QCOMPARE(form->Computer->text(), entry);
        QVERIFY(form->Flame(4).isHidden());
        if (player >= 0) // the player's row is untouched
            QVERIFY(characters::shownCharacter(form->portraits, Role::Player) == Character(player));
    }

    void grandpaKeepsItsCaptionAcrossActivations() {
        choose("Grandpa");
        // Grandpa's caption differs from its list entry, and the choice sets the skill to 20.
        QCOMPARE(form->Computer->text(), QString("Wilfo's Grandpa"));
        QCOMPARE(form->cpu->value(), 20);
        // A skill changed by hand after the choice. Reactivation must keep the 70, not redo the
        // choice and restore 20, and it must play no cue.
        form->cpu->setValue(70);
        clearCues();
        reactivate();
        QCOMPARE(form->Combo2->text(), QString("Grandpa"));
        QCOMPARE(form->Computer->text(), QString("Wilfo's Grandpa"));
        QVERIFY(characters::shownCharacter(form->portraits, Role::Opponent) == Character::Grandpa);
        QCOMPARE(form->cpu->value(), 70);
        QCOMPARE(cues(), Cues{});
    }

    void repeatedActivationDoesNotRerunTheChoice() {
        // The same rule holds for the start-up choice: 85 survives reactivation, and no Pobbin cue
        // is played again.
        form->cpu->setValue(85);
        clearCues();
        reactivate();
        QCOMPARE(form->cpu->value(), 85);
        QCOMPARE(form->skill->text(), QString("85"));
        QCOMPARE(cues(), Cues{});
    }

    void choosingThePlayersOwnCharacterShowsBothImages() {
        login(Character::Pobbin);
        // The opponent changes away and back to the player's own character, so both rows show
        // Pobbin at once. The player row is at top 6480 and the opponent row at 6960.
        choose("Wilfo");
        choose("Pobbin");
        QVERIFY(form->portraits.isShown(Character::Pobbin, Role::Player));
        QVERIFY(form->portraits.isShown(Character::Pobbin, Role::Opponent));
        QVERIFY(near(toolkit::top(form->portraits.image(Character::Pobbin, Role::Player)), 6480.0));
        QVERIFY(
            near(toolkit::top(form->portraits.image(Character::Pobbin, Role::Opponent)), 6960.0));
    }

    // ---- options panel

    void optionsLabelOpensAndClosesThePanel() {
        // The Options label opens the panel: the height rises to 9885, Sound reads 1, Gameset is
        // checked and the skill bar is enabled. A second click undoes all four.
        form->Sound2_Click();
        QCOMPARE(form->outerHeightTwips(), 9885.0);
        QCOMPARE(form->Sound->value(), 1);
        QVERIFY(form->Gameset->isChecked());
        QVERIFY(form->cpu->isEnabled());
        form->Sound2_Click();
        QCOMPARE(form->outerHeightTwips(), 8295.0);
        QCOMPARE(form->Sound->value(), 0);
        QVERIFY(!form->Gameset->isChecked());
        QVERIFY(!form->cpu->isEnabled());
    }

    void optionsMenuToggles() {
        form->Gameset->trigger(); // as a click on the menu: Qt toggles the check first
        QCOMPARE(form->outerHeightTwips(), 9885.0);
        QVERIFY(form->Gameset->isChecked());
        QCOMPARE(form->Sound->value(), 1);
        form->Gameset->trigger();
        QCOMPARE(form->outerHeightTwips(), 8295.0);
        QVERIFY(!form->Gameset->isChecked());
        QVERIFY(!form->cpu->isEnabled());
    }

    void panelAreasAtBothHeights() {
        // Closed: the client area ends at Line4 (7680); open: below Line12 (9240),
        // still above the portrait store (9480).
        const double closed = toolkit::toTwips(form->client()->height());
        // A band of 60 twips either side of Line4's 7680.
        QVERIFY(closed >= 7620 && closed <= 7740);
        form->Sound2_Click();
        const double open = toolkit::toTwips(form->client()->height());
        // The open height is above the portrait store's 9480, so the store stays out of sight.
        QVERIFY(open >= 9240 && open < 9480);
    }

    // The keyboard reaches only what is in sight: with the panel closed, Tab
    // and the arrow keys never walk into it, and the skill bar takes the focus
    // and its keys while it is enabled.
    void keyboardStaysInSightAndDrivesTheSkillBar() {
        login(Character::Wilfo);
        // The panel's controls. Anything inside them, such as a combo's own field, counts as in
        // the panel.
        const QList<QWidget*> panel{form->Combo1, form->Combo3, form->Combo4, form->Free};
        const auto inPanel = [&panel](const QWidget* w) {
            return std::any_of(panel.begin(), panel.end(),
                               [w](QWidget* p) { return p == w || p->isAncestorOf(w); });
        };
        // Presses one key 30 times and records where the focus lands after each press.
        const auto walk = [this](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
            QList<QWidget*> reached;
            for (int step = 0; step < 30; ++step) {
                QTest::keyClick(QApplication::focusWidget(), key, mods);
                reached << QApplication::focusWidget();
            }
            return reached;
        };
        form->Sound->setFocus();
        // Arrows both ways and Tab, starting from Sound, must never put the focus on a panel
        // control while the panel is closed.
        QList<QWidget*> reached = walk(Qt::Key_Right) + walk(Qt::Key_Left) + walk(Qt::Key_Tab);
        for (const QWidget* w : reached)
            QVERIFY2(!inPanel(w), qPrintable(w->objectName()));
        QVERIFY(!reached.contains(form->cpu)); // disabled while the panel is closed
        form->Sound->setFocus();
        // Whatever control Down leaves the focus on, PageUp there must not change the background
        // colour.
        QTest::keyClick(form->Sound, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(toolkit::backColor(*form->client()), 0x0080FFFFu);

        form->Sound2_Click();
        // With the panel open, Tab reaches at least four panel stops and the skill bar.
        reached = walk(Qt::Key_Tab);
        QVERIFY(std::count_if(reached.begin(), reached.end(), inPanel) >= 4);
        QVERIFY(reached.contains(form->cpu));
        form->cpu->setFocus();
        QVERIFY(form->cpu->hasFocus());
        // The skill moves in steps of 5 and pages of 20: 50 → Right 55 → Up twice 45 → PageDown 65
        // → PageUp twice 25 → End 100 → Home 0. So Up and PageUp lower the skill here, while Right
        // and PageDown raise it.
        QTest::keyClick(form->cpu, Qt::Key_Right);
        QCOMPARE(form->skill->text(), QString("55"));
        QTest::keyClick(form->cpu, Qt::Key_Up);
        QTest::keyClick(form->cpu, Qt::Key_Up);
        QCOMPARE(form->skill->text(), QString("45"));
        QTest::keyClick(form->cpu, Qt::Key_PageDown);
        QCOMPARE(form->skill->text(), QString("65"));
        QTest::keyClick(form->cpu, Qt::Key_PageUp);
        QTest::keyClick(form->cpu, Qt::Key_PageUp);
        QCOMPARE(form->skill->text(), QString("25"));
        QTest::keyClick(form->cpu, Qt::Key_End);
        QCOMPARE(form->skill->text(), QString("100"));
        QTest::keyClick(form->cpu, Qt::Key_Home);
        QCOMPARE(form->skill->text(), QString("0"));

        form->Combo3->setFocus();
        // The panel closes while Combo3 has the focus. The focus must then land on some control
        // outside the panel, not on nothing.
        form->Sound2_Click(); // the panel closes over the focused control
        QVERIFY(QApplication::focusWidget() && !inPanel(QApplication::focusWidget()));
    }

    void stopEnablesSkillUntilThePanelCloses() {
        login(Character::Wilfo);
        form->startme_Click();
        // Stop enables the skill bar even with the panel closed. Opening and then closing the
        // panel disables it again.
        form->Stopme_Click();
        QVERIFY(form->cpu->isEnabled());
        form->Sound2_Click();
        form->Sound2_Click();
        QVERIFY(!form->cpu->isEnabled());
    }

    void skillReadout() {
        // The readout is checked at both ends of the range and at a single digit.
        for (int value : {0, 5, 100}) {
            form->cpu->setValue(value);
            QCOMPARE(form->skill->text(), QString::number(value));
        }
    }

    void matchLengthReadout() {
        // The match length chosen in List1 shows in the no label and sets the match model's
        // length.
        form->List1->setText("7");
        QCOMPARE(form->no->text(), QString("7"));
        QCOMPARE(form->play.matchLength(), 7);
    }

    void paddleFreeTwiceLeavesItClearWithACueEachClick() {
        form->Paddle_Click();
        // The first click sets Free to 1 and frees the paddle; the second click clears it again.
        QCOMPARE(form->Free->value(), 1);
        QVERIFY(form->play.paddleFree());
        QCOMPARE(cues().size(), std::size_t(3)); // Pobbin at start-up, then the cue twice
        form->Paddle_Click();
        QCOMPARE(form->Free->value(), 0);
        QCOMPARE(cues(), (Cues{std::string(cues::pobbin), std::string(cues::noOneHas),
                               std::string(cues::noOneHas), std::string(cues::noOneHas)}));
    }

    void paddleColours() {
        // Every row of the paddle table is applied through Combo3_Click and read back from the
        // table's first paddle.
        for (const auto& row : colours::paddle) {
            form->Combo3->setText(QString::fromLatin1(row.item));
            form->Combo3_Click();
            QCOMPARE(form->Picture1->paddle1Color(), row.colour);
        }
        // Checks the stored colour value for the Black row.
        QCOMPARE(colours::find(colours::paddle, "Black")->colour, 0x000C0C0Cu);
    }

    void puckColours() {
        for (const auto& row : colours::puck) {
            form->Combo4->setText(QString::fromLatin1(row.item));
            form->Combo4_Click();
            QCOMPARE(form->Picture1->puckColor(), row.colour);
        }
        // The text is set without Combo4_Click, and the colour still changes, so for the puck a
        // text change alone applies it.
        form->Combo4->setText("Orange");
        QCOMPARE(form->Picture1->puckColor(), 0x000080FFu);
    }

    void backgroundColours() {
        // The skill readout's own back colour is kept, to show that backgrounds do not repaint it.
        const auto skillBack = toolkit::backColor(*form->skill);
        for (const auto& row : colours::background) {
            form->Combo1->setText(QString::fromLatin1(row.item));
            form->Combo1_Click();
            QCOMPARE(toolkit::backColor(*form->client()), row.back);
            // Every one of these panel controls follows the chosen background.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     form->CPUSkill, form->Games, form->Sound2, form->BG, form->cheats,
                     form->Paddle, form->Cpaddle, form->CPuck, form->Sound, form->Free})
                QCOMPARE(toolkit::backColor(*w), row.back);
            // These two labels also take the row's text colour, which is stored in BGR and
            // converted with fromBgr.
            for (QWidget* w : std::initializer_list<QWidget*>{form->CPUSkill, form->Paddle})
                QCOMPARE(w->palette().color(QPalette::WindowText), toolkit::fromBgr(row.text));
        }
        // The skill readout and Label1 keep their own back colours through every background.
        QCOMPARE(toolkit::backColor(*form->skill), skillBack);
        QCOMPARE(toolkit::backColor(*form->Label1), 0x0080C0FFu);
    }

    void typedColourNamesChangeNothing() {
        // Typed into the field; even a click then compares with letter case.
        form->Combo3->lineEdit()->setText("orange");
        // "orange" matches no item because the comparison is case-sensitive, so the paddle keeps
        // the colour it had. Likewise "Purple", which is in no list at all, leaves the designed
        // background.
        form->Combo3_Click();
        QCOMPARE(form->Picture1->paddle1Color(), 0x000000FFu);
        form->Combo1->lineEdit()->setText("Purple");
        form->Combo1_Click();
        QCOMPARE(toolkit::backColor(*form->client()), 0x0080FFFFu);
    }

    // ---- assistive technology

    // Every control of every window has a role and its tooltip as its
    // description, and is named in words the player reads on the screen: never
    // by its design name, and never nameless where it takes the focus or a
    // click. Pictures are named after what they show.
    void everyControlIsNamedForAssistiveTechnology() {
        // What a control shows the player: its caption, text or picture's
        // title; for a control without words, the words the program names it by.
        const auto shows = [](const QWidget* w) {
            // A control's words are looked for in this order: the name the program gives it, then
            // a label's, button's or field's text, and last the property holding what the control
            // shows.
            if (const QString named = w->property("puckrushNamed").toString(); !named.isEmpty())
                return named;
            if (const auto* label = qobject_cast<const QLabel*>(w))
                return label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                return button->text();
            if (const auto* field = qobject_cast<const QLineEdit*>(w))
                return field->text();
            return w->property("puckrushShows").toString();
        };
        // A control counts as interactive if it takes the focus or is one of Qt's clickable or
        // editable kinds. Such a control must never have an empty accessible name.
        const auto interactive = [](const QWidget* w) {
            return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w) ||
                   qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QComboBox*>(w) ||
                   qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w);
        };
        // The faults found on a window, after the number of controls swept.
        const auto sweep = [&](toolkit::Form& window) {
            // Slot 0 is reserved for the count of controls swept and is filled in at the end, so a
            // list of size 1 means no faults were found.
            QStringList found{QString()};
            int controls = 0;
            for (QWidget* w : window.client()->findChildren<QWidget*>()) {
                // Qt's own parts of a control (a list's viewport, a combo's field)
                // are left out; the game's controls and those Qt's it places are in.
                const bool ours = QByteArray(w->metaObject()->className()).startsWith("puckrush::");
                if (!ours && w->parentWidget() != window.client())
                    continue;
                ++controls;
                QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
                const QString name = access ? access->text(QAccessible::Name) : QString();
                // A fault if the accessible name is just the object name while the screen shows
                // different words.
                const bool designName = name == w->objectName() && name != shows(w);
                // A fault if there is no interface, a generic Client role, a design name, a
                // nameless interactive control, or, for the game's own controls, a description
                // that differs from the tooltip.
                if (!access || access->role() == QAccessible::Client || designName ||
                    (name.isEmpty() && interactive(w)) ||
                    (ours && access->text(QAccessible::Description) != w->toolTip()))
                    found << window.windowTitle() + ": " + w->metaObject()->className() + " " +
                                 w->objectName() + " [" + name + "]";
            }
            found[0] = QString::number(controls);
            return found;
        };
        const auto check = [&sweep](toolkit::Form* window, int atLeast) {
            QVERIFY(window);
            const QStringList found = sweep(*window);
            QVERIFY2(found.size() == 1, qPrintable(found.join(", ")));
            // The minimum count keeps a sweep that finds almost nothing from passing by default.
            QVERIFY(found[0].toInt() >= atLeast);
        };
        // Each window is swept in turn while it is loaded and then unloaded, starting with the
        // main window with its panel open.
        form->Gameset_Click(); // the options panel open
        check(form, 80);
        login(Character::Wilfo);
        form->Names_Click();
        check(form->login.get(), 20);
        form->login.unload();
        form->About_Click();
        check(form->aboutBox.get(), 10);
        form->aboutBox.unload();
        // The result windows are loaded straight from endMatch, without a Start beforehand.
        form->play.endMatch(engine::Result::Won);
        check(form->win.get(), 40);
        form->win.unload();
        form->play.endMatch(engine::Result::Lost);
        check(form->lose.get(), 40);
        form->lose.unload();
        form->Records_Click();
        check(form->recordsWindow.get(), 15);
        form->recordsWindow.unload();

        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        // Named by their label, by their tooltip, or by the text they show.
        QCOMPARE(name(form->List1), QString("Games"));
        QCOMPARE(name(form->cpu), QString("CPU skill"));
        QCOMPARE(name(form->Sound), QString("Options"));
        QCOMPARE(name(form->Free), QString("Paddle Free"));
        QCOMPARE(name(form->Combo1), QString("Background Colour"));
        QCOMPARE(name(form->Combo2), QString("Select Your opponent"));
        form->Names_Click();
        QCOMPARE(name(&form->login->txtUserName), QString("Nick Name"));
        form->login.unload();
        form->About_Click();
        QCOMPARE(name(&form->aboutBox->Text1), form->aboutBox->Text1.text());
        form->aboutBox.unload();
        QCOMPARE(name(form->entername), QString("Login"));
        QCOMPARE(name(form->Sound2), QString("Options"));
        QCOMPARE(name(form->Picture1), QString("Air table"));
        QCOMPARE(name(&form->Flame(4)), QString("Flame"));
        QCOMPARE(name(&form->Pobbin(13)), QString("Pobbin"));
        QCOMPARE(name(&form->portraits.image(Character::GrumboltAsZorgan, Role::Opponent)),
                 QString("Grumbolt as Zorgan"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&form->Pobbin(13))->role(),
                 QAccessible::Graphic);
        // Combo2's accessible value is the chosen opponent that Load selected.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Combo2)->text(QAccessible::Value),
                 QString("Pobbin"));
    }

    // ---- the table

    void tableMovesThePaddleOnlyWhileEnabled() {
        const auto home = form->engine.shapes.paddle1;
        // Before any match the table is disabled, so a mouse move leaves the paddle where it was.
        form->Picture1_MouseMove(500, 1000);
        QCOMPARE(form->engine.shapes.paddle1, home);
        login(Character::Wilfo);
        form->startme_Click();
        form->Picture1_MouseMove(500, 1000);
        // Both x values sit 120 below the mouse's. y reads 2880 while the paddle is not free, and
        // once Paddle has freed it, 880, again 120 below the mouse.
        QCOMPARE(form->engine.shapes.paddle1, (engine::Point{380, 2880}));
        form->Paddle_Click();
        form->Picture1_MouseMove(60, 1000);
        QCOMPARE(form->engine.shapes.paddle1, (engine::Point{-60, 880}));
    }

    // The score box shows the model's score; nothing reads a score back from it.
    void scoreBoxShowsTheScore() {
        // Text typed into the score box does not change the model's score.
        form->Scorered->setText("abc");
        QCOMPARE(form->play.score(engine::Side::Player), 0);
        // Setting the model's score updates its own box and leaves the other side's box at 0.
        form->play.setScore(engine::Side::Computer, 5);
        QCOMPARE(form->Scoreblue->text(), QString("5"));
        QCOMPARE(form->play.score(engine::Side::Computer), 5);
        QCOMPARE(form->Scorered->text(), QString("0"));
    }

    // ---- portrait clicks

    void familyClicks_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("cue");
        // Several members of each portrait family are tried, and every member of a family plays
        // that family's cue.
        for (int i : {0, 4, 13})
            QTest::addRow("Pobbin(%d)", i) << "Pobbin" << i << QString::fromLatin1(cues::pobbin);
        for (int i : {0, 2})
            QTest::addRow("Wilfo(%d)", i) << "Wilfo" << i << QString::fromLatin1(cues::barfed);
        for (int i : {0, 1})
            QTest::addRow("Grumbolt(%d)", i)
                << "Grumbolt" << i << QString::fromLatin1(cues::beefcake);
    }
    void familyClicks() {
        QFETCH(QString, family);
        QFETCH(int, index);
        QFETCH(QString, cue);
        auto& members = family == "Pobbin"  ? form->Pobbin
                        : family == "Wilfo" ? form->Wilfo
                                            : form->Grumbolt;
        // Fails first if the family has no member at this index, rather than failing on the
        // lookup.
        QVERIFY(members.contains(index));
        clearCues();
        // The click is emitted as a signal, bypassing mouse handling;
        // pobbinDecorationClickedWithTheMouse covers a real click.
        emit members(index).click();
        QCOMPARE(cues(), Cues{cue.toStdString()});
    }

    void otherPortraitsAreSilent() {
        clearCues();
        // Portraits outside these three families play nothing when clicked, in either role.
        emit form->portraits.image(Character::Satan, Role::Opponent).click();
        emit form->portraits.image(Character::Tobbo, Role::Player).click();
        QCOMPARE(cues(), Cues{});
    }

    void pobbinDecorationClickedWithTheMouse() {
        clearCues();
        QTest::mouseClick(&form->Pobbin(13), Qt::LeftButton);
        QCOMPARE(cues(), Cues{std::string(cues::pobbin)});
    }

    // ---- Exit

    void exitFromEveryOpenWindow_data() {
        QTest::addColumn<QString>("open");
        // The empty open value means only the main window is open. The "playing" rows also start a
        // match before Exit.
        QTest::addColumn<QString>("how"); // the Exit menu item, its F9 key, the title bar
        QTest::newRow("start-up") << ""
                                  << "menu";
        QTest::newRow("playing, F9") << "playing"
                                     << "F9";
        QTest::newRow("login open") << "login"
                                    << "menu";
        QTest::newRow("playing, about open") << "about"
                                             << "menu";
        QTest::newRow("won, result open") << "win"
                                          << "menu";
        QTest::newRow("lost, result open") << "lose"
                                           << "menu";
        QTest::newRow("closed by its title bar") << ""
                                                 << "close";
        QTest::newRow("closed with the login open") << "login"
                                                    << "close";
        QTest::newRow("closed with a result open") << "lose"
                                                   << "close";
    }
    void exitFromEveryOpenWindow() {
        QFETCH(QString, open);
        QFETCH(QString, how);
        // Every route first logs in as Pobbin, so Start is available to the rows that need a
        // match.
        login(Character::Pobbin);
        if (open == "login")
            form->Names_Click();
        if (open == "playing" || open == "about" || open == "win" || open == "lose")
            form->startme_Click();
        if (open == "about")
            form->About_Click();
        if (open == "win")
            form->play.endMatch(engine::Result::Won);
        if (open == "lose")
            form->play.endMatch(engine::Result::Lost);
        // Every window that might be open is captured now, so the test can check after Exit that
        // each one was deleted. A window never loaded gives a null pointer, which passes.
        QPointer<frmLogin> dialog = form->login.get();
        QPointer<frmAbout> about = form->aboutBox.get();
        QPointer<Win> won = form->win.get();
        QPointer<loose> lost = form->lose.get();

        if (how == "close") {
            // The title bar's close button, as the close route.
            form->close();
        } else if (how == "F9") {
            // The window must be active for F9, the Exit shortcut, to reach it.
            toolkit::activate(*form);
            QTest::keyClick(form, Qt::Key_F9);
        } else {
            form->Bye->trigger();
        }
        // Every route, whether the menu item, F9 or a close, must put the match model into its
        // exiting state.
        QVERIFY(form->play.exiting());
        flushDeletes();
        // The main window and every window it had open are gone once the deferred deletions have
        // run.
        QVERIFY(form.isNull());
        QVERIFY(dialog.isNull() && about.isNull() && won.isNull() && lost.isNull());
    }
};

// A custom main is used so the screen setup can happen before the application object is created.
int main(int argc, char* argv[]) {
    // A screen with room for the options panel below the score box.
    QTemporaryDir dir;
    // dir is declared first so it lives as long as the application. If the screen setup fails, the
    // run ends with 1 before any test is run.
    if (!puckrush::testing::useScreens(dir, {{"screen", QRect(0, 0, 1280, 1024)}}))
        return 1;
    QApplication app(argc, argv);
    // A single instance of the test object, run with the command-line arguments so QTest can
    // select functions and rows.
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
