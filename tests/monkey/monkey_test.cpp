// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey: seeded random input on the real windows, headless. Each step
// clicks a control a player could reach, picks a menu item, types a key into
// the focused window, moves the pointer over the table, lets the tick run,
// activates or closes a window, or now and then exits the game; after every
// step the invariants of the match flow are checked. A failure names its seed
// and the steps that led to it, so the run can be replayed with
// PUCKRUSH_MONKEY_SEED=<seed>.
#include "about/frmabout.h"
#include "about/links.h"
#include "cast/roster.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "results/resultwindow.h"
#include "sound/sound.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace puckrush;
using characters::Character;
using characters::Role;

namespace {

constexpr int stepsPerSeed = 3000;
// Seeds whose runs reach the end of several matches.
constexpr std::array<std::uint32_t, 6> fixedSeeds{3u, 5u, 8u, 18u, 20u, 30u};

// Drains the event queue four times over, since handling one posted event can post more, then runs
// the deferred deletes so windows closed with deleteLater are really gone; only then do the
// QPointer to the main window and liveForms() see the end of a window.
void settle() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The game's windows that are open now, in creation order.
std::vector<toolkit::Form*> openForms() {
    std::vector<toolkit::Form*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<toolkit::Form*>(w); f && f->isLoadedForm() && f->isVisible())
            forms.push_back(f);
    // The application keeps its windows in a hash; a fixed order keeps a seed's run the same.
    std::sort(forms.begin(), forms.end(), [](const toolkit::Form* a, const toolkit::Form* b) {
        return std::strcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
    });
    return forms;
}

// Counts every top-level Form, shown or hidden, loaded or not, unlike openForms(); a window that
// lingers hidden after Exit still counts here.
int liveForms() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<toolkit::Form*>(w))
            ++n;
    return n;
}

// Names a widget in the step log as "window title / object name", falling back to the class name
// when the widget has no object name.
QString describe(const QWidget& w) {
    const QString name = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className())
                                                  : w.objectName();
    return w.window()->windowTitle() + QStringLiteral(" / ") + name;
}

// A point of `w` that is not clipped away by its window (the options panel
// below a closed window's edge cannot be clicked).
std::optional<QPoint> reachablePoint(const QWidget& w, std::mt19937& rng) {
    // A widget that is hidden or fully covered has an empty region, and the caller then clicks
    // nothing.
    const QRegion region = w.visibleRegion();
    if (region.isEmpty())
        return std::nullopt;
    // One rectangle of the region is chosen by index, then a point inside it; a rectangle in a
    // non-empty region has a positive width and height, so neither modulo can divide by zero.
    const auto rects = std::vector<QRect>(region.begin(), region.end());
    const QRect r = rects[rng() % rects.size()];
    return QPoint(r.left() + int(rng() % unsigned(r.width())),
                  r.top() + int(rng() % unsigned(r.height())));
}

// The widget kinds a player can act on with the mouse; everything else in a window is skipped as a
// click target.
bool clickable(const QWidget& w) {
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const toolkit::Label*>(&w) ||
           qobject_cast<const toolkit::Image*>(&w) ||
           qobject_cast<const toolkit::PictureBox*>(&w) || qobject_cast<const QListWidget*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QScrollBar*>(&w) ||
           qobject_cast<const QLineEdit*>(&w);
}

// Drives one seeded run: step() picks an action, run() settles the events and checks the
// invariants after each one, and every action is logged so report() can list how a fault was
// reached. An exit through the menu, F9 or the main window's close button ends a "life" and starts
// a new game; lives_, matchesEnded_ and playingSteps_ are counted for the summary line.
class Monkey {
  public:
    // The seed is kept for the report and also seeds the generator, so the same seed replays the
    // same sequence of actions.
    explicit Monkey(std::uint32_t seed) : seed_(seed), rng_(seed) {}

