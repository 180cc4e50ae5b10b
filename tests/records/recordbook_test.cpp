// SPDX-License-Identifier: GPL-3.0-or-later
// The record book on real files: a records file deleted, renamed away or
// replaced while the game runs, a full disk, and the matches it could not
// write kept for the next start. Nothing is lost unnamed, nothing is written
// into someone else's file, and no write-ahead log is left beside a name.
#include "records/recordbook.h"

#include "support/odd_files.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <optional>

namespace rec = puckrush::records;
using rec::Match;
using rec::Outcome;

namespace {

using namespace std::chrono_literals;

Match sample(int player, const QString& nickname = QStringLiteral("Ada")) {
    return {.started = QStringLiteral("2026-03-01T09:15:00Z"),
            .ended = QStringLiteral("2026-03-01T09:17:%1Z").arg(player, 2, 10, QLatin1Char('0')),
            .nickname = nickname,
            .pick = QStringLiteral("Pobbin"),
            .opponent = QStringLiteral("Tobbo"),
            .skill = 35,
            .paddleFree = false,
            .games = 5,
            .player = player,
            .computer = 1,
            .result = Outcome::Stopped};
}

// The player's score of each match a file holds, oldest first, read with a
// connection of the test's own.
QList<int> scoresIn(const QString& file) {
    static int count = 0;
    const QString name = QStringLiteral("check-%1").arg(++count);
    QList<int> scores;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT player FROM matches ORDER BY id"));
            while (q.next())
                scores << q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return scores;
}

// The lines the game says on stderr, from any thread.
class Lines {
  public:
    Lines() { previous_ = qInstallMessageHandler(take); }
    ~Lines() { qInstallMessageHandler(previous_); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    // How many lines so far match `pattern`.
    static int count(const QString& pattern) {
        const QRegularExpression re(pattern);
        const QMutexLocker lock(&mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const QString& l) {
            return re.match(l).hasMatch();
        }));
    }
    static void clear() {
        const QMutexLocker lock(&mutex_);
        lines_.clear();
    }
    static QStringList all() {
        const QMutexLocker lock(&mutex_);
        return lines_;
    }

  private:
    static void take(QtMsgType, const QMessageLogContext&, const QString& line) {
        const QMutexLocker lock(&mutex_);
        lines_ << line;
    }
    static inline QMutex mutex_;
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// The names in a folder.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class RecordBookTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> home;
    std::optional<Lines> lines;
    QString folder; // the data folder
    QString path;   // the records file
    QString pending;

    // Everything the book was given is written (or nothing more will be).
    static bool settled(const rec::RecordBook& book) {
        return book.opened() && (book.waiting() == 0 || !book.recording());
    }

  private slots:
    void init() {
        home.emplace();
        QVERIFY(home->isValid());
        folder = home->filePath(QStringLiteral("data/puckrush"));
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/records.sqlite");
        pending = folder + QStringLiteral("/records-pending.json");
        lines.emplace();
        Lines::clear();
    }
    void cleanup() {
        lines.reset();
        home.reset();
    }

