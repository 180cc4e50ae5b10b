// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder and the Records window on the real main window, with the
// records store in a temporary data folder: each way a match ends, Paddle
// Free during play, the window's totals, ladder, nickname list, Export and
// Forget, the notices, and another program holding the file's write lock.
#include "about/frmabout.h"
#include "app/quitsignals.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "records/csv.h"
#include "records/csvexport.h"
#include "records/queries.h"
#include "records/recorder.h"
#include "records/recordswindow.h"
#include "records/store.h"
#include "size/size.h"

#include "support/captions.h"
#include "support/main_window.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <functional>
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

// Another program holding the records file's write lock (BEGIN EXCLUSIVE)
// until release(): Python's sqlite3 module, a connection of its own.
class LockHolder {
  public:
    explicit LockHolder(const QString& path) {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return;
        process_.start(python, {QStringLiteral("-c"), QStringLiteral(R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=60)
db.execute('BEGIN EXCLUSIVE')
print('locked', flush=True)
sys.stdin.readline()
db.execute('COMMIT')
)"),
                                path});
        held_ = process_.waitForReadyRead(60'000) &&
                process_.readLine().trimmed() == QByteArrayLiteral("locked");
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    void release() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.write("\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(60'000))
            process_.kill();
        held_ = false;
    }

  private:
    QProcess process_;
    bool held_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Outcome)

class RecorderTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    std::optional<QTemporaryDir> home;
    QDateTime clockNow; // the time a test's own clock tells

    // What an outside reader finds in the file.
    std::vector<Match> recorded(const QString& nickname = QStringLiteral("Ada")) {
        const rec::Store reader(rec::Store::defaultPath());
        return reader.matchesOf(nickname);
    }
    rec::RecordBook* book() const { return main ? main->recorder.store() : nullptr; }
    // Every match handed over so far is in the file (or the game is gone,
    // which waited for them).
    bool settled() const { return !book() || (book()->opened() && book()->waiting() == 0); }

    // Ada as Wilfo against Wilfo's Grandpa, a match of 5, started.
    void start() {
        main->showPlayer(Character::Wilfo);
        main->Combo2->setText(QStringLiteral("Grandpa"));
        main->showNickname(QStringLiteral("Ada"));
        main->List1->setText(QStringLiteral("5"));
        main->startme_Click();
    }

