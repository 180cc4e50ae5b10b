// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder and the Records window on the real main window, with the
// records store in a temporary data folder: each way a match ends, Paddle
// Free during play, the window's totals, ladder, nickname list, Export and
// Forget, and the notices.
#include "about/frmabout.h"
#include "mainwindow/form1.h"
#include "records/recorder.h"
#include "records/recordswindow.h"
#include "records/store.h"
#include "size/size.h"

#include "support/main_window.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace pr = puckrush;
namespace rec = puckrush::records;
namespace tk = puckrush::toolkit;
using pr::characters::Character;
using rec::Match;
using rec::Outcome;

namespace {

enum class Ending { Won, Lost, Stop, AboutBox, Exit };

Match stored(const QString& opponent, Outcome result, int player, int computer) {
    return {.started = QStringLiteral("2026-04-01T18:00:00Z"),
            .ended = QStringLiteral("2026-04-01T18:02:00Z"),
            .nickname = QStringLiteral("Ada"),
            .pick = QStringLiteral("Wilfo"),
            .opponent = opponent,
            .skill = 50,
            .games = 3,
            .player = player,
            .computer = computer,
            .result = result};
}

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Outcome)

class RecorderTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    std::optional<QTemporaryDir> home;

    // What an outside reader finds in the file.
    std::vector<Match> recorded(const QString& nickname = QStringLiteral("Ada")) {
        const rec::Store reader(rec::Store::defaultPath());
        return reader.matchesOf(nickname);
    }

    // Ada as Wilfo against Wilfo's Grandpa, a match of 5, started.
    void start() {
        main->showPlayer(Character::Wilfo);
        main->Combo2->setText(QStringLiteral("Grandpa"));
        main->showNickname(QStringLiteral("Ada"));
        main->List1->setText(QStringLiteral("5"));
        main->startme_Click();
    }

    pr::RecordsWindow& openRecords() {
        main->Records->trigger();
        pr::RecordsWindow* window = main->recordsWindow.get();
        Q_ASSERT(window);
        return *window;
    }

  private slots:
    void init() {
        home.emplace();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", home->path().toUtf8());
        openMainWindow();
        main->recorder.open(rec::Store::defaultPath());
    }
    void cleanup() {
        closeMainWindow();
        home.reset();
    }

    void eachEndingIsRecorded_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("cheat"); // Paddle Free on for a moment during play
        QTest::addColumn<Outcome>("result");
        QTest::newRow("won") << Ending::Won << false << Outcome::Won;
        QTest::newRow("lost, Paddle Free for a moment") << Ending::Lost << true << Outcome::Lost;
        QTest::newRow("Stop") << Ending::Stop << false << Outcome::Stopped;
        QTest::newRow("about box") << Ending::AboutBox << true << Outcome::Stopped;
        QTest::newRow("Exit") << Ending::Exit << false << Outcome::Stopped;
    }
    void eachEndingIsRecorded() {
        QFETCH(Ending, ending);
        QFETCH(bool, cheat);
        QFETCH(Outcome, result);
        start();
        if (cheat) {
            main->Free->setValue(1);
            main->Free->setValue(0);
        }
        main->Scorered->setText(QStringLiteral("4"));
        main->Scoreblue->setText(QStringLiteral("2"));
        switch (ending) {
        case Ending::Won:
        case Ending::Lost:
            main->endMatch(ending == Ending::Won ? pr::engine::Result::Won
                                                 : pr::engine::Result::Lost);
            // Written once the tick that ended the match is over, not inside it.
            QVERIFY(recorded().empty());
            QCoreApplication::processEvents();
            break;
        case Ending::Stop:
            main->Stopme_Click();
            break;
        case Ending::AboutBox:
            main->About_Click();
            break;
        case Ending::Exit:
            main->Bye_Click();
            break;
        }
        const std::vector<Match> matches = recorded();
        QCOMPARE(matches.size(), std::size_t{1});
        const Match& m = matches.front();
        QCOMPARE(m.nickname, QStringLiteral("Ada"));
        QCOMPARE(m.pick, QStringLiteral("Wilfo"));
        QCOMPARE(m.opponent, QStringLiteral("Wilfo's Grandpa"));
        QCOMPARE(m.skill, 20);
        QCOMPARE(m.games, 5);
        QCOMPARE(m.paddleFree, cheat);
        QCOMPARE(m.player, 4);
        QCOMPARE(m.computer, 2);
        QCOMPARE(m.result, result);
        const auto started = QDateTime::fromString(m.started, Qt::ISODate);
        QVERIFY(started.isValid() && started.timeSpec() == Qt::UTC);
        QVERIFY(QDateTime::fromString(m.ended, Qt::ISODate) >= started);
    }

    // Only a match in play is recorded, once.
    void nothingWithoutAMatch() {
        main->About_Click();
        main->aboutBox.unload();
        start();
        main->Stopme_Click();
        main->About_Click(); // after Stop: that match is already in
        main->aboutBox.unload();
        main->Bye_Click();
        QCOMPARE(recorded().size(), std::size_t{1});
    }

    // The recorder needs no window: a setup and a result, as values, make the row.
    // A Start that finds a match still in play keeps that one as stopped, 0-0.
    void recorderAloneTakesValues() {
        rec::Recorder recorder;
        recorder.open(rec::Store::defaultPath());
        const pr::match::Setup setup{.nickname = QStringLiteral("Bo"),
                                     .pick = Character::Marbo,
                                     .opponent = QStringLiteral("Satan"),
                                     .skill = 70,
                                     .games = 7,
                                     .paddleFree = false};
        recorder.matchStarted(setup);
        recorder.matchStarted(setup);
        recorder.matchEnded({.outcome = Outcome::Lost,
                             .score = {.player = 3, .computer = 7},
                             .opponent = QStringLiteral("Satan"),
                             .games = 7,
                             .paddleFree = true});
        recorder.flush();
        const std::vector<Match> matches = recorded(QStringLiteral("Bo"));
        QCOMPARE(matches.size(), std::size_t{2});
        for (const Match& m : matches) {
            QCOMPARE(m.pick, QStringLiteral("Marbo"));
            QCOMPARE(m.opponent, QStringLiteral("Satan"));
            QCOMPARE(m.skill, 70);
            QCOMPARE(m.games, 7);
        }
        QCOMPARE(matches[0].result, Outcome::Stopped);
        QCOMPARE(std::pair(matches[0].player, matches[0].computer), std::pair(0, 0));
        QCOMPARE(matches[0].paddleFree, false);
        QCOMPARE(matches[1].result, Outcome::Lost);
        QCOMPARE(std::pair(matches[1].player, matches[1].computer), std::pair(3, 7));
        QCOMPARE(matches[1].paddleFree, true);
        // Nothing in play: an ending records nothing more.
        recorder.matchInterrupted({});
        QCOMPARE(recorded(QStringLiteral("Bo")).size(), std::size_t{2});
    }

    void menuItem() {
        const QList<QAction*> options =
            main->Names->associatedObjects().isEmpty()
                ? QList<QAction*>{}
                : qobject_cast<QMenu*>(main->Names->associatedObjects().first())->actions();
        QVERIFY(!options.isEmpty());
        QCOMPARE(options.last(), main->Records);
        QCOMPARE(main->Records->text(), QStringLiteral("Records…"));
        QCOMPARE(main->Records->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    // An ordinary window: the main window keeps its tick and can take the focus.
    void windowNeitherKeepsTheFocusNorStopsTheTick() {
        start();
        pr::RecordsWindow& window = openRecords();
        QVERIFY(window.isVisible());
        QVERIFY(main->Timer1.isEnabled());
        tk::activate(*main);
        QCOMPARE(tk::Form::activeForm(), main.data());
        main->Stopme_Click();
        // Exit unloads it with the other windows.
        QPointer<pr::RecordsWindow> alive(&window);
        main->Bye_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
    }

    void windowShowsTheLoggedInPlayer() {
        rec::Store* store = main->recorder.store();
        for (const Match& m : {stored(QStringLiteral("Tobbo"), Outcome::Won, 3, 1),
                               stored(QStringLiteral("Tobbo"), Outcome::Lost, 0, 3),
                               stored(QStringLiteral("Satan"), Outcome::Stopped, 1, 1)})
            QVERIFY(store->add(m));
        Match bob = stored(QStringLiteral("Cow"), Outcome::Won, 3, 0);
        bob.nickname = QStringLiteral("Bob");
        QVERIFY(store->add(bob));
        main->showNickname(QStringLiteral("Ada"));

        pr::RecordsWindow& window = openRecords();
        QCOMPARE(window.shownNickname(), QStringLiteral("Ada"));
        QCOMPARE(window.Nickname.count(), 2);
        const auto totals = [&] {
            QStringList t;
            for (tk::Label* label : window.Totals)
                t << label->text();
            return t.join(u' ');
        };
        QCOMPARE(totals(), QStringLiteral("3 1 1 1 1 0")); // played won lost stopped run free
        // Tobbo, the weakest, is the first rung, beaten and marked.
        QCOMPARE(window.Ladder->rowCount(), 27);
        QCOMPARE(window.Ladder->item(0, 0)->text(), QStringLiteral("Tobbo"));
        QVERIFY(!window.Ladder->item(0, 0)->icon().isNull());
        QCOMPARE(window.Ladder->item(0, 2)->text(), QStringLiteral("2"));
        QCOMPARE(window.Ladder->item(0, 5)->text(), QStringLiteral("3–1"));
        QCOMPARE(window.Ladder->item(0, 7)->text(), QStringLiteral("★"));
        QCOMPARE(window.Ladder->item(26, 0)->text(), QStringLiteral("Satan"));
        QCOMPARE(window.Ladder->item(26, 7)->text(), QString());

        window.Nickname.setText(QStringLiteral("Bob"));
        QCOMPARE(totals(), QStringLiteral("1 1 0 0 1 0"));

        // A match ending while the window is open shows at once.
        window.Nickname.setText(QStringLiteral("Ada"));
        start();
        main->Stopme_Click();
        QCOMPARE(totals(), QStringLiteral("4 1 1 2 1 0"));
        QVERIFY(window.Notice.isHidden());
    }

    void exportAndForget() {
        for (int i = 0; i < 3; ++i)
            QVERIFY(main->recorder.store()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0)));
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();

        const QString csv = home->filePath(QStringLiteral("ada.csv"));
        QString suggested;
        window.askExportPath = [&](const QString& s) {
            suggested = s;
            return csv;
        };
        window.Export.click();
        QVERIFY(suggested.endsWith(QStringLiteral("Ada records.csv")));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 4); // the header and three matches

        QString asked;
        bool answer = false;
        window.confirmForget = [&](const QString& nickname) {
            asked = nickname;
            return answer;
        };
        window.Forget.click();
        QCOMPARE(asked, QStringLiteral("Ada"));
        QCOMPARE(recorded().size(), std::size_t{3});
        answer = true;
        window.Forget.click();
        QVERIFY(recorded().empty());
        QVERIFY(window.shownMatches().empty());
        QVERIFY(!window.Forget.isEnabled());
        QCOMPARE(window.shownNickname(), QStringLiteral("Ada")); // still the logged-in player
    }

    // At 200% the ladder's measures and the chart's fonts double with the rest.
    void followsTheSize() {
        pr::RecordsWindow& window = openRecords();
        const auto measures = [&] {
            return std::array<double, 4>{
                double(window.Ladder->columnWidth(1)),
                double(window.Ladder->verticalHeader()->defaultSectionSize()),
                double(window.Ladder->iconSize().width()),
                window.Chart->chart()->titleFont().pointSizeF()};
        };
        const auto before = measures();
        QVERIFY(pr::size::apply(200));
        const auto after = measures();
        QVERIFY(pr::size::apply(100));
        for (std::size_t i = 0; i < before.size(); ++i)
            QCOMPARE(after[i], 2 * before[i]);
        QCOMPARE(measures(), before);
    }

    void damagedFileNoticeOnce() {
        main->recorder.close(); // let go of the file
        const QString path = rec::Store::defaultPath();
        QFile::remove(path);
        {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(8192, 'x'));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Puckrush: the "
                                                                             "records file")));
        main->recorder.open(path);
        pr::RecordsWindow& window = openRecords();
        QVERIFY(!window.Notice.isHidden());
        QVERIFY(window.Notice.text().contains(QStringLiteral("damaged")));
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openRecords().Notice.isHidden());
    }

    void noticeWhenRecordingIsOff() {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Puckrush: recording is off")));
        main->recorder.open({}); // no data folder at all
        pr::RecordsWindow& window = openRecords();
        QVERIFY(window.Notice.text().startsWith(QStringLiteral("Recording is off")));
        QVERIFY(!window.Export.isEnabled());
        start();
        main->Stopme_Click(); // the game goes on
        QVERIFY(!main->Stopme->isVisible());
    }
};

QTEST_MAIN(RecorderTest)
#include "recorder_test.moc"
