// SPDX-License-Identifier: GPL-3.0-or-later
// The records store on real SQLite files in a temporary data folder: the
// contract of the file (place, table, columns, version, write-ahead log), a
// match of each result, two copies writing at once, a damaged file kept aside,
// a folder that cannot be written, what is not a regular file, a lock held by
// another connection, and older and newer schemas.
#include "records/pending.h"
#include "records/store.h"

#include "support/odd_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <optional>

namespace rec = puckrush::records;
using rec::Match;
using rec::Outcome;

Q_DECLARE_METATYPE(Outcome)

namespace {

Match sample(Outcome result, const QString& nickname = QStringLiteral("Ada")) {
    return {.started = QStringLiteral("2026-03-01T09:15:00Z"),
            .ended = QStringLiteral("2026-03-01T09:17:42Z"),
            .nickname = nickname,
            .pick = QStringLiteral("Grumbolt as Zorgan"),
            .opponent = QStringLiteral("Wilfo's Grandpa"),
            .skill = 35,
            .paddleFree = true,
            .games = 5,
            .player = result == Outcome::Won ? 5 : 2,
            .computer = result == Outcome::Lost ? 5 : 1,
            .result = result};
}

// A short match's replay; `ticks` tells one from another.
std::shared_ptr<const puckrush::replay::Recording> replayOf(std::int64_t ticks) {
    puckrush::replay::Recording r;
    r.ticks = ticks;
    r.paddle = {{1, {100, 3000}}, {ticks, {130, 3015}}};
    r.changes = {{2, {70, true, 5}}};
    r.pauses = {1};
    r.final = {3, 1};
    return std::make_shared<const puckrush::replay::Recording>(r);
}

Match withReplay(Match m, std::int64_t ticks) {
    m.replay = replayOf(ticks);
    return m;
}

// A connection of its own to a records file, as an outside reader has.
class RawFile {
  public:
    explicit RawFile(const QString& path) : name_(QStringLiteral("raw-%1").arg(++count_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawFile() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Runs each statement; the rows of the last one, each row's columns joined with '|'.
    QStringList run(const QStringList& statements) const {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        QStringList rows;
        for (const QString& sql : statements) {
            rows.clear();
            if (!q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                return {QStringLiteral("error")};
            }
            while (q.next()) {
                QStringList columns;
                for (int i = 0; i < q.record().count(); ++i)
                    columns << q.value(i).toString();
                rows << columns.join(u'|');
            }
        }
        return rows;
    }
    QString one(const QString& sql) const {
        const QStringList rows = run({sql});
        return rows.isEmpty() ? QString() : rows.first();
    }

  private:
    static inline int count_ = 0;
    QString name_;
};

QString writerPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/records_writer");
}

// Each entry of a folder with what lstat says of it.
QStringList folderState(const QString& folder) {
    QStringList state;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::System |
                                                      QDir::Hidden | QDir::NoDotAndDotDot))
        state << name + u' ' + puckrush::testing::snapshot(folder + u'/' + name);
    return state;
}

struct WriterRun {
    QString out;
    QString err;
    int status;
};

} // namespace

class StoreTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> home;
    QString path; // the records file

    void writeBytes(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

  private slots:
    void init() {
        home.emplace();
        QVERIFY(home->isValid());
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", home->path().toUtf8());
        path = rec::Store::defaultPath();
    }
    void cleanup() { home.reset(); }

    void fileLivesInTheDataFolder() {
        QCOMPARE(path, home->filePath(QStringLiteral("data/puckrush/records.sqlite")));
        rec::Store store(path); // the folder is made when needed
        QVERIFY(store.recording());
        QVERIFY(QFile::exists(path));
        const RawFile raw(path);
        QCOMPARE(raw.one(QStringLiteral("PRAGMA user_version")),
                 QString::number(rec::schemaVersion));
        QCOMPARE(raw.one(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    }

    void matchOfEachResult_data() {
        QTest::addColumn<Outcome>("result");
        QTest::addColumn<QString>("row"); // as an outside reader sees the columns
        QTest::newRow("won") << Outcome::Won
                             << "1|2026-03-01T09:15:00Z|2026-03-01T09:17:42Z|Ada|Grumbolt as "
                                "Zorgan|Wilfo's Grandpa|35|1|5|5|1|won";
        QTest::newRow("lost") << Outcome::Lost
                              << "1|2026-03-01T09:15:00Z|2026-03-01T09:17:42Z|Ada|Grumbolt as "
                                 "Zorgan|Wilfo's Grandpa|35|1|5|2|5|lost";
        QTest::newRow("stopped") << Outcome::Stopped
                                 << "1|2026-03-01T09:15:00Z|2026-03-01T09:17:42Z|Ada|Grumbolt as "
                                    "Zorgan|Wilfo's Grandpa|35|1|5|2|1|stopped";
    }
    void matchOfEachResult() {
        QFETCH(Outcome, result);
        QFETCH(QString, row);
        {
            rec::Store store(path);
            QVERIFY(store.add(sample(result)));
            QCOMPARE(store.matchesOf(QStringLiteral("Ada")), std::vector<Match>{sample(result)});
            QVERIFY(store.matchesOf(QStringLiteral("ada")).empty());
        }
        const RawFile raw(path);
        QCOMPARE(raw.run({QStringLiteral("SELECT id, started, ended, nickname, pick, opponent, "
                                         "skill, paddle_free, games, player, computer, result "
                                         "FROM matches")}),
                 QStringList{row});
    }

    // A nickname is data, never SQL.
    void nicknamesAreParameters() {
        const QStringList names{QStringLiteral("Bob'); DROP TABLE matches; --"),
                                QStringLiteral("A \"quoted\", name"), QStringLiteral("Ada")};
        rec::Store store(path);
        for (const QString& name : names)
            QVERIFY(store.add(sample(Outcome::Won, name)));
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(store.nicknames(), sorted);
        QVERIFY(store.forget(names[0]));
        QCOMPARE(store.nicknames(), (QStringList{names[1], names[2]}));
        QCOMPARE(store.matchesOf(names[1]).size(), std::size_t{1});
    }

    void twoCopiesRecordAtOnce() {
        { rec::Store store(path); } // the file exists, as when both copies are up
        constexpr int each = 150;
        QProcess first, second;
        first.start(writerPath(), {path, QStringLiteral("first"), QString::number(each)});
        second.start(writerPath(), {path, QStringLiteral("second"), QString::number(each)});
        for (QProcess* p : {&first, &second}) {
            QVERIFY(p->waitForFinished(120'000));
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()).trimmed(),
                     QStringLiteral("recording 1 added %1 read %1").arg(each));
            QCOMPARE(p->readAllStandardError(), QByteArray());
        }
        const RawFile raw(path);
        QCOMPARE(raw.run({QStringLiteral("SELECT nickname, count(*) FROM matches GROUP BY nickname "
                                         "ORDER BY nickname")}),
                 (QStringList{QStringLiteral("first|%1").arg(each),
                              QStringLiteral("second|%1").arg(each)}));
    }

    void damagedFileIsKeptAside_data() {
        QTest::addColumn<bool>("realDatabase");
        QTest::newRow("not a database") << false;
        QTest::newRow("pages overwritten") << true;
    }
    void damagedFileIsKeptAside() {
        QFETCH(bool, realDatabase);
        QByteArray damaged;
        if (realDatabase) {
            {
                rec::Store store(path);
                for (int i = 0; i < 300; ++i)
                    store.add(sample(Outcome::Won));
            }
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            damaged = f.readAll();
            QVERIFY(damaged.size() > 4 * 4096);
            // Everything after the header page, scribbled over.
            for (qsizetype i = 4096; i < damaged.size(); ++i)
                damaged[i] = static_cast<char>(i * 7);
        } else {
            damaged = QByteArray("these are not the records you are looking for\n").repeated(100);
        }
        writeBytes(path, damaged);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Puckrush: the records file .* was "
                                                               "damaged; it is kept as .*")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        rec::Store store(path);
        QVERIFY(store.recording());
        const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd"));
        QVERIFY2(QFileInfo(store.keptAside())
                     .fileName()
                     .startsWith(QStringLiteral("records-damaged-%1").arg(stamp)),
                 qPrintable(store.keptAside()));
        QFile aside(store.keptAside());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), damaged); // kept byte for byte
        QVERIFY(store.add(sample(Outcome::Lost)));
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")), std::vector<Match>{sample(Outcome::Lost)});
    }

    // A folder this user cannot write: recording is off for the run, with one
    // line. Run by root, the copy of the game runs as nobody, for whom the
    // folder is read-only.
    void unwritableFolderTurnsRecordingOff_data() {
        QTest::addColumn<int>("existing");
        QTest::newRow("no file yet") << 0;
        QTest::newRow("a file with matches") << 4;
    }
    void unwritableFolderTurnsRecordingOff() {
        QFETCH(int, existing);
        if (existing > 0) {
            rec::Store store(path);
            for (int i = 0; i < existing; ++i)
                store.add(sample(Outcome::Won, QStringLiteral("reader")));
        }
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        for (const QString& dir : {home->path(), home->filePath(QStringLiteral("data"))})
            QFile::setPermissions(dir, readable | QFile::WriteOwner);
        QFile::setPermissions(folder, readable);
        if (QFile::exists(path))
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

        QProcess writer;
        QString program = writerPath();
        if (::geteuid() == 0) {
            // nobody may not reach the build folder (a checkout in a private
            // folder): a copy of the writer waits in the open temporary home.
            program = home->filePath(QStringLiteral("records_writer"));
            QVERIFY(QFile::exists(program) || QFile::copy(writerPath(), program));
            QVERIFY(QFile::setPermissions(program, readable));
            writer.setWorkingDirectory(home->path());
            writer.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        }
        writer.start(program, {path, QStringLiteral("reader"), QStringLiteral("2")});
        QVERIFY(writer.waitForFinished(60'000));
        QFile::setPermissions(folder, readable | QFile::WriteOwner); // so the folder can go
        if (existing > 0) { // nothing already stored was touched
            rec::Store store(path);
            QCOMPARE(store.matchesOf(QStringLiteral("reader")).size(), std::size_t(existing));
        }
        QCOMPARE(writer.exitCode(), 0);
        const QString out = QString::fromUtf8(writer.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("recording 0 added 0 ")), qPrintable(out));
        const QStringList lines =
            QString::fromUtf8(writer.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Puckrush: recording is off for this run")),
                 qPrintable(lines[0]));
    }

    // Anything but a regular file under the records file's name or one of its
    // companions: a copy of the game records nothing, says so once, never
    // waits on it, and leaves it and everything beside it exactly as it was.
    void notARegularFile_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("suffix"); // of the name it stands under
        QTest::addColumn<bool>("linked");    // that name is a link to it
        QTest::newRow("FIFO") << "fifo"
                              << "" << false;
        QTest::newRow("link to a FIFO") << "fifo"
                                        << "" << true;
        QTest::newRow("character device") << "device"
                                          << "" << false;
        QTest::newRow("link to a character device") << "device"
                                                    << "" << true;
        QTest::newRow("socket") << "socket"
                                << "" << false;
        QTest::newRow("folder") << "folder"
                                << "" << false;
        QTest::newRow("link that leads nowhere") << "nothing"
                                                 << "" << true;
        QTest::newRow("link in a loop") << "loop"
                                        << "" << true;
        QTest::newRow("FIFO as the write-ahead log") << "fifo"
                                                     << "-wal" << false;
        QTest::newRow("device as the rollback journal") << "device"
                                                        << "-journal" << false;
        QTest::newRow("link to a FIFO as the index") << "fifo"
                                                     << "-shm" << true;
    }
    void notARegularFile() {
        QFETCH(QString, what);
        QFETCH(QString, suffix);
        QFETCH(bool, linked);
        if (!suffix.isEmpty()) { // a file with matches, closed cleanly
            rec::Store store(path);
            QVERIFY(store.add(sample(Outcome::Won)));
        }
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QString name = path + suffix;
        const QString thing = linked ? home->filePath(QStringLiteral("elsewhere")) : name;
        if (what == QLatin1String("loop")) {
            QVERIFY(QFile::link(name, thing) && QFile::link(thing, name));
        } else if (what != QLatin1String("nothing")) {
            using puckrush::testing::Made;
            const Made made = puckrush::testing::makeOdd(what, thing);
            if (made == Made::NeedsRoot)
                QSKIP("making a device node needs root");
            QCOMPARE(made, Made::Done);
        }
        if (linked && what != QLatin1String("loop"))
            QVERIFY(QFile::link(thing, name));
        const QStringList before = folderState(folder);
        const QString outside = puckrush::testing::snapshot(thing);

        QProcess writer;
        writer.start(writerPath(), {path, QStringLiteral("Ada"), QStringLiteral("1")});
        if (!writer.waitForFinished(20'000)) {
            writer.kill();
            writer.waitForFinished();
            QFAIL("the copy of the game waited on it");
        }
        QCOMPARE(writer.exitCode(), 0);
        const QString out = QString::fromUtf8(writer.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("recording 0 added 0 ")), qPrintable(out));
        const QStringList lines =
            QString::fromUtf8(writer.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QRegularExpression(
                     QStringLiteral("^Puckrush: recording is off for this run: .* is .*, not a "
                                    "regular file, and is left as it is$"))),
                 qPrintable(lines[0]));
        QCOMPARE(folderState(folder), before);
        QCOMPARE(puckrush::testing::snapshot(thing), outside);
    }

    // A link to a regular file is followed: the matches go into the file it
    // leads to, and the link stays.
    void linkToARegularFileIsFollowed() {
        const QString kept = home->filePath(QStringLiteral("elsewhere/records.sqlite"));
        { rec::Store store(kept); }
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(QFile::link(kept, path));
        {
            rec::Store store(path);
            QVERIFY(store.add(sample(Outcome::Won)));
        }
        QCOMPARE(QFileInfo(path).symLinkTarget(), kept);
        QCOMPARE(rec::Store(kept).matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
    }

    // Another connection holding the write lock: a write and an opening answer
    // Busy after the store's own wait, and neither turns recording off.
    void lockIsBusyNotFailure() {
        { rec::Store store(path); }
        const RawFile other(path);
        QCOMPARE(other.run({QStringLiteral("BEGIN EXCLUSIVE")}), QStringList{});
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        {
            rec::Store opening(path, {.readOnly = false, .busyTimeoutMs = 10});
            QCOMPARE(opening.state(), rec::Store::State::Busy);
        }
        {
            // A reader is not held up: it reads what is committed.
            const rec::Store reader(path, {.readOnly = true, .busyTimeoutMs = 0});
            QVERIFY(reader.isOpen());
            QVERIFY(reader.matchesOf(QStringLiteral("Ada")).empty());
        }
        other.run({QStringLiteral("COMMIT")});
        rec::Store store(path, {.readOnly = false, .busyTimeoutMs = 10});
        QCOMPARE(store.state(), rec::Store::State::Open);
        other.run({QStringLiteral("BEGIN EXCLUSIVE")});
        QCOMPARE(store.put(sample(Outcome::Won)), rec::Store::Written::Busy);
        QVERIFY(store.recording());
        other.run({QStringLiteral("COMMIT")});
        QCOMPARE(store.put(sample(Outcome::Won)), rec::Store::Written::Done);
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
    }

    // A full disk, played by a file size limit on the copy of the game: the
    // matches before it stay, each write that finds no room fails alone and
    // says why, the store stays open; with room again, writing goes on.
    void fullDiskFailsTheWriteNotTheStore() {
        { rec::Store store(path); }
        static rlim_t room = 0;
        room = static_cast<rlim_t>(QFileInfo(path).size() + 16 * 1024);
        QProcess writer;
        writer.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{room, room};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
        });
        writer.start(writerPath(), {path, QStringLiteral("Ada"), QStringLiteral("300")});
        QVERIFY(writer.waitForFinished(60'000));
        QCOMPARE(writer.exitCode(), 0);
        const QStringList out = QString::fromUtf8(writer.readAllStandardOutput()).split(u' ');
        QCOMPARE(out.size(), 6);
        QCOMPARE(out[1], QStringLiteral("1")); // it was recording
        const int added = out[3].toInt();
        QVERIFY2(added > 0 && added < 300, qPrintable(out.join(u' ')));
        const QStringList lines =
            QString::fromUtf8(writer.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 300 - added); // one for each match that found no room
        for (const QString& line : lines)
            QVERIFY2(line.startsWith(QStringLiteral("Puckrush: a match could not be recorded in ")),
                     qPrintable(line));
        rec::Store store(path);
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t(added));
        QVERIFY(store.add(sample(Outcome::Won)));
    }

    // What became of the file opened, seen before a write; between writes its
    // write-ahead log holds nothing, so a file moved away or deleted leaves
    // no match in a log beside its old name.
    void placeOfTheFileOpened_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("place");
        using P = rec::Store::Place;
        QTest::newRow("untouched") << QString() << int(P::Same);
        QTest::newRow("deleted") << QStringLiteral("delete") << int(P::Vanished);
        QTest::newRow("renamed away") << QStringLiteral("rename") << int(P::Vanished);
        QTest::newRow("replaced by a copy") << QStringLiteral("copy") << int(P::Replaced);
        QTest::newRow("moved, and linked back") << QStringLiteral("link") << int(P::Same);
        QTest::newRow("replaced by a link to another")
            << QStringLiteral("other") << int(P::Replaced);
    }
    void placeOfTheFileOpened() {
        QFETCH(QString, change);
        QFETCH(int, place);
        rec::Store store(path);
        QCOMPARE(store.put(sample(Outcome::Won)), rec::Store::Written::Done);
        QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).size(), qint64{0});
        const QString moved = path + QStringLiteral(".moved");
        if (change == QStringLiteral("delete")) {
            QVERIFY(QFile::remove(path));
        } else if (change == QStringLiteral("rename")) {
            QVERIFY(QFile::rename(path, moved));
        } else if (change == QStringLiteral("copy")) {
            QVERIFY(QFile::copy(path, moved));
            QVERIFY(::rename(QFile::encodeName(moved).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else if (change == QStringLiteral("link")) {
            QVERIFY(QFile::rename(path, moved));
            QVERIFY(QFile::link(moved, path));
        } else if (change == QStringLiteral("other")) {
            writeBytes(moved, "another file");
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(moved, path));
        }
        QCOMPARE(int(store.placeNow()), place);
    }

    // The data folder cannot even be made (a file stands in its place).
    void dataFolderCannotBeMade() {
        writeBytes(home->filePath(QStringLiteral("data/puckrush")), "a file, not a folder");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Puckrush: recording is off")));
        rec::Store store(path);
        QVERIFY(!store.recording());
        QVERIFY(!store.add(sample(Outcome::Won))); // no second line
        QVERIFY(store.nicknames().isEmpty());
    }

    // A file from a newer game without the matches table: the line names the
    // missing table, not the binding of values that follows it.
    void newerSchemaWithoutTheTableSaysWhy() {
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            const RawFile raw(path);
            raw.run({QStringLiteral("CREATE TABLE other (x)"),
                     QStringLiteral("PRAGMA user_version = 2147483647")});
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Puckrush: a match could not be recorded in .* "
                                               "\\(no such table: matches.*\\)$")));
        rec::Store store(path);
        QVERIFY(!store.add(sample(Outcome::Won)));
        QVERIFY(store.recording()); // the next match is tried all the same
    }

    void olderSchemaIsMigrated() {
        {
            // The first layout: no paddle_free column, no index.
            QDir().mkpath(QFileInfo(path).absolutePath());
            const RawFile raw(path);
            QCOMPARE(
                raw.run(
                    {QStringLiteral("CREATE TABLE matches (id INTEGER PRIMARY KEY, started TEXT, "
                                    "ended TEXT, nickname TEXT, pick TEXT, opponent TEXT, skill "
                                    "INTEGER, games INTEGER, player INTEGER, computer INTEGER, "
                                    "result TEXT)"),
                     QStringLiteral("INSERT INTO matches VALUES (7, '2025-05-05T05:05:05Z', "
                                    "'2025-05-05T05:09:00Z', 'Ada', 'Wilfo', 'Cow', 10, 1, "
                                    "1, 0, 'won')"),
                     QStringLiteral("PRAGMA user_version = 1")}),
                QStringList{});
        }
        rec::Store store(path);
        QVERIFY(store.recording());
        const Match old{.started = QStringLiteral("2025-05-05T05:05:05Z"),
                        .ended = QStringLiteral("2025-05-05T05:09:00Z"),
                        .nickname = QStringLiteral("Ada"),
                        .pick = QStringLiteral("Wilfo"),
                        .opponent = QStringLiteral("Cow"),
                        .skill = 10,
                        .paddleFree = false,
                        .games = 1,
                        .player = 1,
                        .computer = 0,
                        .result = Outcome::Won};
        QVERIFY(store.add(sample(Outcome::Lost)));
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")),
                 (std::vector<Match>{old, sample(Outcome::Lost)}));
        const RawFile raw(path);
        QCOMPARE(raw.one(QStringLiteral("PRAGMA user_version")),
                 QString::number(rec::schemaVersion));
        QCOMPARE(raw.one(QStringLiteral("SELECT id, paddle_free FROM matches WHERE id = 7")),
                 QStringLiteral("7|0"));
        // The matches of before have no replays; the new one has none either.
        QCOMPARE(raw.one(QStringLiteral("SELECT count(*) FROM replays")), QStringLiteral("0"));
    }

    // ---- replays

    void replayGoesInWithItsMatch() {
        rec::Store store(path);
        QVERIFY(store.add(withReplay(sample(Outcome::Won), 40)));
        QVERIFY(store.add(sample(Outcome::Lost))); // a match never started has none
        const RawFile raw(path);
        QCOMPARE(raw.run({QStringLiteral("SELECT match_id, format, engine FROM replays")}),
                 QStringList{QStringLiteral("1|1|1")});
        const rec::Store::Replay read = store.replayOf(1);
        QCOMPARE(read.status, rec::Store::Replay::Status::Read);
        QVERIFY(read.recording == *replayOf(40));
        QCOMPARE(store.replayOf(2).status, rec::Store::Replay::Status::None);
    }

    // One transaction: a replay that cannot be written leaves no match
    // behind, and Forget takes the replays with the matches.
    void neverAMatchWithoutItsReplayNorAReplayWithoutItsMatch() {
        rec::Store store(path);
        QVERIFY(store.add(withReplay(sample(Outcome::Won), 10)));
        {
            const RawFile raw(path);
            raw.run({QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON replays BEGIN "
                                    "SELECT RAISE(ABORT, 'no room'); END")});
        }
        QCOMPARE(store.put(withReplay(sample(Outcome::Lost), 20)), rec::Store::Written::Failed);
        QVERIFY(store.lastFailure().contains(QStringLiteral("no room")));
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
        {
            const RawFile raw(path);
            raw.run({QStringLiteral("DROP TRIGGER refuse")});
        }
        QVERIFY(store.add(withReplay(sample(Outcome::Lost), 20)));
        QVERIFY(store.add(withReplay(sample(Outcome::Won, QStringLiteral("Bea")), 30)));
        QVERIFY(store.forget(QStringLiteral("Ada")));
        QCOMPARE(store.replayIds(), (std::vector<std::int64_t>{3}));
    }

    // A match kept from an earlier run that landed then is not written
    // again, nor is its replay.
    void aMatchWrittenOnceHasOneReplay() {
        rec::Store store(path);
        const Match m = withReplay(sample(Outcome::Won), 10);
        QCOMPARE(store.putOnce(m), rec::Store::Written::Done);
        QCOMPARE(store.putOnce(m), rec::Store::Written::Done);
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
        QCOMPARE(store.replayIds(), (std::vector<std::int64_t>{1}));
        // And a match kept for the next start keeps its replay.
        const auto jobs = rec::jobsFromBytes(rec::pendingBytes({m}));
        QVERIFY(jobs && jobs->size() == 1);
        QVERIFY(*std::get<Match>(jobs->front()).replay == *m.replay);
    }

    // The budget keeps the replays of the last matches and each opponent's
    // best fair win; every match stays.
    void budgetKeepsTheLastMatchesAndTheBestWins() {
        rec::Store store(path);
        store.setReplayBudget(3);
        const auto game = [](const char* who, const char* against, Outcome o, int player,
                             int computer, bool paddleFree) {
            Match m = sample(o, QString::fromLatin1(who));
            m.opponent = QString::fromLatin1(against);
            m.player = player;
            m.computer = computer;
            m.paddleFree = paddleFree;
            return withReplay(m, player * 10 + computer);
        };
        QVERIFY(store.add(game("Ada", "Tobbo", Outcome::Won, 3, 0, false)));   // 1: the best
        QVERIFY(store.add(game("Ada", "Tobbo", Outcome::Won, 3, 1, false)));   // 2
        QVERIFY(store.add(game("Ada", "Cow", Outcome::Won, 3, 0, true)));      // 3: not fair
        QVERIFY(store.add(game("Bea", "Tobbo", Outcome::Lost, 0, 3, false)));  // 4
        QVERIFY(store.add(game("Ada", "Tobbo", Outcome::Won, 3, 2, false)));   // 5
        QVERIFY(store.add(game("Ada", "Cow", Outcome::Stopped, 1, 1, false))); // 6
        QCOMPARE(store.replayIds(), (std::vector<std::int64_t>{1, 4, 5, 6}));
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{5});
        store.setReplayBudget(0);
        QVERIFY(store.add(game("Ada", "Cow", Outcome::Won, 3, 1, false))); // 7: Cow's best
        QCOMPARE(store.replayIds(), (std::vector<std::int64_t>{1, 7}));
    }

    void damagedReplayIsToldOnceAndKeepsItsMatch() {
        rec::Store store(path);
        QVERIFY(store.add(withReplay(sample(Outcome::Won), 10)));
        {
            const RawFile raw(path);
            raw.run({QStringLiteral("UPDATE replays SET data = x'789c0300'")});
        }
        static int told = 0;
        told = 0;
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
                if (m.contains(QStringLiteral("replay of match 1")))
                    ++told;
            });
        const auto first = store.replayOf(1);
        const auto second = store.replayOf(1);
        qInstallMessageHandler(before);
        QCOMPARE(first.status, rec::Store::Replay::Status::Damaged);
        QCOMPARE(second.status, rec::Store::Replay::Status::Damaged);
        QCOMPARE(told, 1);
        QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
        QVERIFY(store.add(sample(Outcome::Lost)));
    }

    // A file from a newer game is used as it is: its version and extra columns stay.
    void newerSchemaIsLeftAlone() {
        {
            { rec::Store store(path); }
            const RawFile raw(path);
            raw.run({QStringLiteral("ALTER TABLE matches ADD COLUMN venue TEXT"),
                     QStringLiteral("PRAGMA user_version = 9")});
        }
        {
            rec::Store store(path);
            QVERIFY(store.recording());
            QVERIFY(store.add(sample(Outcome::Won)));
            QCOMPARE(store.matchesOf(QStringLiteral("Ada")).size(), std::size_t{1});
        }
        const RawFile raw(path);
        QCOMPARE(raw.one(QStringLiteral("PRAGMA user_version")), QStringLiteral("9"));
        QCOMPARE(raw.one(QStringLiteral("SELECT count(venue) FROM matches")), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "store_test.moc"