    // A file made and closed with no match written leaves nothing beside it.
    void openedAndClosedLeavesNoLog() {
        {
            rec::RecordBook book(path);
            QTRY_VERIFY(book.opened());
            QVERIFY(book.nicknames().isEmpty()); // the reader opened too
        }
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("records.sqlite")});
    }

    // The kept matches' file reads back what was written, and nothing that
    // is not exactly ours.
    void pendingFileIsOursOrNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = rec::pendingBytes({sample(3)});
        QTest::newRow("not JSON") << QByteArrayLiteral("{\"puckrush-pending\": 1, \"jobs\": [");
        QTest::newRow("another version")
            << QByteArray(good).replace("\"puckrush-pending\": 1", "\"puckrush-pending\": 2");
        QTest::newRow("no jobs") << QByteArrayLiteral("{\"puckrush-pending\": 1}");
        QTest::newRow("a negative score")
            << QByteArray(good).replace("\"player\": 3", "\"player\": -3");
        QTest::newRow("a fraction") << QByteArray(good).replace("\"player\": 3", "\"player\": 3.5");
        QTest::newRow("an unknown result") << QByteArray(good).replace("\"stopped\"", "\"drawn\"");
        QTest::newRow("a job of two kinds") << QByteArray(good).replace(
            "{\n            \"match\"", "{\n            \"forget\": \"Ada\", \"match\"");
        QTest::newRow("a name that is a number") << QByteArray(good).replace("\"Ada\"", "7");
    }
    void pendingFileIsOursOrNothing() {
        QFETCH(QByteArray, bytes);
        const std::vector<rec::Job> jobs{sample(3), rec::Forget{QStringLiteral("Bob")},
                                         sample(0, QStringLiteral("Zoë \"quoted\""))};
        QCOMPARE(rec::jobsFromBytes(rec::pendingBytes(jobs)), std::optional(jobs));
        QVERIFY2(bytes != rec::pendingBytes({sample(3)}), "the case changed nothing");
        QCOMPARE(rec::jobsFromBytes(bytes), std::nullopt);
    }

    // The file deleted or renamed away while the game runs: the next match
    // goes into a new file at the path, said once; no log is left orphaned.
    void vanishedFileIsStartedAgain_data() {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("deleted, with its companions") << false;
        QTest::newRow("renamed away") << true;
    }
    void vanishedFileIsStartedAgain() {
        QFETCH(bool, renamed);
        const QString away = folder + QStringLiteral("/moved.sqlite");
        {
            rec::RecordBook book(path);
            book.add(sample(1));
            QTRY_VERIFY(settled(book));
            if (renamed) {
                QVERIFY(QFile::rename(path, away));
            } else {
                for (const QString& side : rec::Store::filesOf(path))
                    QFile::remove(side);
            }
            book.add(sample(2));
            book.add(sample(3));
            QTRY_VERIFY(settled(book));
            QVERIFY(book.recording());
            // The Records window's reader follows the new file.
            QCOMPARE(book.matchesOf(QStringLiteral("Ada")).size(), std::size_t{2});
        }
        QStringList expected{QStringLiteral("records.sqlite")};
        if (renamed)
            expected.prepend(QStringLiteral("moved.sqlite"));
        QCOMPARE(namesIn(folder), expected); // no -wal, -shm or journal left
        QCOMPARE(scoresIn(path), (QList<int>{2, 3}));
        if (renamed)
            QCOMPARE(scoresIn(away), QList<int>{1});
        QCOMPARE(Lines::count(QStringLiteral("records file .* vanished while the game ran")), 1);
    }

    // The file renamed away and a link to another user's database put in its
    // place: nothing is written into that file, the match is kept for the
    // next start, and the file moved away keeps only what it had.
    void replacedByALinkToAnotherUsersFile() {
        if (::geteuid() != 0)
            QSKIP("a file of another user can be made only by root");
        const QString decoy = home->filePath(QStringLiteral("theirs.sqlite"));
        { rec::Store theirs(decoy); }
        QVERIFY(::chown(QFile::encodeName(decoy).constData(), 65534, 65534) == 0);
        const QString before = puckrush::testing::snapshot(decoy);
        QFile theirsFile(decoy);
        QVERIFY(theirsFile.open(QIODevice::ReadOnly));
        const QByteArray theirBytes = theirsFile.readAll();
        theirsFile.close();

        const QString away = folder + QStringLiteral("/moved.sqlite");
        {
            rec::RecordBook book(path);
            book.add(sample(1));
            QTRY_VERIFY(settled(book));
            QVERIFY(QFile::rename(path, away));
            QVERIFY(QFile::link(decoy, path));
            book.add(sample(2));
            QTRY_VERIFY(!book.recording());
            QCOMPARE(book.waiting(), std::size_t{1}); // kept
        }
        for (const QString& side : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY2(!QFile::exists(path + side) && !QFile::exists(away + side),
                     qPrintable(namesIn(folder).join(u' ')));
        QCOMPARE(puckrush::testing::snapshot(decoy), before);
        QVERIFY(theirsFile.open(QIODevice::ReadOnly));
        QCOMPARE(theirsFile.readAll(), theirBytes);
        QCOMPARE(scoresIn(away), QList<int>{1});
        QCOMPARE(Lines::count(QStringLiteral("records file .* was replaced while the game ran")),
                 1);
        QCOMPARE(Lines::count(QStringLiteral("kept in .*records-pending.json for the next start: "
                                             "Ada against Tobbo, 2-1, stopped")),
                 1);

        // Put right, the next start writes the kept match.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(away, path));
        {
            rec::RecordBook book(path);
            QTRY_VERIFY(settled(book) && !QFile::exists(pending));
        }
        QCOMPARE(scoresIn(path), (QList<int>{1, 2}));
    }

    // A full disk, played by a file size limit: the match is kept and tried
    // again, said once; once there is room, everything lands in order.
    void fullDiskKeepsTheMatchAndTriesAgain() {
        rec::RecordBook book(path);
        book.add(sample(1));
        QTRY_VERIFY(settled(book));

        rlimit was{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &was) == 0);
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = was;
        full.rlim_cur = 1024; // the log cannot take a single page
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        book.add(sample(2));
        book.add(sample(3));
        QTRY_VERIFY(Lines::count(QStringLiteral("cannot write to .*; the match is kept and tried "
                                                "again")) == 1);
        QVERIFY(book.recording());
        QCOMPARE(book.waiting(), std::size_t{2});
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &was) == 0);
        std::signal(SIGXFSZ, ignored);

        QTRY_VERIFY_WITH_TIMEOUT(book.waiting() == 0, 30'000);
        QCOMPARE(scoresIn(path), (QList<int>{1, 2, 3}));
        QCOMPARE(Lines::count(QStringLiteral("cannot write to")), 1);
        QCOMPARE(Lines::count(QStringLiteral("records file .* is written again")), 1);
    }

    // A file that refuses the match (a newer game's trigger): nothing turns
    // off, the match waits, and at the end it is kept and named.
    void refusedMatchIsKeptAndNamed() {
        { rec::Store made(path); }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "refuse");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON matches BEGIN SELECT "
                               "RAISE(ABORT, 'refused by a newer game'); END")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
        {
            rec::RecordBook book(path);
            book.add(sample(1));
            QTRY_VERIFY(Lines::count(QStringLiteral("cannot write to .* \\(refused by a newer "
                                                    "game\\); the match is kept")) == 1);
            QVERIFY(book.recording());
            QCOMPARE(book.waiting(), std::size_t{1});
        }
        QCOMPARE(Lines::count(QStringLiteral("not written to the records file \\(refused by a "
                                             "newer game\\), and kept in .* Ada against Tobbo, "
                                             "1-1, stopped")),
                 1);
        QVERIFY(QFile::exists(pending));
    }

    // What could not be written by the end (here recording was off: a FIFO
    // stood at the name) is kept beside the file and written first at the
    // next start, once, even when part of it landed before.
    void keptMatchesAreWrittenAtTheNextStart() {
        QCOMPARE(puckrush::testing::makeOdd(QStringLiteral("fifo"), path),
                 puckrush::testing::Made::Done);
        {
            rec::RecordBook book(path);
            QTRY_VERIFY(book.opened());
            QVERIFY(!book.recording());
            book.add(sample(1));
            book.add(sample(2));
        }
        QCOMPARE(Lines::count(QStringLiteral("not written to the records file \\(recording is "
                                             "off\\), and kept in .*records-pending.json for the "
                                             "next start: Ada against Tobbo, 1-1, stopped, .*; Ada "
                                             "against Tobbo, 2-1")),
                 1);
        QVERIFY(QFile::remove(path)); // the FIFO

        {
            rec::RecordBook book(path);
            book.add(sample(3));
            QTRY_VERIFY(settled(book) && !QFile::exists(pending));
        }
        QCOMPARE(scoresIn(path), (QList<int>{1, 2, 3}));

        // A run ended between writing the kept matches and taking their file
        // away: the next start writes only what is not there yet.
        QCOMPARE(rec::keepPending(pending, {sample(2), sample(4)}), QString());
        {
            rec::RecordBook book(path);
            QTRY_VERIFY(settled(book) && !QFile::exists(pending));
        }
        QCOMPARE(scoresIn(path), (QList<int>{1, 2, 3, 4}));
    }

    // The process ending at once (the display gone): the match in play is
    // kept without waiting for the writing thread, and only once.
    void keptAtOnceWhenTheProcessEnds() {
        {
            rec::RecordBook book(path);
            book.add(sample(1));
            QTRY_VERIFY(settled(book));
            book.keepNow({sample(2)});
            book.add(sample(3)); // too late: the process is ending
            QVERIFY(QFile::exists(pending));
        }
        QCOMPARE(Lines::count(QStringLiteral("not written to the records file \\(the game had to "
                                             "end at once\\), and kept in .* Ada against Tobbo, "
                                             "2-1, stopped")),
                 1);
        QCOMPARE(Lines::count(QStringLiteral("not written")), 1);
        {
            rec::RecordBook book(path);
            QTRY_VERIFY(settled(book) && !QFile::exists(pending));
        }
        QCOMPARE(scoresIn(path), (QList<int>{1, 2}));
    }

    // A kept-matches file that is not ours is set aside, never deleted, and
    // the game records on.
    void strangeKeptFileIsSetAside() {
        {
            QFile f(pending);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not ours");
        }
        {
            rec::RecordBook book(path);
            book.add(sample(1));
            QTRY_VERIFY(settled(book));
        }
        QCOMPARE(scoresIn(path), QList<int>{1});
        QCOMPARE(Lines::count(QStringLiteral("could not be read \\(not a file of kept matches\\); "
                                             "the file is kept as .*records-pending-damaged-")),
                 1);
        const QStringList aside =
            QDir(folder).entryList({QStringLiteral("records-pending-damaged-*.json")});
        QCOMPARE(aside.size(), 1);
        QFile f(folder + u'/' + aside.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArrayLiteral("not ours"));
    }
};

QTEST_GUILESS_MAIN(RecordBookTest)
#include "recordbook_test.moc"