    // Another program's connection, adding `count` of Ada's matches in one go.
    static bool addMatches(int count) {
        bool done = false;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("more"));
            db.setDatabaseName(rec::Store::defaultPath());
            done = db.open() &&
                   QSqlQuery(db).exec(
                       QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < %1) INSERT INTO matches (started, ended, nickname, "
                           "pick, opponent, skill, paddle_free, games, player, computer, result) "
                           "SELECT '2026-01-01T00:00:00Z', '2026-01-01T00:03:00Z', 'Ada', "
                           "'Wilfo', CASE i % 3 WHEN 0 THEN 'Tobbo' WHEN 1 THEN 'Cow' "
                           "ELSE 'Satan' END, 50, i % 7 = 0, 5, 5, i % 5, "
                           "CASE WHEN i % 4 = 0 THEN 'lost' ELSE 'won' END FROM n")
                           .arg(count));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("more"));
        return done;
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
        // A few ticks of play, with the paddle moved, for the replay.
        for (int n = 0; n < 5; ++n) {
            main->Picture1_MouseMove(1000 + 100 * n, 4000);
            pr::testing::advanceClock(pr::toolkit::TickDriver::periodNs);
            main->Timer1.pump();
        }
        main->play.setScore(puckrush::engine::Side::Player, 4);
        main->play.setScore(puckrush::engine::Side::Computer, 2);
        switch (ending) {
        case Ending::Won:
        case Ending::Lost:
            main->play.endMatch(ending == Ending::Won ? pr::engine::Result::Won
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
        QTRY_VERIFY(settled());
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
        // The replay went in with it: the five ticks, and the score it ended with.
        const rec::Store reader(rec::Store::defaultPath());
        const std::vector<std::int64_t> replays = reader.replayIds();
        QCOMPARE(replays.size(), std::size_t{1});
        const rec::Store::Replay replay = reader.replayOf(replays.front());
        QCOMPARE(replay.status, rec::Store::Replay::Status::Read);
        QCOMPARE(replay.recording.ticks, 5);
        QCOMPARE(replay.recording.paddle.size(), std::size_t{5});
        QVERIFY((replay.recording.final == pr::replay::Score{4, 2}));
    }

    void pausedTimeIsNotCounted_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("endsPaused");
        QTest::addColumn<int>("played"); // seconds between `started` and `ended`
        // Start at 0, paused 10 s in; played on 60 s later (then ended at 100),
        // or ended while still paused at 100.
        QTest::newRow("won after a pause") << Ending::Won << false << 40;
        QTest::newRow("Stop after a pause") << Ending::Stop << false << 40;
        QTest::newRow("Stop while paused") << Ending::Stop << true << 10;
        QTest::newRow("about box while paused") << Ending::AboutBox << true << 10;
        QTest::newRow("Exit while paused") << Ending::Exit << true << 10;
    }
    // The match's length in the records is its time in play: `ended` is when
    // it ended, `started` later than Start by the pauses.
    void pausedTimeIsNotCounted() {
        QFETCH(Ending, ending);
        QFETCH(bool, endsPaused);
        QFETCH(int, played);
        const QDateTime t0 =
            QDateTime::fromString(QStringLiteral("2026-05-01T20:00:00Z"), Qt::ISODate);
        QDateTime& now = clockNow; // outlives the window, which keeps the clock
        now = t0;
        main->recorder.setClock([&now] { return now; });
        start();
        now = t0.addSecs(10);
        main->pauseMatch();
        QVERIFY(main->isPaused());
        now = t0.addSecs(70);
        if (!endsPaused)
            main->resumeMatch();
        now = t0.addSecs(100);
        switch (ending) {
        case Ending::Won:
        case Ending::Lost:
            main->play.endMatch(pr::engine::Result::Won);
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
        QTRY_VERIFY(settled());
        const std::vector<Match> matches = recorded();
        QCOMPARE(matches.size(), std::size_t{1});
        QCOMPARE(matches.front().ended, QStringLiteral("2026-05-01T20:01:40Z"));
        QCOMPARE(QDateTime::fromString(matches.front().started, Qt::ISODate)
                     .secsTo(QDateTime::fromString(matches.front().ended, Qt::ISODate)),
                 qint64{played});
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
        QTRY_VERIFY(settled());
        QCOMPARE(recorded().size(), std::size_t{1});
    }

    // The recorder needs no window: a setup and a result, as values, make the row.
    // A Start that finds a match still in play keeps that one as stopped, 0-0.
    void recorderAloneTakesValues() {
        rec::Recorder recorder;
        recorder.open(rec::Store::defaultPath());
        const pr::match::Setup setup{.nickname = QStringLiteral("Bo"),
                                     .pick = Character::Marbo,
                                     .opponent = Character::Satan,
                                     .skill = 70,
                                     .games = 7,
                                     .paddleFree = false};
        recorder.matchStarted(setup);
        recorder.matchStarted(setup);
        recorder.matchEnded({.outcome = Outcome::Lost,
                             .score = {.player = 3, .computer = 7},
                             .opponent = Character::Satan,
                             .games = 7,
                             .paddleFree = true});
        recorder.flush();
        QTRY_VERIFY(recorder.store()->opened() && recorder.store()->waiting() == 0);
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
        QCOMPARE(recorder.store()->waiting(), std::size_t{0});
        QCOMPARE(recorded(QStringLiteral("Bo")).size(), std::size_t{2});
    }

    void menuItem() {
        const QList<QAction*> options =
            main->Names->associatedObjects().isEmpty()
                ? QList<QAction*>{}
                : qobject_cast<QMenu*>(main->Names->associatedObjects().first())->actions();
        QVERIFY(!options.isEmpty());
        QCOMPARE(options.last(), main->Pause); // the one item after it
        QCOMPARE(options[options.size() - 2], main->Records);
        QCOMPARE(puckrush::testing::caption(main->Records), QStringLiteral("Records…"));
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

    // The window asks for its figures: opening it fetches as many rows with
    // 10,100 matches in the file as with 100.
    void windowReadsTheSameRowsForAnySizeOfFile() {
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        std::vector<std::size_t> fetched;
        int total = 0;
        for (const int count : {100, 10'000}) {
            QVERIFY(addMatches(count));
            total += count;
            const std::size_t before = rec::rowsFetched();
            pr::RecordsWindow& window = openRecords();
            fetched.push_back(rec::rowsFetched() - before);
            QCOMPARE(window.Totals[0]->text(), QString::number(total));
            window.unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(fetched[1], fetched[0]);
    }

    void windowShowsTheLoggedInPlayer() {
        for (const Match& m : {stored(QStringLiteral("Tobbo"), Outcome::Won, 3, 1),
                               stored(QStringLiteral("Tobbo"), Outcome::Lost, 0, 3),
                               stored(QStringLiteral("Satan"), Outcome::Stopped, 1, 1)})
            book()->add(m);
        Match bob = stored(QStringLiteral("Cow"), Outcome::Won, 3, 0);
        bob.nickname = QStringLiteral("Bob");
        book()->add(bob);
        QTRY_VERIFY(settled());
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

        // A match ending while the window is open shows as soon as it is written.
        window.Nickname.setText(QStringLiteral("Ada"));
        start();
        main->Stopme_Click();
        QTRY_COMPARE(totals(), QStringLiteral("4 1 1 2 1 0"));
        QVERIFY(window.Notice.isHidden());
    }

    // A quit signal while the Export dialog or the Forget question waits for
    // the player cancels it, and the game ends as by Exit once the dialog's
    // own loop has returned: nothing is deleted under it, nothing exported or
    // forgotten.
    void quitSignalWhileADialogAsks_data() {
        QTest::addColumn<bool>("exporting"); // else forgetting
        QTest::addColumn<int>("signal");
        QTest::newRow("Export, SIGTERM") << true << SIGTERM;
        QTest::newRow("Export, SIGINT") << true << SIGINT;
        QTest::newRow("Export, SIGHUP") << true << SIGHUP;
        QTest::newRow("Forget, SIGTERM") << false << SIGTERM;
    }
    void quitSignalWhileADialogAsks() {
        QFETCH(bool, exporting);
        QFETCH(int, signal);
        book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        const QPointer<pr::Form1> game(main);
        const pr::app::QuitSignals quitSignals([game] {
            if (game)
                game->quitAsByExit();
        });

        // The signal comes once the dialog's loop runs.
        bool asked = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            watch.stop();
            asked = exporting ? qobject_cast<QFileDialog*>(dialog) != nullptr
                              : qobject_cast<QMessageBox*>(dialog) != nullptr;
            std::raise(signal);
        });
        watch.start();
        (exporting ? window.Export : window.Forget).click();
        QVERIFY(asked);
        QTRY_VERIFY(!game);
        QCOMPARE(QDir(home->path()).entryList({QStringLiteral("*.csv")}, QDir::Files),
                 QStringList());
        QCOMPARE(recorded().size(), std::size_t{1});
    }

    void exportAndForget() {
        for (int i = 0; i < 3; ++i)
            book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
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
        QTRY_VERIFY(!window.exporting());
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
        QTRY_VERIFY(window.shown().totals.played == 0);
        QVERIFY(recorded().empty());
        QVERIFY(!window.Forget.isEnabled());
        QCOMPARE(window.shownNickname(), QStringLiteral("Ada")); // still the logged-in player
    }

    // The file dialog opens in the documents folder, or at home where there is
    // none: never in the working folder the game was started from.
    void exportStartsInDocumentsElseHome() {
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toUtf8());
        book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        QString suggested;
        window.askExportPath = [&](const QString& s) {
            suggested = s;
            return QString(); // cancelled
        };
        window.Export.click();
        const QString atHome = QDir(home->path()).filePath(QStringLiteral("Ada records.csv"));
        QCOMPARE(suggested, atHome);
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("Documents")));
        window.Export.click();
        QCOMPARE(suggested, home->filePath(QStringLiteral("Documents/Ada records.csv")));
        qputenv("XDG_CONFIG_HOME", config);
    }

    // Export to something that is not a file of the player's (here a FIFO)
    // is refused in the window's notice, which says why, and the FIFO stays.
    void exportRefusesWhatIsNotAFile() {
        book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        const QString fifo = home->filePath(QStringLiteral("ada.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        window.askExportPath = [&](const QString&) { return fifo; };
        window.Export.click();
        QTRY_VERIFY(!window.exporting());
        QCOMPARE(window.Notice.text(), QStringLiteral("Could not write %1: it is a FIFO.")
                                           .arg(QDir::toNativeSeparators(fifo)));
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(window.Export.isEnabled());
    }

    // The game's Exit keys end the game from the Export file dialog too: the
    // dialog closes, nothing is written, and the game's windows go.
    void exitKeysEndTheGameFromTheExportDialog_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F9") << int(Qt::Key_F9);
        QTest::newRow("Ctrl+Q") << (Qt::CTRL | Qt::Key_Q).toCombined();
    }
    void exitKeysEndTheGameFromTheExportDialog() {
        QFETCH(int, key);
        book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        const QPointer<pr::RecordsWindow> window = &openRecords();
        // The dialog runs its own loop inside the click: the key is pressed
        // from there, once the dialog is up.
        bool pressed = false;
        std::function<void()> pressWhenOpen = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(0, pressWhenOpen);
                return;
            }
            tk::activate(*dialog); // as the desktop does
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
            pressed = true;
        };
        QTimer::singleShot(0, pressWhenOpen);
        window->Export.click();
        QVERIFY(pressed);
        QTRY_VERIFY(!main);
        QVERIFY(!window);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QDir(home->path())
                     .entryList(QStringList{QStringLiteral("*.csv")}, QDir::Files, QDir::Name),
                 QStringList());
    }

    // By keyboard: Tab goes nickname, ladder, Export…, Forget…, Close and
    // never stops on the chart; the arrows walk the ladder; Escape and Close
    // close the window.
    void byKeyboard() {
        for (const char* opponent : {"Pig", "Tobbo"})
            book()->add(stored(QString::fromLatin1(opponent), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow* window = &openRecords();
        tk::activate(*window);
        window->Nickname.setFocus();
        QList<QWidget*> stops;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget();
        }
        QCOMPARE(stops, (QList<QWidget*>{window->Ladder, &window->Export, &window->Forget,
                                         &window->Close, &window->Nickname}));

        window->Ladder->setFocus();
        QTest::keyClick(window->Ladder, Qt::Key_Down);
        const int first = window->Ladder->currentRow();
        QTest::keyClick(window->Ladder, Qt::Key_Down);
        QTest::keyClick(window->Ladder, Qt::Key_Down);
        QCOMPARE(window->Ladder->currentRow(), first + 2);
        QCOMPARE(window->Ladder->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(window->Ladder->selectionModel()->selectedRows().first().row(), first + 2);
        QCOMPARE(window->Ladder->currentColumn(), window->Ladder->currentIndex().column());

        QTest::keyClick(window->Ladder, Qt::Key_Escape);
        QVERIFY(!main->recordsWindow.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = &openRecords();
        window->Close.click();
        QVERIFY(!main->recordsWindow.isLoaded());
    }

    // A nickname without a match says so in place of the ladder; a login
    // accepted while the window is open shows the new nickname there.
    void followsTheLoginAndTellsAnEmptyRecord() {
        book()->add(stored(QStringLiteral("Pig"), Outcome::Won, 1, 0));
        QTRY_VERIFY(settled());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        QVERIFY(window.Empty.isHidden());
        QVERIFY(!window.Ladder->isHidden());

        main->entername_Click();
        pr::frmLogin& login = *main->login.get();
        login.pick(Character::Wilfo);
        login.txtUserName.setText(QStringLiteral("Cy"));
        login.cmdOK.click();
        QCOMPARE(window.shownNickname(), QStringLiteral("Ada")); // typing is no login yet
        login.CmdClose.click();
        QCOMPARE(window.shownNickname(), QStringLiteral("Cy"));
        QVERIFY(!window.Empty.isHidden());
        QCOMPARE(window.Empty.text(), QStringLiteral("No matches yet"));
        QVERIFY(window.Ladder->isHidden());
        QVERIFY(window.Nickname.findText(QStringLiteral("Ada")) >= 0); // still to be chosen

        window.Nickname.setText(QStringLiteral("Ada"));
        QVERIFY(window.Empty.isHidden());
        QVERIFY(!window.Ladder->isHidden());
    }

    // Export writes on a thread of its own: the window's events go on while
    // it is held after its first match, and the file is the one the game has
    // always written for those matches.
    void exportLeavesTheWindowFree() {
        QTRY_VERIFY(settled());
        QVERIFY(addMatches(3000));
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        const QString csv = home->filePath(QStringLiteral("ada.csv"));
        window.askExportPath = [&](const QString&) { return csv; };
        QSemaphore gate;
        std::atomic<bool> opened{false};
        window.exportRowRead = [&](std::size_t read, const rec::CsvExport&) {
            if (read == 1)
                opened = gate.tryAcquire(1, 60'000);
        };
        window.Export.click();
        QVERIFY(window.exporting());
        QVERIFY(!window.Export.isEnabled());
        QVERIFY(window.Notice.isVisible());
        QVERIFY(window.Notice.text().startsWith(QStringLiteral("Writing Ada's matches to ")));
        // Only the window's event loop opens the gate.
        bool ranWhileWriting = false;
        QTimer::singleShot(0, &window, [&] {
            ranWhileWriting = window.exporting();
            gate.release();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!window.exporting(), 120'000);
        QVERIFY(ranWhileWriting);
        QVERIFY(opened);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), rec::toCsv(recorded()));
        QVERIFY(window.Notice.text().startsWith(QStringLiteral("3000 match")));
        QVERIFY(window.Notice.text().endsWith(QDir::toNativeSeparators(csv) + u'.'));
        QVERIFY(window.Export.isEnabled());
    }

    // Forget while an export is being written: the file holds the matches as
    // they were when Export was chosen. Closing the window stops the export
    // and leaves no file, nor any part of one.
    void forgetOrCloseDuringAnExport_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("Forget") << false;
        QTest::newRow("closed") << true;
    }
    void forgetOrCloseDuringAnExport() {
        QFETCH(bool, close);
        QTRY_VERIFY(settled());
        QVERIFY(addMatches(3000));
        const QByteArray before = rec::toCsv(recorded());
        main->showNickname(QStringLiteral("Ada"));
        pr::RecordsWindow& window = openRecords();
        const QDir folder(home->filePath(QStringLiteral("out")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString csv = folder.filePath(QStringLiteral("ada.csv"));
        window.askExportPath = [&](const QString&) { return csv; };
        window.confirmForget = [](const QString&) { return true; };
        QSemaphore held, gate;
        window.exportRowRead = [&](std::size_t read, const rec::CsvExport& running) {
            if (read != 1)
                return;
            held.release();
            while (!gate.tryAcquire(1, 10) && !running.stopping()) {
            }
        };
        window.Export.click();
        QVERIFY(held.tryAcquire(1, 60'000));
        if (close) {
            window.unload();
            QVERIFY(
                folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
            return;
        }
        window.Forget.click();
        QTRY_VERIFY(recorded().empty());
        gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(!window.exporting(), 120'000);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(!window.Export.isEnabled()); // nothing left to export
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
        pr::RecordsWindow& window = openRecords(); // perhaps before the file is open
        QTRY_VERIFY(!window.Notice.isHidden());
        QVERIFY(window.Notice.text().contains(QStringLiteral("damaged")));
        window.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openRecords().Notice.isHidden());
    }

    // Another program holds the write lock as a match ends: the window and its
    // timers go on, the match waits, and lands once the lock is let go.
    void lockedFileNeitherStopsTheWindowNorLosesTheMatch() {
        QTRY_VERIFY(settled()); // opened
        LockHolder lock(rec::Store::defaultPath());
        if (!lock.held())
            QSKIP("python3's sqlite3 module cannot hold the lock here");
        start();
        main->play.setScore(puckrush::engine::Side::Player, 2);

        // Stop from inside the event loop, between two beats of a timer: the
        // beats go on while the lock is still held, so nothing waited for it
        // (a handler that waited for the write would wait for ever here).
        QTimer beat;
        beat.setInterval(50);
        int beats = 0;
        int beatsAfterStop = 0;
        bool stopped = false;
        connect(&beat, &QTimer::timeout, this, [&] {
            beatsAfterStop += stopped ? 1 : 0;
            if (++beats == 2)
                QTimer::singleShot(0, main.data(), [&] {
                    main->Stopme_Click();
                    stopped = true;
                });
        });
        beat.start();
        QTRY_VERIFY(beatsAfterStop >= 3);
        beat.stop();
        QVERIFY(!main->Stopme->isVisible());
        QCOMPARE(book()->waiting(), std::size_t{1}); // kept, not dropped
        QVERIFY(book()->recording());

        lock.release();
        QTRY_VERIFY(settled());
        const std::vector<Match> matches = recorded();
        QCOMPARE(matches.size(), std::size_t{1}); // once
        QCOMPARE(matches.front().player, 2);
        QCOMPARE(matches.front().result, Outcome::Stopped);
    }

    // A lock held while the game starts: recording stays on, and the file is
    // opened once it is free.
    void startUpUnderALock() {
        QTRY_VERIFY(settled()); // the file exists
        main->recorder.close();
        LockHolder lock(rec::Store::defaultPath());
        if (!lock.held())
            QSKIP("python3's sqlite3 module cannot hold the lock here");
        QTest::failOnWarning(QRegularExpression(QStringLiteral("recording is off")));
        main->recorder.open(rec::Store::defaultPath());
        QVERIFY(book()->recording());
        start();
        main->Stopme_Click();
        QVERIFY(book()->recording());
        QCOMPARE(book()->waiting(), std::size_t{1});

        lock.release();
        QTRY_VERIFY(settled());
        QCOMPARE(recorded().size(), std::size_t{1});
        // The Records window reads it.
        main->showNickname(QStringLiteral("Ada"));
        QCOMPARE(openRecords().shown().totals.played, 1);
    }

    // At the end the game waits a bounded time, then keeps what it could not
    // write beside the file, says so, and writes it at the next start, once.
    void endKeepsWhatCouldNotBeWritten() {
        QTRY_VERIFY(settled());
        LockHolder lock(rec::Store::defaultPath());
        if (!lock.held())
            QSKIP("python3's sqlite3 module cannot hold the lock here");
        start();
        main->play.setScore(puckrush::engine::Side::Player, 1);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Puckrush: not written to the records file \\(the records file "
                                 "stayed busy\\), and kept in .*/records-pending.json for the next "
                                 "start: Ada against Wilfo's Grandpa, 1-0, stopped, ")));
        main->Bye_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main); // gone, without waiting for the lock
        lock.release();
        QVERIFY(recorded().empty()); // nothing writes it behind the player's back

        // The next start.
        rec::Recorder next;
        next.open(rec::Store::defaultPath());
        QTRY_VERIFY(next.store()->opened() && next.store()->waiting() == 0);
        QCOMPARE(recorded().size(), std::size_t{1});
        QCOMPARE(recorded().front().player, 1);
    }

    void noticeWhenRecordingIsOff() {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Puckrush: recording is off")));
        main->recorder.open({}); // no data folder at all
        pr::RecordsWindow& window = openRecords();
        QTRY_VERIFY(window.Notice.text().startsWith(QStringLiteral("Recording is off")));
        QVERIFY(!window.Export.isEnabled());
        start();
        main->Stopme_Click(); // the game goes on
        QVERIFY(!main->Stopme->isVisible());
    }
};

QTEST_MAIN(RecorderTest)
#include "recorder_test.moc"
