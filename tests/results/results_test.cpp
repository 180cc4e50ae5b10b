// SPDX-License-Identifier: GPL-3.0-or-later
// The won-match and lost-match windows, opened the way the game opens them: a
// match ends on a real main window. Load's effects on the main window, the
// result cue, the portraits of both sides, closing, and keeping the focus.
#include "mainwindow/form1.h"
#include "results/resultwindow.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include "support/layout.h"
#include "support/main_window.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace pr = puckrush;
namespace tk = puckrush::toolkit;
using pr::characters::Character;
using pr::characters::Role;
using Result = pr::engine::Result;

// Declared so that QTest::addColumn and QFETCH can carry these types in the data rows below.
Q_DECLARE_METATYPE(Result)
Q_DECLARE_METATYPE(Character)
Q_DECLARE_METATYPE(std::optional<Character>)

namespace {

struct Place {
    double left, top;
};

// In twips unless another scale is given; the portrait checks compare against twip values such as
// 120 and 960.
Place placeOf(const QWidget& w, tk::Scale scale = tk::twipsScale) {
    return {tk::left(w, scale), tk::top(w, scale)};
}

// What a result window's Close and Unload leave on the main window.
struct AfterResult {
    // The text of the two score labels, then whether each control is shown or, for startme,
    // enabled; the defaulted == compares all of them at once.
    QString red, blue;
    bool entername, startmeShown, startmeEnabled, computer, combo2, flame;
    friend bool operator==(const AfterResult&, const AfterResult&) = default;
};

// Reads only the main window, so it can be taken after the result window is gone; Flame(4) is the
// main window's flame over the loser.
AfterResult afterResult(const pr::Form1& m) {
    return {m.Scorered->text(),     m.Scoreblue->text(),    !m.entername->isHidden(),
            !m.startme->isHidden(), m.startme->isEnabled(), !m.Computer->isHidden(),
            !m.Combo2->isHidden(),  !m.Flame(4).isHidden()};
}

} // namespace