    // Runs the steps; returns an empty string, or what went wrong.
    QString run(int steps) {
        // The loop stops at the first fault; if all steps pass, the game is exited through
        // Bye_Click and nothing may outlive it.
        startGame();
        for (int i = 0; i < steps; ++i) {
            step();
            settle();
            if (QString fault = check(); !fault.isEmpty())
                return fault;
        }
        log("Exit");
        // form_ is a QPointer, so it is null when the last life ended in a failed restart and left
        // no main window.
        if (form_)
            form_->Bye_Click();
        settle();
        return checkEnded();
    }

    // Steps are numbered from 1 in the order they were logged, across every life of the run.
    QString report(const QString& fault) const {
        QString text = QStringLiteral("monkey seed %1 failed after %2 steps: %3\nsteps:\n")
                           .arg(seed_)
                           .arg(steps_.size())
                           .arg(fault);
        for (std::size_t i = 0; i < steps_.size(); ++i)
            text += QStringLiteral("  %1. %2\n").arg(i + 1).arg(steps_[i]);
        return text;
    }

    int lives() const { return lives_; }
    int matchesEnded() const { return matchesEnded_; }
    int playingSteps() const { return playingSteps_; }

  private:
    void log(const QString& what) { steps_.push_back(what); }

    // Lives as long as the Monkey, so every life of one seed saves and opens the same replay file,
    // and a later life can open what an earlier one saved.
    QTemporaryDir replays_;

    // n must be nonzero; the modulo of the generator's output gives a value from 0 to n - 1.
    unsigned pick(unsigned n) { return unsigned(rng_() % n); }

    void startGame() {
        ++lives_;
        log(QStringLiteral("start the game"));
        // The tick is not woken by a real timer; runTicks() emits Timer1's tick itself, which
        // keeps a seed's run repeatable.
        form_ = new Form1(toolkit::TickDriver::Wake::Manual);
        // Replays saved and opened in a folder of the run's own.
        const QString replay = replays_.filePath(QStringLiteral("monkey.puckrush"));
        // The replay file dialogs are replaced by the run's own file, and problem messages go into
        // the step log instead of a message box.
        form_->askReplayToOpen = [replay] { return replay; };
        form_->askReplayToSave = [replay](const QString&) { return replay; };
        form_->tellReplayProblem = [this](const QString& sentence) {
            log(QStringLiteral("told: %1").arg(sentence));
        };
        form_->load();
        form_->show();
        toolkit::activate(*form_);
        // A new life has no known match length until checkScores() sees a fresh 0 : 0 match.
        matchLength_.reset();
    }

    void step() {
        // Out of 1000: 280 clicks, 60 menu items, 140 keys, 160 pointer runs, 290 tick runs, 40
        // activations, 28 closes and 2 exits.
        const unsigned roll = pick(1000);
        if (roll < 280)
            clickControl();
        else if (roll < 340)
            chooseMenu();
        else if (roll < 480)
            pressKey();
        else if (roll < 640)
            moveOverTable();
        else if (roll < 930)
            runTicks();
        else if (roll < 970)
            activateWindow();
        else if (roll < 998)
            closeWindow();
        else
            exitGame();
    }

