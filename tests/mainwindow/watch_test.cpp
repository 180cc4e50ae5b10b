// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a replay on the real main window, on a clock the test moves: the
// table, the score and the cues show the recorded match tick for tick at
// every speed, stepped and sought; the player's own input changes nothing
// meanwhile; closing the replay gives back the flow as it was, a match in
// play included; replays that would play another match are refused with one
// sentence; replay files are saved and opened.
#include "mainwindow/form1.h"
#include "replay/file.h"
#include "replay/rerun.h"
#include "replay/watch.h"

#include "support/main_window.h"

#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <random>

using namespace puckrush;

namespace {

// One tick's worth of test clock. Each call of tick() below moves the clock by this much and then
// pumps the timer once.
constexpr std::int64_t periodNs = toolkit::TickDriver::periodNs;

// The state a tick leaves on the table and in the score box.
struct Seen {
    // The whole engine state is kept, not only the score, so a comparison fails on any drift of
    // the table or its shapes.
    engine::Vars vars;
    engine::Shapes shapes;
    replay::Score score;
    // The defaulted equality compares vars, shapes and score member by member, which is what
    // QCOMPARE on two Seen values relies on.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Takes the score from the play model rather than the engine, turned into a replay::Score so it
// compares directly with a rerun's score.
Seen seenOn(const Form1& main) {
    return {main.engine.vars,
            main.engine.shapes,
            {main.play.scoreNow().player, main.play.scoreNow().computer}};
}

// The same three parts read from a rerun, so a window and a rerun can be compared with ==.
Seen seenIn(const replay::Rerun& rerun) {
    return {rerun.engine().vars, rerun.engine().shapes, rerun.score()};
}

// The recording run on its own for `ticks` ticks.
Seen rerunTo(const replay::Recording& recording, std::int64_t ticks) {
    // A fresh rerun each time, so every call starts from the recording's tick 0 and earlier seeks
    // cannot leak in.
    replay::Rerun rerun(recording);
    // With ticks 0 no step is taken and the starting state is returned, which the seek to 0 below
    // depends on.
    while (rerun.tick() < ticks)
        rerun.step();
    return seenIn(rerun);
}

} // namespace

// The fixture supplies main, the sound double and openMainWindow/closeMainWindow, all used below.
class WatchTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    std::vector<QString> told_;

