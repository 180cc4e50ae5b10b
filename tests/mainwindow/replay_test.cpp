// SPDX-License-Identifier: GPL-3.0-or-later
// Every match played on the real main window, on a clock the test moves,
// plays again from its replay tick for tick: 200 seeded matches of random
// input through the table's pointer moves, the skill bar, Paddle Free and
// pauses, ended by their result, Stop, the about box or a quit signal; each
// replay run again on the engine gives every tick's state, score, cues and
// rebounds of the match as it was played, and one in ten, watched on the
// window's table, shows those ticks again.
#include "engine/cues.h"
#include "mainwindow/form1.h"
#include "replay/codec.h"
#include "replay/rerun.h"

#include "support/main_window.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace puckrush;

namespace {

constexpr std::int64_t periodNs = toolkit::TickDriver::periodNs;

// What one tick left behind.
struct TickSeen {
    engine::Vars vars;
    engine::Shapes shapes;
    int player = 0, computer = 0;
    std::vector<std::string> cues;
    int beeps = 0;
    friend bool operator==(const TickSeen&, const TickSeen&) = default;
};

bool isTableCue(std::string_view cue) {
    return cue == engine::cues::dodge || cue == engine::cues::woowee ||
           cue == engine::cues::amIDead;
}

enum class Ending { Result, Stop, About, Quit };

// One match and how it went, as the window played it.
struct Watched {
    std::vector<TickSeen> ticks;
    std::shared_ptr<const replay::Recording> replay;
    bool ended = false;
};

std::vector<TickSeen> rerun(const replay::Recording& recording) {
    replay::Rerun again(recording);
    std::vector<TickSeen> ticks;
    while (!again.done()) {
        again.step();
        std::vector<std::string> cues;
        for (const std::string& c : again.cues())
            cues.push_back(c);
        ticks.push_back({again.engine().vars, again.engine().shapes, again.score().player,
                         again.score().computer, cues, again.beeps()});
    }
    return ticks;
}

} // namespace

class ReplayTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    // Follows the window's matches: the state after each tick, what the
    // tick made heard, and the replay each ending hands on.
    void watch(Watched& seen) {
        auto heard = std::make_shared<TickSeen>();
        connect(&main->play, &match::PlayModel::cue, this, [heard](std::string_view cue) {
            if (isTableCue(cue))
                heard->cues.emplace_back(cue);
        });
        connect(&main->play, &match::PlayModel::rebound, this, [heard] { ++heard->beeps; });
        // After the loop's own tick, which was connected first.
        connect(&main->Timer1, &toolkit::TickDriver::tick, this, [this, heard, &seen] {
            const engine::Engine& e = main->engine;
            seen.ticks.push_back({e.vars, e.shapes, main->play.scoreNow().player,
                                  main->play.scoreNow().computer, heard->cues, heard->beeps});
            *heard = {};
        });
        const auto ended = [&seen](const match::Result& result) {
            if (!seen.ended && result.replay) {
                seen.replay = result.replay;
                seen.ended = true;
            }
        };
        connect(&main->play, &match::PlayModel::matchEnded, this, ended);
        connect(&main->play, &match::PlayModel::matchInterrupted, this, ended);
        clearBetweenTicks_ = [heard] { *heard = {}; };
    }

    std::function<void()> clearBetweenTicks_;

    void ensureWindow() {
        if (main)
            return;
        openMainWindow();
        main->showPlayer(characters::Character::Wilfo);
        main->play.loginClosed();
        main->Sound2_Click(); // the options panel, for the skill bar and Paddle Free
    }

    void closeResult() {
        if (main->win.isLoaded())
            main->win.unload();
        if (main->lose.isLoaded())
            main->lose.unload();
        if (main->aboutBox.isLoaded())
            main->aboutBox.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The match of `seed` on the window; what it showed.
    Watched play(unsigned seed, int& pauses, int& skills, int& frees, std::array<int, 4>& endings) {
        std::mt19937 random(seed);
        const auto chance = [&](int in) {
            return std::uniform_int_distribution<int>(0, in - 1)(random) == 0;
        };
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        ensureWindow();
        Watched seen;
        watch(seen);
        main->List1->setText(QString::number(std::array{1, 1, 3}[seed % 3]));
        main->cpu->setValue(between(0, 100));
        if (chance(4))
            main->Paddle_Click();
        main->startme_Click();

        const Ending ending = seed % 10 == 0  ? Ending::Quit
                              : seed % 5 == 1 ? Ending::About
                              : seed % 3 == 2 ? Ending::Stop
                                              : Ending::Result;
        const int budget = ending == Ending::Result ? 2400 : between(1, 900);
        const double k = main->Picture1->width() / engine::table::width;
        double x = 1700, y = 4800;
        for (int n = 0; n < budget && !seen.ended; ++n) {
            if (chance(2)) {
                x = std::clamp(x + between(-400, 400), -200.0, 3700.0);
                y = std::clamp(y + between(-400, 400), 500.0, 6000.0);
                // As the pointer sampler hands its reads on: in the table's pixels.
                main->Picture1->pointerAt(QPointF(std::round(x * k), std::round(y * k)));
            }
            if (chance(150)) {
                main->cpu->setValue(between(0, 100));
                ++skills;
            }
            if (chance(300)) {
                main->Paddle_Click();
                ++frees;
            }
            if (chance(250)) {
                main->pauseMatch();
                testing::advanceClock(between(1, 40) * periodNs);
                main->Timer1.pump(); // held: nothing runs
                main->Picture1->pointerAt(QPointF(between(0, 200), between(0, 300)));
                main->resumeMatch();
                ++pauses;
            }
            clearBetweenTicks_();
            testing::advanceClock(periodNs);
            main->Timer1.pump();
        }
        if (!seen.ended) {
            switch (ending) {
            case Ending::Result:
            case Ending::Stop:
                main->Stopme_Click();
                break;
            case Ending::About:
                main->About_Click();
                break;
            case Ending::Quit:
                main->quitAsByExit();
                break;
            }
        }
        const bool result = main && main->play.phase() == match::Phase::MatchOver;
        ++endings[static_cast<std::size_t>(result                     ? Ending::Result
                                           : ending == Ending::Result ? Ending::Stop
                                                                      : ending)];
        if (main && !main->play.exiting()) {
            closeResult();
            main->play.disconnect(this);
            main->Timer1.disconnect(this);
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closeMainWindow();
        }
        return seen;
    }

    // The replay watched on the window's table: the same ticks again, tick
    // for tick, with the same table cues and rebounds.
    void watchOnTable(unsigned seed, const Watched& seen) {
        QVERIFY(main->watchReplay({.header = {.engine = seen.replay->engine,
                                              .nickname = "Ada",
                                              .opponent = "Tobbo",
                                              .date = "2026-12-14T08:00:00Z"},
                                   .recording = *seen.replay}));
        TickSeen heard;
        const auto cues =
            connect(&main->play, &match::PlayModel::cue, this, [&heard](std::string_view c) {
                if (isTableCue(c))
                    heard.cues.emplace_back(c);
            });
        const auto beeps =
            connect(&main->play, &match::PlayModel::rebound, this, [&heard] { ++heard.beeps; });
        for (std::size_t n = 0; n < seen.ticks.size(); ++n) {
            heard = {};
            testing::advanceClock(periodNs);
            main->Timer1.pump();
            const engine::Engine& e = main->engine;
            const TickSeen shown{e.vars,
                                 e.shapes,
                                 main->play.scoreNow().player,
                                 main->play.scoreNow().computer,
                                 heard.cues,
                                 heard.beeps};
            if (!(shown == seen.ticks[n]))
                QFAIL(qPrintable(
                    QStringLiteral("seed %1: tick %2 watched differs").arg(seed).arg(n + 1)));
        }
        QVERIFY(main->play.watched().atEnd());
        disconnect(cues);
        disconnect(beeps);
        main->CloseReplay_Click();
    }

  private slots:
    void cleanup() {
        if (main)
            closeMainWindow();
    }

    void everyMatchPlaysAgainTickForTick() {
        int pauses = 0, skills = 0, frees = 0;
        std::array<int, 4> endings{};
        std::size_t ticks = 0;
        int watched = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            const Watched seen = play(seed, pauses, skills, frees, endings);
            QVERIFY2(seen.replay, qPrintable(QStringLiteral("seed %1: no replay").arg(seed)));
            QCOMPARE(seen.replay->ticks, static_cast<std::int64_t>(seen.ticks.size()));
            const std::vector<TickSeen> again = rerun(*seen.replay);
            for (std::size_t n = 0; n < seen.ticks.size(); ++n)
                if (!(again[n] == seen.ticks[n]))
                    QFAIL(qPrintable(
                        QStringLiteral("seed %1: tick %2 differs").arg(seed).arg(n + 1)));
            if (!seen.ticks.empty())
                QCOMPARE(seen.replay->final,
                         (replay::Score{seen.ticks.back().player, seen.ticks.back().computer}));
            // And so does the replay as the records keep it.
            QCOMPARE(*replay::unpack(replay::pack(*seen.replay)), *seen.replay);
            // And as the window shows it, for one match in ten.
            if (seed % 10 == 3 && main && !main->play.exiting()) {
                watchOnTable(seed, seen);
                ++watched;
            }
            ticks += seen.ticks.size();
        }
        // The matches went every way the issue asks for.
        QVERIFY(pauses > 20);
        QVERIFY(skills > 20);
        QVERIFY(frees > 10);
        for (const int ending : endings)
            QVERIFY(ending > 10);
        QCOMPARE(watched, 20);
        qInfo("%zu ticks in 200 matches: %d won or lost, %d stopped, %d by the about box, %d "
              "quit",
              ticks, endings[0], endings[1], endings[2], endings[3]);
    }
};

QTEST_MAIN(ReplayTest)
#include "replay_test.moc"