    void clickControl() {
        // Mostly the active window, as a player would; now and then any other.
        const auto forms = openForms();
        toolkit::Form* active = toolkit::Form::activeForm();
        // Seven times in ten the active window is used when it is visible; otherwise any open
        // window is drawn from the fixed order of openForms().
        toolkit::Form* f = active && active->isVisible() && pick(10) < 7
                               ? active
                               : forms[pick(unsigned(forms.size()))];
        std::vector<QWidget*> targets;
        {
            // Only widgets under the window's client area are targets; the menu bar is reached
            // through chooseMenu() instead.
            for (QWidget* w : f->client()->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && clickable(*w) &&
                    !w->visibleRegion().isEmpty())
                    targets.push_back(w);
        }
        if (targets.empty())
            return log(QStringLiteral("click: nothing to click in %1").arg(f->windowTitle()));
        QWidget* w = targets[pick(unsigned(targets.size()))];
        // The popup itself is not opened: the index is set and activated is emitted as the popup
        // would do, so handlers connected to activated run just as they do for a player's choice.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
            // Choosing from the drop-down list: the popup sets the entry and
            // reports the choice.
            const int index = int(pick(unsigned(combo->count())));
            log(QStringLiteral("choose %1 in %2").arg(combo->itemText(index), describe(*w)));
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(w); list && list->count() > 0) {
            QListWidgetItem* item = list->item(int(pick(unsigned(list->count()))));
            log(QStringLiteral("click %1 in %2").arg(item->text(), describe(*w)));
            // visualItemRect is in viewport coordinates, so the click goes to the viewport at the
            // item's centre.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
            return;
        }
        // Any other widget gets a click at a random unclipped point; when none is left, the step
        // ends without a log line.
        const auto at = reachablePoint(*w, rng_);
        if (!at)
            return;
        log(QStringLiteral("click %1 at (%2, %3)").arg(describe(*w)).arg(at->x()).arg(at->y()));
        QTest::mouseClick(w, Qt::LeftButton, {}, *at);
    }

    void chooseMenu() {
        std::vector<QAction*> actions;
        // Only items of enabled menus are offered, skipping separators and Bye, so exits happen
        // only at exitGame()'s rate of 2 in 1000.
        for (QAction* top : form_->menus()->actions())
            if (QMenu* menu = top->menu(); menu && menu->isEnabled() && top->isEnabled())
                for (QAction* a : menu->actions())
                    if (a->isEnabled() && !a->isSeparator() && a != form_->Bye)
                        actions.push_back(a);
        if (actions.empty())
            return log(QStringLiteral("menu: nothing enabled"));
        QAction* a = actions[pick(unsigned(actions.size()))];
        log(QStringLiteral("menu %1").arg(a->text()));
        a->trigger();
    }

    void pressKey() {
        // Keys go to the focused window, or to the active form's window when nothing has focus.
        QWindow* window = QGuiApplication::focusWindow();
        if (!window) {
            if (toolkit::Form* active = toolkit::Form::activeForm())
                window = active->windowHandle();
        }
        if (!window)
            return log(QStringLiteral("key: no focused window"));
        static constexpr std::string_view printable = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQR"
                                                      "STUVWXYZ0123456789 .,;:!?'\"-_/\\()[]@#*+=";
        // One in ten each for Enter, Backspace and an arrow; the other seven in ten type one
        // printable character.
        const unsigned kind = pick(10);
        if (kind == 0) {
            log(QStringLiteral("key Enter in %1").arg(window->title()));
            QTest::keyClick(window, Qt::Key_Return);
        } else if (kind == 1) {
            log(QStringLiteral("key Backspace in %1").arg(window->title()));
            QTest::keyClick(window, Qt::Key_Backspace);
        } else if (kind == 2) {
            const Qt::Key arrow = pick(2) ? Qt::Key_Down : Qt::Key_Up;
            log(QStringLiteral("key %1 in %2")
                    .arg(arrow == Qt::Key_Down ? "Down" : "Up", window->title()));
            QTest::keyClick(window, arrow);
        } else {
            const char c = printable[pick(unsigned(printable.size()))];
            log(QStringLiteral("key '%1' in %2").arg(QChar::fromLatin1(c)).arg(window->title()));
            QTest::keyClick(window, c);
        }
    }

    void moveOverTable() {
        QWidget* table = form_->Picture1;
        // From 1 to 12 moves; in half of the runs each move lands near the puck.
        const int moves = 1 + int(pick(12));
        const bool chase = pick(2) == 0; // a player who goes for the puck
        log(QStringLiteral("%1 pointer moves over the table%2")
                .arg(moves)
                .arg(chase ? QStringLiteral(", at the puck") : QString()));
        for (int i = 0; i < moves; ++i) {
            // A little beyond the table too: the pointer crosses its edges.
            QPointF at(int(pick(unsigned(table->width() + 20))) - 10,
                       int(pick(unsigned(table->height() + 20))) - 10);
            if (chase) {
                const engine::Point puck = form_->engine.shapes.puck;
                // Each chasing move lands within 10 pixels either way of toPixels(puck.left +
                // 127), toPixels(puck.top + 127), following the puck as it moves between ticks.
                at = QPointF(toolkit::toPixels(puck.left + 127) + int(pick(21)) - 10,
                             toolkit::toPixels(puck.top + 127) + int(pick(21)) - 10);
            }
            // A plain move with no button held, sent straight to the table with its position
            // mapped to the screen.
            QMouseEvent move(QEvent::MouseMove, at, table->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(table, &move);
        }
    }

    // As the driver runs them: the tick signal, only while Timer1 is enabled.
    void runTicks() {
        // Half the runs are long (100 to 1499 ticks) and half are short (1 to 40), so both whole
        // matches and fine-grained play get covered.
        const int ticks = pick(2) == 0 ? 100 + int(pick(1400)) : 1 + int(pick(40));
        int ran = 0;
        // The loop ends early when Timer1 is switched off or a result window loads, so check()
        // sees a result as soon as it appears; the log records the ticks actually run, for example
        // 37 of a planned 900.
        while (ran < ticks && form_ && form_->Timer1.isEnabled()) {
            emit form_->Timer1.tick();
            ++ran;
            if (form_->win.isLoaded() || form_->lose.isLoaded())
                break;
        }
        log(QStringLiteral("%1 ticks").arg(ran));
    }

    void activateWindow() {
        const auto forms = openForms();
        toolkit::Form* f = forms[pick(unsigned(forms.size()))];
        log(QStringLiteral("activate %1").arg(f->windowTitle()));
        toolkit::activate(*f);
    }

    // The title bar's close button: only windows that have one.
    void closeWindow() {
        std::vector<toolkit::Form*> closable;
        for (toolkit::Form* f : openForms())
            if (f->windowFlags() & Qt::WindowCloseButtonHint)
                closable.push_back(f);
        // The main window is closed rarely, so a life reaches deep states.
        std::erase_if(closable, [this](toolkit::Form* f) { return f == form_ && pick(20) != 0; });
        if (closable.empty())
            return log(QStringLiteral("close: no window to close"));
        toolkit::Form* f = closable[pick(unsigned(closable.size()))];
        log(QStringLiteral("close %1 by its title bar").arg(f->windowTitle()));
        const bool main = f == form_;
        f->close();
        // Closing the main window by its title bar is an exit, so the same end checks and restart
        // apply.
        if (main)
            restartAfterExit();
    }

    void exitGame() {
        // Half the exits go through the Exit menu item, half through F9 sent to the main window.
        if (pick(2) == 0) {
            log(QStringLiteral("menu Exit"));
            form_->Bye->trigger();
        } else {
            log(QStringLiteral("key F9"));
            QTest::keyClick(form_->windowHandle(), Qt::Key_F9);
        }
        // The main window is still loaded, so no exit happened and this life goes on.
        if (form_ && form_->isLoadedForm())
            return; // the shortcut did not reach the window
        restartAfterExit();
    }

    void restartAfterExit() {
        // Deferred deletes must run before checkEnded() can see whether the windows are gone.
        settle();
        if (QString fault = checkEnded(); !fault.isEmpty()) {
            // The fault is kept, and no new game is started; check() returns it after this step.
            ended_ = fault;
            return;
        }
        startGame();
    }

    // An exit must leave neither the main window nor any other Form, shown or hidden.
    QString checkEnded() {
        if (form_)
            return QStringLiteral("the main window outlived Exit");
        if (const int n = liveForms(); n != 0)
            return QStringLiteral("%1 window(s) outlived Exit").arg(n);
        return {};
    }

    static bool finite(float v) { return std::isfinite(v); }

    // A kept exit fault comes first, because form_ is null after a failed restart and would
    // otherwise be reported as "gone without Exit".
    QString check() {
        if (!ended_.isEmpty())
            return ended_;
        if (!form_)
            return QStringLiteral("the main window is gone without Exit");
        Form1& f = *form_;
        // Login, Start and Stop share the same place on the window, so at most one of them may be
        // shown.
        const bool enter = !f.entername->isHidden();
        const bool start = !f.startme->isHidden();
        const bool stop = !f.Stopme->isHidden();
        if (int(enter) + int(start) + int(stop) > 1)
            return QStringLiteral("more than one of Login, Start and Stop shown");

        int opponents = 0;
        int players = 0;
        // Across the cast exactly one opponent portrait is shown, and at most one player portrait
        // among the player characters.
        for (const characters::CastMember& m : characters::cast) {
            opponents += f.portraits.isShown(m.who, Role::Opponent) ? 1 : 0;
            players +=
                characters::isPlayerCharacter(m.who) && f.portraits.isShown(m.who, Role::Player)
                    ? 1
                    : 0;
        }
        if (opponents != 1)
            return QStringLiteral("%1 opponent portraits shown").arg(opponents);
        if (players > 1)
            return QStringLiteral("%1 player portraits shown").arg(players);

        if (QString fault = checkScores(f); !fault.isEmpty())
            return fault;

        const auto& v = f.engine.vars;
        const auto& s = f.engine.shapes;
        // Every position and speed of the puck and both paddles, including the previous paddle
        // positions, must be finite; a single NaN or infinity fails the step.
        for (float x : {v.puckx, v.pucky, v.puckvx, v.puckvy, v.p1x, v.p1y, v.p1oldx, v.p1oldy,
                        v.p2x, v.p2y, v.p2oldx, v.p2oldy, s.puck.left, s.puck.top, s.paddle1.left,
                        s.paddle1.top, s.paddle2.left, s.paddle2.top})
            if (!finite(x))
                return QStringLiteral("an engine value is not finite");

        // Counts the steps that ended during a match, that is, with Stop shown.
        playingSteps_ += stop ? 1 : 0;
        const bool result = f.win.isLoaded() || f.lose.isLoaded();
        // While a result window is loaded, the tick is off, Start is shown but disabled, and Stop
        // is hidden.
        if (result) {
            if (f.Timer1.isEnabled())
                return QStringLiteral("a result window is open and Timer1 runs");
            if (!start || f.startme->isEnabled())
                return QStringLiteral("a result window is open but Start is not shown disabled");
            if (stop)
                return QStringLiteral("a result window is open and Stop is shown");
        }
        // The about box stops the tick at once; Stop goes only with its OK.
        if (stop && !f.aboutBox.isLoaded() && !f.Timer1.isEnabled())
            return QStringLiteral("Stop is shown while Timer1 is off");
        if (stop && !f.Picture1->isEnabled())
            return QStringLiteral("Stop is shown while the table is disabled");
        if (stop && !f.Combo2->isHidden())
            return QStringLiteral("Stop is shown together with the opponent list");
        if (stop && f.Names->isEnabled())
            return QStringLiteral("Stop is shown while Login as is enabled");
        return checkPhase(f, stop, result);
    }

    // The play model's phase agrees with what the window shows.
    static QString checkPhase(Form1& f, bool stop, bool result) {
        using match::Phase;
        // The phase goes into messages as its number.
        const Phase phase = f.play.phase();
        const QString name = QString::number(static_cast<int>(phase));
        // The window's timer must follow the model's shown tick state, whatever the phase.
        if (f.Timer1.isEnabled() != f.play.shown().ticking)
            return QStringLiteral("Timer1 does not follow the model's tick");
        if (stop && phase != Phase::Playing)
            return QStringLiteral("Stop is shown in phase %1").arg(name);
        if (result != (phase == Phase::MatchOver))
            return QStringLiteral("a result window is %1 in phase %2")
                .arg(result ? QStringLiteral("open") : QStringLiteral("closed"), name);
        // Help is off in StartUp and on in every other phase; a mismatch either way fails.
        if ((phase == Phase::StartUp) == f.Help->isEnabled())
            return QStringLiteral("Help is %1 in phase %2")
                .arg(f.Help->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), name);
        // In these four phases the tick must not run.
        const bool tickStopped = phase == Phase::Stopped || phase == Phase::MatchOver ||
                                 phase == Phase::AfterResult || phase == Phase::Halted;
        if (tickStopped && f.Timer1.isEnabled())
            return QStringLiteral("Timer1 runs in phase %1").arg(name);
        return {};
    }

    // Scores are whole numbers from 0 to the length of the match being
    // played. The login dialog's Close enables List1 even mid-match; once the
    // length changes during a match, only the lower bound holds.
    QString checkScores(Form1& f) {
        bool okRed = false;
        bool okBlue = false;
        // A score that is not an integer, or is negative, fails at once and the raw texts are
        // shown in the report.
        const int red = f.Scorered->text().toInt(&okRed);
        const int blue = f.Scoreblue->text().toInt(&okBlue);
        if (!okRed || !okBlue || red < 0 || blue < 0)
            return QStringLiteral("scores \"%1\" : \"%2\"")
                .arg(f.Scorered->text(), f.Scoreblue->text());
        const bool playing = !f.Stopme->isHidden();
        const int length = f.play.matchLength();
        // Stop shown, 0 : 0 and no goal pending marks a fresh match, and its length becomes the
        // upper bound for both scores.
        if (playing && red == 0 && blue == 0 && !f.engine.vars.goal)
            matchLength_ = length; // a fresh match
        // If the length changes while the bound is held, for example from 5 to 7 through List1,
        // the bound is dropped until the next fresh match.
        if (matchLength_ && length != *matchLength_)
            matchLength_.reset();
        if (matchLength_ && (red > *matchLength_ || blue > *matchLength_))
            return QStringLiteral("scores %1 : %2 beyond the match length %3")
                .arg(red)
                .arg(blue)
                .arg(*matchLength_);
        // sawResult_ makes a result window count once, however many steps it stays open: one open
        // through five steps adds one to matchesEnded_.
        if (f.win.isLoaded() || f.lose.isLoaded()) {
            if (!sawResult_)
                ++matchesEnded_;
            sawResult_ = true;
        } else {
            sawResult_ = false;
        }
        return {};
    }

    std::uint32_t seed_;
    std::mt19937 rng_;
    QPointer<Form1> form_;
    std::vector<QString> steps_;
    std::optional<int> matchLength_;
    QString ended_;
    int lives_ = 0;
    int matchesEnded_ = 0;
    int playingSteps_ = 0;
    bool sawResult_ = false;
};

} // namespace