    // One clock advance and one timer pump per iteration. How many replay ticks one pump yields
    // depends on the watch speed: two at double, one at normal.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            testing::advanceClock(periodNs);
            main->Timer1.pump();
        }
    }

    // A one-game match played with the pointer wandering over the table,
    // until its result window opens; its result.
    match::Result playToResult() {
        // Set by the matchEnded slot. The loops below stop as soon as it holds a value.
        std::optional<match::Result> ended;
        // The connection is kept so it can be removed before returning, so later matches in the
        // same test do not write into this local.
        const auto connection = connect(&main->play, &match::PlayModel::matchEnded, this,
                                        [&ended](const match::Result& r) { ended = r; });
        // Seeds 1 to 39 are tried in turn. Each seed is a fresh pointer path, so a match that
        // never ends is stopped and replaced by another rather than blocking the test.
        for (unsigned seed = 1; seed < 40 && !ended; ++seed) {
            std::mt19937 random(seed);
            const auto between = [&](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(random);
            };
            // A match of one game, so a single goal ends it and a result comes quickly.
            main->List1->setText(QStringLiteral("1"));
            main->startme_Click();
            // Scales table units to widget pixels, so the random points stay within the table
            // whatever size the picture has.
            const double k = main->Picture1->width() / engine::table::width;
            // At most 3000 ticks per seed. The pointer moves on even ticks only, so the paddle has
            // a tick to follow it.
            for (int n = 0; n < 3000 && !ended; ++n) {
                if (n % 2 == 0)
                    main->Picture1->pointerAt(QPointF(std::round(between(0, 3400) * k),
                                                      std::round(between(3000, 5600) * k)));
                tick();
            }
            // A seed that did not finish leaves a match in play. Stopping it lets the next
            // startme_Click begin cleanly.
            if (!ended)
                main->Stopme_Click();
        }
        disconnect(connection);
        // value() throws if no seed produced a result, which fails the test instead of returning
        // garbage.
        return ended.value();
    }

    // Fixed header fields make the saved file's suggested name and the header comparisons
    // predictable. The engine field is copied from the recording.
    replay::ReplayFile fileOf(const match::Result& result) {
        return {.header = {.engine = result.replay->engine,
                           .nickname = "Ada",
                           .opponent = "Tobbo",
                           .date = "2026-12-14T08:00:00Z"},
                .recording = *result.replay};
    }

    // A replay of a played match, the result window closed.
    replay::ReplayFile aReplay() {
        const match::Result result = playToResult();
        // Only one of the two result windows opened. Unloading both covers either outcome.
        main->win.unload();
        main->lose.unload();
        return fileOf(result);
    }

  private slots:
    void init() {
        // Each test gets a freshly opened main window, logged in with a chosen character.
        openMainWindow();
        main->showPlayer(characters::Character::Wilfo);
        main->play.loginClosed();
        told_.clear();
        // Replay problems are collected here instead of being shown, so tests can count the
        // sentences and read their words.
        main->tellReplayProblem = [this](const QString& sentence) { told_.push_back(sentence); };
    }
    void cleanup() { closeMainWindow(); }

    void watchAgainShowsTheMatchTickForTick() {
        const match::Result result = playToResult();
        // Win is used when loaded, otherwise lose. Both are used through ResultWindow.
        ResultWindow* window =
            main->win.isLoaded() ? static_cast<ResultWindow*>(main->win.get()) : main->lose.get();
        QVERIFY(window && window->WatchAgain.isVisible());
        window->WatchAgain.click();
        // Lets the click's deferred effects, such as closing the result window, run before the
        // checks.
        QCoreApplication::processEvents();
        QVERIFY(!main->win.isLoaded() && !main->lose.isLoaded());
        QCOMPARE(main->play.phase(), match::Phase::Watching);
        QVERIFY(main->Bar->isVisible() && main->CloseReplay->isVisible());
        QVERIFY(!main->startme->isVisible() && !main->entername->isVisible());
        QVERIFY(!main->cpu->isVisible() && !main->Pause->isEnabled());
        QVERIFY(main->SaveReplay->isEnabled() && main->Help->isEnabled());
        QCOMPARE(main->focusWidget(), &main->Bar->PlayPause);
        // The timeline spans exactly the recorded ticks, so its value can be checked against the
        // rerun's tick.
        QCOMPARE(main->Bar->Line.maximum(), result.replay->ticks);
        // A screen reader hears the bar and its controls by what they do.
        const auto nameOf = [](QWidget& w) {
            return QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name);
        };
        QCOMPARE(nameOf(*main->Bar), QStringLiteral("Replay"));
        QCOMPARE(nameOf(main->Bar->PlayPause), QStringLiteral("Pause"));
        QCOMPARE(nameOf(main->Bar->Step), QStringLiteral("Step"));
        QCOMPARE(nameOf(main->Bar->Speed), QStringLiteral("Speed"));
        QCOMPARE(nameOf(main->Bar->Line), QStringLiteral("Timeline"));
        // The first click pauses and renames the button to Play. The second resumes, so the loop
        // below sees playback running.
        main->Bar->PlayPause.click();
        QCOMPARE(nameOf(main->Bar->PlayPause), QStringLiteral("Play"));
        main->Bar->PlayPause.click();

        // The window and a rerun advance in lockstep, one pump against one step, compared after
        // each.
        replay::Rerun rerun(*result.replay);
        QCOMPARE(seenOn(*main), seenIn(rerun));
        while (!rerun.done()) {
            (**sound).clear();
            tick();
            rerun.step();
            QCOMPARE(seenOn(*main), seenIn(rerun));
            QCOMPARE((**sound).cues(), rerun.cues());
            QCOMPARE((**sound).beeps(), rerun.beeps());
            QCOMPARE(main->Bar->Line.value(), rerun.tick());
        }
        QCOMPARE((replay::Score{main->play.scoreNow().player, main->play.scoreNow().computer}),
                 result.replay->final);
        // Held at the end, nothing more runs.
        QVERIFY(!main->play.watchPlaying());
        // Twenty more pumps after the end must leave the table unchanged, because playback holds
        // at the last tick.
        const Seen end = seenOn(*main);
        tick(20);
        QCOMPARE(seenOn(*main), end);

        // Close: the flow as after the result window.
        main->CloseReplay->click();
        QCOMPARE(main->play.phase(), match::Phase::AfterResult);
        QVERIFY(!main->Bar->isVisible() && !main->CloseReplay->isVisible());
        QVERIFY(main->startme->isVisible() && main->startme->isEnabled() && main->cpu->isVisible());
        // Closing the replay leaves an empty score box, the same as closing a result window.
        QCOMPARE(main->play.scoreNow(), (match::Score{0, 0}));
        QVERIFY(!main->SaveReplay->isEnabled());
    }

    void speedsStepAndSeek_data() {
        QTest::addColumn<int>("row");
        // Ticks reached after 20 pumps at each speed: half 10, normal 20, double 40, quadruple 80.
        QTest::addColumn<int>("ticksIn20");
        QTest::newRow("half") << 0 << 10;
        QTest::newRow("normal") << 1 << 20;
        QTest::newRow("double") << 2 << 40;
        QTest::newRow("quadruple") << 3 << 80;
    }
    void speedsStepAndSeek() {
        QFETCH(int, row);
        QFETCH(int, ticksIn20);
        const replay::ReplayFile file = aReplay();
        QVERIFY(main->watchReplay(file));
        // The row indexes replay::speeds. Setting the combo's text is what selects the speed.
        main->Bar->Speed.setText(speedName(replay::speeds[static_cast<std::size_t>(row)]));
        tick(20);
        QCOMPARE(main->play.watched().tick(), ticksIn20);
        QCOMPARE(seenOn(*main), rerunTo(file.recording, ticksIn20));

        // Pause holds it; Step moves one tick and holds.
        main->Bar->PlayPause.click();
        QVERIFY(!main->play.watchPlaying());
        // Five pumps while paused must not move the tick.
        tick(5);
        QCOMPARE(main->play.watched().tick(), ticksIn20);
        main->Bar->Step.click();
        QCOMPARE(main->play.watched().tick(), ticksIn20 + 1);
        QCOMPARE(seenOn(*main), rerunTo(file.recording, ticksIn20 + 1));

        // The timeline: back, forward, the ends, by keys and by value.
        for (const std::int64_t to : {std::int64_t{3}, file.recording.ticks / 2, std::int64_t{0},
                                      file.recording.ticks - 1}) {
            main->Bar->Line.setValue(static_cast<int>(to));
            QCOMPARE(main->play.watched().tick(), to);
            QCOMPARE(seenOn(*main), rerunTo(file.recording, to));
        }
        main->Bar->Line.setFocus();
        // End goes to recording.ticks itself, one past the last timeline value set above.
        QTest::keyClick(&main->Bar->Line, Qt::Key_End);
        QVERIFY(main->play.watched().atEnd());
        QCOMPARE(seenOn(*main), rerunTo(file.recording, file.recording.ticks));
        QTest::keyClick(&main->Bar->Line, Qt::Key_Home);
        QCOMPARE(main->play.watched().tick(), 0);
        // Play at the end starts again from the Start.
        main->play.seekWatch(file.recording.ticks);
        main->Bar->PlayPause.click();
        QVERIFY(main->play.watchPlaying());
        tick();
        QCOMPARE(main->play.watched().tick(), ticksIn20 / 20);
    }

    void thePlayerCannotChangeTheReplay() {
        const replay::ReplayFile file = aReplay();
        // Opens the options panel so its controls are live while the replay runs.
        main->Sound2_Click(); // the options panel
        const int skill = main->play.computerSkill();
        const characters::Character opponent = main->play.opponent();
        QVERIFY(main->watchReplay(file));
        tick(30);
        // Pointer, skill, Paddle Free, opponent and the P and Left keys are all tried while
        // watching. None may reach the table.
        main->Picture1_MouseMove(100, 100);
        main->cpu->setValue(main->play.computerSkill() == 7 ? 8 : 7);
        main->Paddle_Click();
        main->Combo2->setText(QStringLiteral("Freak"));
        QTest::keyClick(main, Qt::Key_P);
        QTest::keyClick(main, Qt::Key_Left);
        tick(30);
        // 30 + 30 pumps at normal speed equal 60 recorded ticks, unaffected by the input in
        // between.
        QCOMPARE(seenOn(*main), rerunTo(file.recording, 60));
        QVERIFY(!main->play.isPaddleFree());
        // While watching, the shown skill and opponent are the recording's, not the player's.
        QCOMPARE(main->play.computerSkill(), file.recording.start.settings.skill);
        QCOMPARE(main->play.opponent(), characters::Character::Tobbo);
        // Escape closes the replay; the choices are as they were.
        QTest::keyClick(main, Qt::Key_Escape);
        QVERIFY(!main->play.watching());
        // After Escape the player's own choices, captured before watching, come back, including
        // the opponent combo's text.
        QCOMPARE(main->play.computerSkill(), skill);
        QCOMPARE(main->play.opponent(), opponent);
        QCOMPARE(
            main->Combo2->text(),
            QString::fromUtf8(characters::member(opponent).entry.data(),
                              static_cast<qsizetype>(characters::member(opponent).entry.size())));
        // The Paddle Free control is back at 0 after the attempt made during the replay.
        QCOMPARE(main->Free->value(), 0);
    }

    void aMatchInPlayWaitsForTheReplay() {
        const replay::ReplayFile file = aReplay();
        std::shared_ptr<const replay::Recording> kept;
        // Receives the interrupted match's replay when Stopme ends it further down.
        connect(&main->play, &match::PlayModel::matchInterrupted, this,
                [&kept](const match::Result& r) { kept = r.replay; });
        main->startme_Click();
        tick(80);
        const Seen before = seenOn(*main);
        QVERIFY(main->watchReplay(file));
        // Watching does not pause the match in play. It only sets it aside.
        QVERIFY(main->isPaused() == false && main->play.watching());
        tick(100);
        // Were the game to end now (the display gone), the match in play is what it keeps.
        const match::Result now = main->play.resultNow(match::Outcome::Stopped);
        QCOMPARE(now.score, (match::Score{before.score.player, before.score.computer}));
        QVERIFY(now.replay && now.replay->ticks == 80);
        // Minimised, the window holds the replay as it would pause a match.
        main->pauseMatch();
        QVERIFY(main->play.watching() && !main->play.watchPlaying());
        // Closing returns to the match, paused, with the table exactly as it was before watching.
        main->CloseReplay_Click();
        QCOMPARE(main->play.phase(), match::Phase::Playing);
        QVERIFY(main->isPaused());
        QVERIFY(main->Stopme->isVisible());
        QCOMPARE(seenOn(*main), before);
        main->Picture1_Click(); // plays on
        QVERIFY(!main->isPaused());
        tick(40);
        const Seen end = seenOn(*main);
        main->Stopme_Click();
        // The match's own replay knows nothing of the one watched in between.
        QVERIFY(kept);
        // 80 ticks before watching plus 40 after give 120. Rerunning them reproduces the final
        // table.
        QCOMPARE(kept->ticks, 120);
        QCOMPARE(rerunTo(*kept, kept->ticks), end);
    }

    void theRecordsWindowsWatchShowsTheReplay() {
        const replay::ReplayFile file = aReplay();
        main->Records_Click();
        QVERIFY(main->recordsWindow.isLoaded());
        // The records window asks through its signal, and the main window opens the replay from
        // it.
        emit main->recordsWindow->watchRequested(file);
        QVERIFY(main->play.watching());
        QCOMPARE(main->play.watchedHeader(), file.header);
        // The name labels show the header's opponent and nickname. After closing, the player's own
        // nickname returns.
        QCOMPARE(main->Computer->text(), QStringLiteral("Tobbo"));
        QCOMPARE(main->cheese->text(), QStringLiteral("Ada"));
        main->CloseReplay_Click();
        QCOMPARE(main->cheese->text(), main->play.nickname());
    }

    void replaysThatWouldPlayAnotherMatchAreRefused_data() {
        QTest::addColumn<int>("engineShift");
        QTest::addColumn<int>("scoreShift");
        QTest::addColumn<QString>("said");
        QTest::newRow("other engine") << 1 << 0 << "plays differently";
        QTest::newRow("other score") << 0 << 1 << "does not come out";
    }
    void replaysThatWouldPlayAnotherMatchAreRefused() {
        QFETCH(int, engineShift);
        QFETCH(int, scoreShift);
        QFETCH(QString, said);
        replay::ReplayFile file = aReplay();
        // A different engine value, or a final score the recording does not reach, must make the
        // replay refused.
        file.recording.engine += engineShift;
        file.recording.final.player += scoreShift;
        const Seen before = seenOn(*main);
        QVERIFY(!main->watchReplay(file));
        // Exactly one sentence per refusal, with the flow and table left as they were.
        QCOMPARE(told_.size(), 1u);
        QVERIFY2(told_[0].contains(said), qPrintable(told_[0]));
        QVERIFY(!main->play.watching() && main->startme->isVisible());
        QCOMPARE(main->play.phase(), match::Phase::AfterResult);
        QCOMPARE(seenOn(*main), before);
    }

    void cuesFollowTheSwitch() {
        const replay::ReplayFile file = aReplay();
        for (const bool on : {false, true}) {
            main->SoundCues->setChecked(on);
            (**sound).clear();
            QVERIFY(main->watchReplay(file));
            main->play.setWatchSpeed(replay::Speed::Quadruple);
            // At quadruple speed, ticks/4 + 2 pumps overshoot the end. For example, 1000 ticks
            // take 252 pumps, and playback holds at the end.
            tick(static_cast<int>(file.recording.ticks / 4 + 2));
            QVERIFY(main->play.watched().atEnd());
            // Cues during a replay follow the SoundCues switch: none when off, some when on.
            QCOMPARE((**sound).cues().empty(), !on);
            main->CloseReplay_Click();
        }
    }

    void replayFilesAreSavedAndOpened() {
        // The folder and everything in it are removed when the test returns.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("match.puckrush"));
        const replay::ReplayFile file = aReplay();
        QVERIFY(main->watchReplay(file));
        QString suggested;
        // Stands in for the save dialog: it records the name offered and answers with the chosen
        // path.
        main->askReplayToSave = [&](const QString& s) {
            suggested = s;
            return path;
        };
        main->SaveReplay->trigger();
        // Waits for the background file work to finish, then delivers its queued results.
        main->replayFiles.settle();
        QCoreApplication::processEvents();
        // The offered name is built from the header's nickname, opponent and date, with the time's
        // colons turned into hyphens and the seconds and zone left out.
        QVERIFY(suggested.endsWith(QStringLiteral("Ada-Tobbo-2026-12-14T08-00.puckrush")));
        // Reading the saved file back must give the same header and recording.
        QCOMPARE(replay::readFile(path.toStdString()).value(), file);
        main->CloseReplay_Click();

        main->askReplayToOpen = [&] { return path; };
        main->OpenReplay->trigger();
        main->replayFiles.settle();
        QCoreApplication::processEvents();
        QVERIFY(main->play.watching());
        QCOMPARE(main->play.watchedHeader(), file.header);
        main->CloseReplay_Click();

        // A file that is no replay, and a save refused: one sentence each.
        const QString text = folder.filePath(QStringLiteral("notes.puckrush"));
        // A text file with the replay extension that is not a replay.
        std::ofstream(text.toStdString()) << "hello\n";
        main->openReplayFile(text);
        main->replayFiles.settle();
        QCoreApplication::processEvents();
        QVERIFY(!main->play.watching());
        QCOMPARE(told_.size(), 1u);
        QVERIFY2(told_[0].contains(QStringLiteral("is not a replay")), qPrintable(told_[0]));
        QVERIFY(main->watchReplay(file));
        // The subfolder is never created, so the save must fail and say so in one sentence.
        main->askReplayToSave = [&](const QString&) { return folder.filePath("none/x.puckrush"); };
        main->SaveReplay_Click();
        main->replayFiles.settle();
        QCoreApplication::processEvents();
        QCOMPARE(told_.size(), 2u);
        QVERIFY2(told_[1].contains(QStringLiteral("could not be saved")), qPrintable(told_[1]));
    }
};

// QTEST_MAIN builds a widget application, which the main window needs.
QTEST_MAIN(WatchTest)
#include "watch_test.moc"