// Each test function gets a fresh main window from the fixture through init and cleanup, so no
// state carries from one test to the next.
class ResultsTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    // A match under way: `player` picked (or none), `opponent` chosen, scores given.
    void playing(std::optional<Character> player, Character opponent) {
        // With no pick, no player is shown, as the "without a pick" cue rows need.
        if (player)
            main->showPlayer(*player);
        main->play.chooseOpponent(opponent);
        main->showNickname(QStringLiteral("Ann"));
        // The match is started before the scores are set, so the result window reads 2 to 3;
        // clearing the sound afterwards keeps the start's cues out of the result-cue checks.
        main->startme_Click();
        main->play.setScore(puckrush::engine::Side::Player, 2);
        main->play.setScore(puckrush::engine::Side::Computer, 3);
        (*sound)->clear();
    }

    // endMatch opens the win window on a win and the lose window otherwise; both are used through
    // their common ResultWindow base, and activating it makes it the active form as the game
    // leaves it.
    pr::ResultWindow& end(Result result) {
        main->play.endMatch(result);
        pr::ResultWindow* window = result == Result::Won
                                       ? static_cast<pr::ResultWindow*>(main->win.get())
                                       : static_cast<pr::ResultWindow*>(main->lose.get());
        Q_ASSERT(window);
        tk::activate(*window);
        return *window;
    }

  private slots:
    // Runs before each test function.
    void init() { openMainWindow(); }

    // Runs after each test function.
    void cleanup() { closeMainWindow(); }

    // Every control inside the window, apart from the others, but for the flame
    // over the loser and the pictures on the headline band.
    void layoutHoldsTogether_data() {
        // covers lists pairs of controls allowed to overlap, and parked names controls handed to
        // layoutFaults apart; only the lost window has one, Image1.
        QTest::addColumn<Result>("result");
        QTest::addColumn<QList<QStringList>>("covers");
        QTest::addColumn<QStringList>("parked");
        QTest::newRow("won") << Result::Won
                             << QList<QStringList>{{"Flame(4)", "death(0)"},
                                                   {"Blue", "Image1"},
                                                   {"Blue", "Image2"}}
                             << QStringList{};
        QTest::newRow("lost") << Result::Lost
                              << QList<QStringList>{{"Flame(0)", "Wilfo(0)"},
                                                    {"Blue", "Image2(0)"},
                                                    {"Blue", "Image2(2)"}}
                              << QStringList{"Image1"};
    }
    void layoutHoldsTogether() {
        QFETCH(Result, result);
        QFETCH(QList<QStringList>, covers);
        QFETCH(QStringList, parked);
        // Both rows play Wilfo against Death, so the two windows differ only by the result.
        playing(Character::Wilfo, Character::Death);
        const QStringList faults = pr::testing::layoutFaults(end(result), covers, parked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void loadStopsTheMatchAndMarksTheLoser_data() {
        QTest::addColumn<Result>("result");
        QTest::addColumn<double>("flameTop");
        QTest::addColumn<double>("outerHeight");
        // The flame's top in centimetres and the window's outer height in twips differ between the
        // two windows; its left and the outer width are the same for both.
        QTest::newRow("won") << Result::Won << 12.277 << 3150.0;
        QTest::newRow("lost") << Result::Lost << 11.43 << 3075.0;
    }
    void loadStopsTheMatchAndMarksTheLoser() {
        QFETCH(Result, result);
        QFETCH(double, flameTop);
        QFETCH(double, outerHeight);
        playing(Character::Wilfo, Character::Death);
        // Disabled beforehand, so that its being enabled below shows the window's load turned it
        // on.
        main->Names->setEnabled(false);

        pr::ResultWindow& window = end(result);

        QCOMPARE(window.outerWidthTwips(), 3960.0);
        QCOMPARE(window.outerHeightTwips(), outerHeight);
        // startme is shown but disabled and Timer1 is off: the match is stopped while the window
        // is open.
        QVERIFY(!main->startme->isHidden());
        QVERIFY(!main->startme->isEnabled());
        QVERIFY(main->Names->isEnabled());
        QCOMPARE(window.Names.text(), QStringLiteral("Ann"));
        QVERIFY(!main->Picture1->isEnabled());
        QVERIFY(main->List1->isEnabled());
        QVERIFY(main->Combo2->isEnabled());
        QVERIFY(!main->Timer1.isEnabled());
        QVERIFY(!main->Flame(4).isHidden());
        QCOMPARE(tk::left(main->Flame(4), tk::centimetres), 2.752);
        QCOMPARE(tk::top(main->Flame(4), tk::centimetres), flameTop);
        // The final score stands while the window is open.
        QCOMPARE(main->Scorered->text(), QStringLiteral("2"));
        QCOMPARE(main->Scoreblue->text(), QStringLiteral("3"));
        // The window was handed the match as one value.
        const pr::match::Result& ended = window.result();
        QCOMPARE(ended.outcome,
                 result == Result::Won ? pr::match::Outcome::Won : pr::match::Outcome::Lost);
        QCOMPARE(ended.score, (pr::match::Score{.player = 2, .computer = 3}));
        QCOMPARE(ended.opponent, Character::Death);
        QCOMPARE(main->Computer->text(), QStringLiteral("Death"));
        QCOMPARE(ended.games, 3);
        QVERIFY(!ended.paddleFree);
    }

    // The nickname is emptied after the match started, so the window takes whatever the main
    // window shows at its end.
    void emptyNicknameLeavesNamesEmpty() {
        playing(Character::Wilfo, Character::Death);
        main->showNickname({});
        QVERIFY(end(Result::Won).Names.text().isEmpty());
    }

    // Only the loser counts: Pobbin losing is "killed Pobbin", whichever window.
    void resultCue_data() {
        QTest::addColumn<Result>("result");
        QTest::addColumn<std::optional<Character>>("player");
        QTest::addColumn<Character>("opponent");
        QTest::addColumn<QString>("cue");
        // Turns a cue's bytes into a QString so it compares with what the sound records.
        const auto cue = [](pr::cues::Cue c) { return QString::fromUtf8(c.data(), c.size()); };
        // The rule the rows trace: the loser is Pobbin, so "killed Pobbin"; otherwise applause on
        // a win and boo on a loss. With Pobbin on both sides and a win, the beaten opponent is
        // Pobbin; without a pick, a lost player never counts as Pobbin.
        QTest::newRow("win against Pobbin") << Result::Won << std::optional{Character::Wilfo}
                                            << Character::Pobbin << cue(pr::cues::killedPobbin);
        QTest::newRow("win as Pobbin") << Result::Won << std::optional{Character::Pobbin}
                                       << Character::Death << cue(pr::cues::applause);
        QTest::newRow("win, Pobbin both sides") << Result::Won << std::optional{Character::Pobbin}
                                                << Character::Pobbin << cue(pr::cues::killedPobbin);
        QTest::newRow("win without a pick") << Result::Won << std::optional<Character>{}
                                            << Character::Satan << cue(pr::cues::applause);
        QTest::newRow("lose as Pobbin") << Result::Lost << std::optional{Character::Pobbin}
                                        << Character::Death << cue(pr::cues::killedPobbin);
        QTest::newRow("lose against Pobbin") << Result::Lost << std::optional{Character::Wilfo}
                                             << Character::Pobbin << cue(pr::cues::boo);
        QTest::newRow("lose without a pick") << Result::Lost << std::optional<Character>{}
                                             << Character::Pobbin << cue(pr::cues::boo);
    }
    void resultCue() {
        QFETCH(Result, result);
        QFETCH(std::optional<Character>, player);
        QFETCH(Character, opponent);
        QFETCH(QString, cue);
        playing(player, opponent);
        end(result);
        QVERIFY(!(*sound)->cues().empty());
        // Only the first cue after the match ended is compared; others may follow it.
        QCOMPARE(QString::fromStdString((*sound)->cues().front()), cue);
    }

    // The two sides stand in the two squares, whatever image names they use.
    void portraitsMirrored_data() {
        QTest::addColumn<Result>("result");
        QTest::addColumn<Character>("player");
        QTest::addColumn<Character>("opponent");
        // Two rows put one character on both sides, where one name must still give two portraits
        // in two places.
        QTest::newRow("Pobbin against Pobbin")
            << Result::Won << Character::Pobbin << Character::Pobbin;
        QTest::newRow("Tobbo against Mr Vantry")
            << Result::Lost << Character::Tobbo << Character::MrVantry;
        QTest::newRow("Halvane against Fennick")
            << Result::Won << Character::Halvane << Character::Fennick;
        QTest::newRow("Alien against Alien")
            << Result::Lost << Character::Alien << Character::Alien;
    }
    void portraitsMirrored() {
        QFETCH(Result, result);
        QFETCH(Character, player);
        QFETCH(Character, opponent);
        playing(player, opponent);
        pr::ResultWindow& window = end(result);

        // Each portrait is looked up by character and role; the player's square is at 120 twips
        // from the left and the opponent's at 3240, both 960 from the top.
        const tk::Image& mine = window.portraits.image(player, Role::Player);
        const tk::Image& theirs = window.portraits.image(opponent, Role::Opponent);
        QVERIFY(!mine.isHidden());
        QVERIFY(!theirs.isHidden());
        QCOMPARE(placeOf(mine).left, 120.0);
        QCOMPARE(placeOf(mine).top, 960.0);
        QCOMPARE(placeOf(theirs).left, 3240.0);
        QCOMPARE(placeOf(theirs).top, 960.0);
        QCOMPARE(pr::characters::shownCharacter(window.portraits, Role::Player), player);
        QCOMPARE(pr::characters::shownCharacter(window.portraits, Role::Opponent), opponent);
        // The portraits keep their own box sizes (Fennick is smaller than the square).
        QCOMPARE(tk::widthTwips(theirs), pr::characters::member(opponent).opponent.width);
        QCOMPARE(tk::heightTwips(theirs), pr::characters::member(opponent).opponent.height);
        // Mr Vantry's portrait, shown at design, goes when another opponent comes.
        QCOMPARE(!window.portraits.image(Character::MrVantry, Role::Opponent).isHidden(),
                 opponent == Character::MrVantry);
    }

    // The window's flame lies on the loser's square and in front of its portrait.
    void flameCoversTheLoser_data() {
        QTest::addColumn<Result>("result");
        QTest::addColumn<Role>("loser");
        QTest::newRow("won") << Result::Won << Role::Opponent;
        QTest::newRow("lost") << Result::Lost << Role::Player;
    }
    void flameCoversTheLoser() {
        QFETCH(Result, result);
        QFETCH(Role, loser);
        // Grumbolt on both sides, so only the role picks the portrait the flame should lie on.
        playing(Character::Grumbolt, Character::Grumbolt);
        pr::ResultWindow& window = end(result);
        const tk::Image& portrait = window.portraits.image(Character::Grumbolt, loser);
        const tk::Image& flame = window.flame();
        QVERIFY(!flame.isHidden());
        QCOMPARE(tk::left(flame), tk::left(portrait));
        QCOMPARE(tk::top(flame), tk::top(portrait));
        // childAt returns the topmost widget at a point, so getting the flame there shows it is
        // drawn in front of the portrait.
        const QWidget* front = window.client()->childAt(flame.geometry().center());
        QCOMPARE(front, &flame);
    }

    // Activating another window of the game brings the focus back; the second
    // activation shows the same two portraits.
    void keepsTheFocusAndShowsTheSameSides() {
        playing(Character::Satan, Character::Orvo);
        pr::ResultWindow& window = end(Result::Won);
        // Activating the main window must leave the result window the active form.
        tk::activate(*main);
        QCOMPARE(tk::Form::activeForm(), &window);
        QCOMPARE(pr::characters::shownCharacter(window.portraits, Role::Player), Character::Satan);
        QCOMPARE(pr::characters::shownCharacter(window.portraits, Role::Opponent), Character::Orvo);
        QVERIFY(!window.portraits.image(Character::Satan, Role::Player).isHidden());
        QCOMPARE(tk::left(window.portraits.image(Character::Orvo, Role::Opponent)), 3240.0);
    }

    // Closing by the button and by the title bar leave the same main window.
    void closeAndCloseBoxAgree_data() {
        QTest::addColumn<Result>("result");
        QTest::newRow("won") << Result::Won;
        QTest::newRow("lost") << Result::Lost;
    }
    void closeAndCloseBoxAgree() {
        QFETCH(Result, result);
        // Holds only if both closings destroyed their window.
        bool closed = true;
        const auto closeWith = [&](bool button) -> AfterResult {
            playing(Character::Wilfo, Character::Pobbin);
            QPointer<pr::ResultWindow> window = &end(result);
            if (button)
                QTest::mouseClick(&window->Close, Qt::LeftButton);
            else
                window->close();
            // Runs the pending deleteLater deletions now, so a destroyed window already reads as
            // null through its QPointer.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closed = closed && !window;
            return afterResult(*main);
        };
        const AfterResult byButton = closeWith(true);
        const AfterResult byBox = closeWith(false);
        QVERIFY(closed);
        QCOMPARE(byButton, byBox);
        // Scores back to 0 to 0, the nickname entry and Computer hidden, startme shown and
        // enabled, Combo2 and Flame(4) shown.
        const AfterResult expected{
            QStringLiteral("0"), QStringLiteral("0"), false, true, true, false, true, true};
        QCOMPARE(byButton, expected);
        QVERIFY(!main->win.isLoaded());
        QVERIFY(!main->lose.isLoaded());
    }

    // Every result window of the run shows the one icon, rendered once,
    // rather than a fresh copy per match.
    void everyResultWindowSharesOneIcon() {
        std::vector<qint64> icons;
        for (Result result : {Result::Won, Result::Lost, Result::Won}) {
            playing(Character::Wilfo, Character::Pobbin);
            QPointer<pr::ResultWindow> window = &end(result);
            QVERIFY(!window->windowIcon().isNull());
            // Copies of one icon share one cache key, so equal keys across the three windows mean
            // one rendering was reused.
            icons.push_back(window->windowIcon().cacheKey());
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!window);
        }
        QCOMPARE(icons[1], icons[0]);
        QCOMPARE(icons[2], icons[0]);
    }

    // Exit unloads an open result window without writing to the main window.
    void exitWhileOpenLeavesTheMainWindowAlone() {
        playing(Character::Wilfo, Character::Death);
        QPointer<pr::ResultWindow> window = &end(Result::Lost);
        // Exit starts the window's unload; the score of 2 and the hidden Combo2 show that the
        // result window wrote nothing to the main window.
        main->Bye_Click();
        QVERIFY(window->isUnloading());
        QCOMPARE(main->Scorered->text(), QStringLiteral("2"));
        QVERIFY(main->Combo2->isHidden());
        // After the deferred deletions, both the result window and the main window are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(!main);
    }
};

// Builds the application and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ResultsTest)
#include "results_test.moc"