// The offscreen platform's notes about raise() and size hints would bury the report.
QtMessageHandler platformHandler = nullptr;
// Only messages that begin with the offscreen plugin's "does not support" wording are dropped; all
// others go on to the handler that was installed before.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        platformHandler(type, context, message);
}

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    // Fonts are registered before any window is built, and link opening always reports success
    // without leaving the test.
    void initTestCase() {
        platformHandler = qInstallMessageHandler(quietPlatform);
        toolkit::registerBundledFonts();
        links::setOpener([](const QUrl&) { return true; }); // never launch a browser
    }

    void randomInput_data() {
        QTest::addColumn<std::uint32_t>("seed");
        for (std::uint32_t seed : fixedSeeds)
            QTest::addRow("seed %u", seed) << seed;
        // An extra row runs the seed given by PUCKRUSH_MONKEY_SEED, read as a base-10 number; text
        // that is not a number gives seed 0, while the row keeps the text as its name.
        if (const char* extra = std::getenv("PUCKRUSH_MONKEY_SEED"); extra && *extra)
            QTest::addRow("seed %s", extra) << std::uint32_t(std::strtoul(extra, nullptr, 10));
    }

    void randomInput() {
        QFETCH(std::uint32_t, seed);
        // Sound cues are recorded instead of played; their count goes into the summary line.
        ScopedRecordingSound sound;
        Monkey monkey(seed);
        const QString fault = monkey.run(stepsPerSeed);
        if (!fault.isEmpty())
            QFAIL(qPrintable(monkey.report(fault)));
        qInfo("monkey seed %u: %d steps, %d game start(s), %d step(s) in a match, %d match(es) "
              "ended, %zu cues",
              seed, stepsPerSeed, monkey.lives(), monkey.playingSteps(), monkey.matchesEnded(),
              sound->cues().size());
        // After a passing run no Form may remain, shown or hidden.
        QCOMPARE(liveForms(), 0);
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
