// SPDX-License-Identifier: GPL-3.0-or-later
// The play model without any window: the phase and the values each named
// operation leaves, what it tells its followers, and matches ended by the
// engine's own ticks.
#include "match/playmodel.h"
#include "sound/cues.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace puckrush;
using characters::Character;
using characters::Role;
using match::Outcome;
using match::Phase;
using match::PlayModel;

Q_DECLARE_METATYPE(match::Result)
Q_DECLARE_METATYPE(match::Setup)

namespace {

// The cues the model asked for, in order.
struct Cues {
    std::vector<std::string> heard;
    explicit Cues(PlayModel& play) {
        QObject::connect(&play, &PlayModel::cue,
                         [this](std::string_view path) { heard.emplace_back(path); });
    }
};

void loggedIn(PlayModel& play, Character pick = Character::Wilfo) {
    play.setNickname(QStringLiteral("Ann"));
    play.setPick(pick);
    play.openLogin();
    play.loginClosed();
}

// A tick that scores for the computer: a goal pending with the puck below the split.
void goalForTheComputer(PlayModel& play) {
    play.engine().vars.goal = true;
    play.engine().vars.pucky = 5000;
    play.tick();
}

} // namespace

class PlayModelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        qRegisterMetaType<match::Result>();
        qRegisterMetaType<match::Setup>();
    }

    // Each operation of the flow, the phase it leaves and the buttons it shows.
    void phasesOfTheFlow() {
        struct Step {
            const char* what;
            std::function<void(PlayModel&)> run;
            Phase phase;
            bool login, start, stop, ticking;
        };
        const std::vector<Step> road{
            {"start-up", [](PlayModel&) {}, Phase::StartUp, true, false, false, true},
            {"login", [](PlayModel& p) { loggedIn(p); }, Phase::Ready, false, true, false, true},
            {"start", [](PlayModel& p) { p.start(); }, Phase::Playing, false, false, true, true},
            {"stop", [](PlayModel& p) { p.stop(); }, Phase::Stopped, false, true, false, false},
            {"login as", [](PlayModel& p) { p.loginAs(); p.loginClosed(); }, Phase::Stopped,
             false, true, false, false},
            {"start again", [](PlayModel& p) { p.start(); }, Phase::Playing, false, false, true,
             true},
            {"won", [](PlayModel& p) { p.endMatch(engine::Result::Won); }, Phase::MatchOver,
             false, true, false, true},
            {"result loads",
             [](PlayModel& p) { p.matchOver(p.resultNow(Outcome::Won)); }, Phase::MatchOver,
             false, true, false, false},
            {"result closes", [](PlayModel& p) { p.resetScoreBox(); }, Phase::AfterResult, false,
             true, false, false},
            {"start a third", [](PlayModel& p) { p.start(); }, Phase::Playing, false, false, true,
             true},
            {"about box", [](PlayModel& p) { p.aboutLoaded(); }, Phase::Playing, false, false,
             true, false},
            {"about OK", [](PlayModel& p) { p.aboutOk(); }, Phase::Halted, false, true, false,
             false},
            {"about OK again", [](PlayModel& p) { p.aboutLoaded(); p.aboutOk(); }, Phase::Halted,
             false, true, false, false},
        };
        PlayModel play;
        for (const Step& step : road) {
            step.run(play);
            const match::Shown& s = play.shown();
            QVERIFY2(play.phase() == step.phase, step.what);
            QVERIFY2(s.login == step.login && s.start == step.start && s.stop == step.stop,
                     step.what);
            QVERIFY2(s.ticking == step.ticking, step.what);
            QVERIFY2(s.pausable == (step.phase == Phase::Playing && s.ticking), step.what);
        }
    }

    // Start hands the recorder the match's setup, as values.
    void startTellsTheSetup() {
        PlayModel play;
        loggedIn(play, Character::Halvane);
        play.chooseOpponent(Character::Marbo);
        play.setGames(7);
        play.setSkill(65);
        QSignalSpy started(&play, &PlayModel::matchStarted);
        Cues cues(play);
        play.start();
        QCOMPARE(started.count(), 1);
        const auto setup = started.at(0).at(0).value<match::Setup>();
        QCOMPARE(setup.nickname, QStringLiteral("Ann"));
        QCOMPARE(setup.pick, Character::Halvane);
        QCOMPARE(setup.opponent, Character::Marbo);
        QCOMPARE(setup.skill, 65);
        QCOMPARE(setup.games, 7);
        QVERIFY(!setup.paddleFree);
        // Halvane against Marbo has its own cue at Start.
        QCOMPARE(cues.heard, std::vector<std::string>{std::string(cues::marboVsHalvane)});
        QCOMPARE(play.scoreNow(), (match::Score{}));
    }

    // A choice of opponent brings its skill preset and takes the flame off.
    void anOpponentBringsItsSkill() {
        PlayModel play;
        QSignalSpy chosen(&play, &PlayModel::opponentChosen);
        play.chooseOpponent(Character::Death);
        QCOMPARE(play.opponent(), Character::Death);
        QCOMPARE(play.computerSkill(), characters::member(Character::Death).skill);
        QCOMPARE(chosen.count(), 1);
        match::Result lost;
        lost.outcome = Outcome::Lost;
        play.matchOver(lost);
        QCOMPARE(play.shown().flame, Role::Player);
        play.chooseOpponent(Character::Pig);
        QVERIFY(!play.shown().flame);
    }

    // The engine's goals count in the model; the tick that reaches the
    // length ends the match, told once, after the tick, with its result.
    void ticksScoreAndEndTheMatch() {
        PlayModel play;
        loggedIn(play);
        play.chooseOpponent(Character::Tobbo);
        play.setGames(1);
        play.setPaddleFree(true);
        play.setPaddleFree(false); // on for a moment before Start: not in this match
        play.start();
        QSignalSpy ended(&play, &PlayModel::matchEnded);
        QSignalSpy interrupted(&play, &PlayModel::matchInterrupted);
        Phase phaseWhenTold = Phase::StartUp;
        connect(&play, &PlayModel::matchEnded, this, [&] { phaseWhenTold = play.phase(); });
        goalForTheComputer(play);
        QCOMPARE(play.score(engine::Side::Computer), 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(interrupted.count(), 0);
        QCOMPARE(phaseWhenTold, Phase::MatchOver);
        const auto result = ended.at(0).at(0).value<match::Result>();
        QCOMPARE(result.outcome, Outcome::Lost);
        QCOMPARE(result.score, (match::Score{.player = 0, .computer = 1}));
        QCOMPARE(result.opponent, Character::Tobbo);
        QCOMPARE(result.games, 1);
        QVERIFY(!result.paddleFree);
        QVERIFY(!play.shown().pausable);
    }

    // Paddle Free on at any moment of a match marks its result.
    void paddleFreeForAMomentCounts() {
        PlayModel play;
        loggedIn(play);
        play.start();
        play.setPaddleFree(true);
        play.setPaddleFree(false);
        QSignalSpy interrupted(&play, &PlayModel::matchInterrupted);
        play.stop();
        QCOMPARE(interrupted.count(), 1);
        const auto result = interrupted.at(0).at(0).value<match::Result>();
        QCOMPARE(result.outcome, Outcome::Stopped);
        QVERIFY(result.paddleFree);
    }

    // Start pressed on the main window while the about box is open: its OK
    // ends that match too, recorded as stopped, and the tick stays off.
    void aboutOkEndsAMatchStartedUnderTheBox() {
        PlayModel play;
        loggedIn(play);
        play.aboutLoaded();
        play.start();
        QVERIFY(play.shown().ticking);
        QSignalSpy interrupted(&play, &PlayModel::matchInterrupted);
        play.aboutOk();
        QCOMPARE(play.phase(), Phase::Halted);
        QVERIFY(!play.shown().ticking);
        QVERIFY(!play.shown().pausable);
        QCOMPARE(interrupted.count(), 1);
        QCOMPARE(interrupted.at(0).at(0).value<match::Result>().outcome, Outcome::Stopped);
    }

    // A pause holds only a match in play; leaving the match lets go of it
    // without telling a resumption.
    void pauseOnlyInPlay() {
        PlayModel play;
        QSignalSpy paused(&play, &PlayModel::pausedChanged);
        play.pause();
        QVERIFY(!play.isPaused());
        loggedIn(play);
        play.start();
        play.pause();
        play.pause();
        QVERIFY(play.isPaused());
        play.resume();
        play.pause();
        QCOMPARE(paused.count(), 3);
        play.stop();
        QVERIFY(!play.isPaused());
        QCOMPARE(paused.count(), 3);
        play.resume();
        QCOMPARE(paused.count(), 3);
    }

    // Once the game exits, the windows' unloading leaves the values alone.
    void exitingKeepsTheValues() {
        PlayModel play;
        loggedIn(play);
        play.start();
        play.endMatch(engine::Result::Won);
        play.matchOver(play.resultNow(Outcome::Won));
        play.leave();
        const match::Shown before = play.shown();
        play.resetScoreBox();
        play.aboutOk();
        QCOMPARE(play.shown(), before);
        QCOMPARE(play.phase(), Phase::MatchOver);
        QVERIFY(!play.shown().ticking);
    }
};

QTEST_GUILESS_MAIN(PlayModelTest)
#include "playmodel_test.moc"
