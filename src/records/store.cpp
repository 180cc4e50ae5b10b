// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/store.h"

#include "records/queries.h"

#include "files/basedirs.h"
#include "files/regularfile.h"
#include "replay/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <atomic>
#include <span>

namespace puckrush::records {
namespace {

// SQLite's primary result codes that decide what we do with a failure.
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

std::atomic<int> connectionCount{0};

int primaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

bool isDamage(const QSqlError& error) {
    const int code = primaryCode(error);
    return code == sqliteCorrupt || code == sqliteNotADatabase;
}

bool isBusy(const QSqlError& error) {
    const int code = primaryCode(error);
    return code == sqliteBusy || code == sqliteLocked;
}

void say(const QString& line) {
    qWarning("Puckrush: %s", qPrintable(line));
}

// The schema of version 2, which a new file starts from.
constexpr std::array<const char*, 2> versionTwo{
    "CREATE TABLE IF NOT EXISTS matches ("
    " id INTEGER PRIMARY KEY,"
    " started TEXT NOT NULL,"
    " ended TEXT NOT NULL,"
    " nickname TEXT NOT NULL,"
    " pick TEXT NOT NULL,"
    " opponent TEXT NOT NULL,"
    " skill INTEGER NOT NULL,"
    " paddle_free INTEGER NOT NULL DEFAULT 0,"
    " games INTEGER NOT NULL,"
    " player INTEGER NOT NULL,"
    " computer INTEGER NOT NULL,"
    " result TEXT NOT NULL CHECK (result IN ('won', 'lost', 'stopped')))",
    "CREATE INDEX IF NOT EXISTS matches_by_nickname ON matches (nickname, id)",
};

// Steps from each older version to the next. Version 1 had no paddle_free
// column (Paddle Free was not tracked) and no index by nickname; version 2
// had no summary tables (queries.h).
constexpr std::array<const char*, 2> fromOne{
    "ALTER TABLE matches ADD COLUMN paddle_free INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX IF NOT EXISTS matches_by_nickname ON matches (nickname, id)"};

// Version 3 kept no replays. A replay goes with its match: deleting the
// match (Forget, a hand edit) deletes the replay.
constexpr std::array<const char*, 2> fromThree{
    "CREATE TABLE IF NOT EXISTS replays ("
    " match_id INTEGER PRIMARY KEY,"
    " format INTEGER NOT NULL,"
    " engine INTEGER NOT NULL,"
    " data BLOB NOT NULL)",
    "CREATE TRIGGER IF NOT EXISTS replays_follow_matches AFTER DELETE ON matches "
    "BEGIN DELETE FROM replays WHERE match_id = OLD.id; END"};

struct Migration {
    int from;
    std::span<const char* const> statements;
};
const std::array<Migration, 3> migrations{{
    {1, fromOne},
    {2, summarySchema()},
    {3, fromThree},
}};

// Keeps the replays of the last `?` matches and, for each nickname and
// opponent, of the best fair win (the widest margin, then the latest) among
// those that have one; the rest go, their matches stay. The replays are few,
// so this reads a few hundred rows whatever the number of matches.
const QString pruneReplays = QStringLiteral(
    "WITH recent AS (SELECT id FROM matches ORDER BY id DESC LIMIT ?),"
    " pairs AS (SELECT DISTINCT m.nickname AS who, m.opponent AS against"
    "  FROM replays r JOIN matches m ON m.id = r.match_id),"
    " best AS (SELECT (SELECT r2.match_id FROM replays r2 JOIN matches m2 ON m2.id = r2.match_id"
    "  WHERE m2.nickname = pairs.who AND m2.opponent = pairs.against AND m2.result = 'won'"
    "  AND m2.paddle_free = 0 ORDER BY m2.player - m2.computer DESC, m2.id DESC LIMIT 1) AS id"
    "  FROM pairs) "
    "DELETE FROM replays WHERE match_id NOT IN (SELECT id FROM recent)"
    " AND match_id NOT IN (SELECT id FROM best WHERE id IS NOT NULL)");

const QString columns = QStringLiteral("started, ended, nickname, pick, opponent, skill, "
                                       "paddle_free, games, player, computer, result");

QString resultText(Outcome outcome) {
    const std::string_view word = outcomeWord(outcome);
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

QString describe(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

} // namespace

QString Store::defaultPath() {
    const QString data = files::dataHome();
    if (data.isEmpty())
        return {};
    return data + QStringLiteral("/puckrush/records.sqlite");
}

Store::Store(const QString& path) : Store(path, Options{}) {}

Store::Store(const QString& path, Options options)
    : path_(path), options_(options),
      connection_(QStringLiteral("puckrush-records-%1").arg(++connectionCount)) {
    Opened opened = open();
    if (opened == Opened::Damaged) {
        close();
        if (keepAside()) {
            say(QStringLiteral("the records file %1 was damaged; it is kept as %2 and a new one "
                               "is started")
                    .arg(path_, keptAside_));
            opened = open();
            if (opened == Opened::Damaged)
                turnOff(QStringLiteral("the new records file %1 cannot be used").arg(path_));
        }
    }
    switch (opened) {
    case Opened::Ok:
        state_ = State::Open;
        if (!options_.readOnly)
            if (const auto id = files::identityOf(path_))
                identity_ = std::pair{id->device, id->inode};
        break;
    case Opened::Busy:
        close(); // made again, whole, once the other connection lets go
        state_ = State::Busy;
        break;
    case Opened::Damaged:
    case Opened::Unwritable:
        state_ = State::Off;
        break;
    }
}

Store::~Store() {
    close();
}

QStringList Store::filesOf(const QString& path) {
    QStringList names{path};
    // SQLite keeps its companions beside the file a link leads to.
    if (const QString target = QFileInfo(path).canonicalFilePath();
        !target.isEmpty() && target != path)
        names << target;
    QStringList all;
    for (const QString& name : names)
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            all << name + QLatin1String(side);
    return all;
}

QSqlDatabase Store::database() const {
    return QSqlDatabase::database(connection_, false);
}

bool Store::isOpen() const {
    return QSqlDatabase::contains(connection_) && database().isOpen();
}

Store::Opened Store::open() {
    const auto unwritable = [this](const QString& why) {
        turnOff(why);
        return Opened::Unwritable;
    };
    if (path_.isEmpty())
        return unwritable(QStringLiteral("there is no data folder"));
    // SQLite would open (and wait on) a FIFO or a device as readily as a file.
    for (const QString& name : filesOf(path_))
        if (files::kindOf(name) == files::Kind::Other)
            return unwritable(QStringLiteral("%1 is %2, not a regular file, and is left as it is")
                                  .arg(name, files::describe(name)));
    QSqlDatabase db;
    if (options_.readOnly) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                 .arg(options_.busyTimeoutMs));
        return db.open() ? Opened::Ok : Opened::Unwritable;
    }
    const QFileInfo file(path_);
    if (!QDir().mkpath(file.absolutePath()))
        return unwritable(QStringLiteral("cannot make the folder %1").arg(file.absolutePath()));

    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
    const auto failed = [&](const QSqlError& error) {
        if (isDamage(error))
            return Opened::Damaged;
        if (isBusy(error))
            return Opened::Busy;
        return unwritable(QStringLiteral("cannot write %1 (%2)").arg(path_, describe(error)));
    };
    if (!db.open())
        return failed(db.lastError());

    {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check")))
            return failed(check.lastError());
        if (!check.next() || check.value(0).toString() != QStringLiteral("ok"))
            return Opened::Damaged;
    }
    {
        QSqlQuery wal(db);
        if (!wal.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return failed(wal.lastError());
    }
    if (const QSqlError error = prepareSchema(db); error.isValid())
        return failed(error);
    return Opened::Ok;
}

// Brings the schema to the current version inside one write transaction, so
// two copies starting at once never migrate the same file twice. This also
// proves the file can be written. Returns the failure, or no error.
QSqlError Store::prepareSchema(QSqlDatabase& db) {
    QSqlQuery q(db);
    const auto abandon = [&] {
        const QSqlError error = q.lastError();
        q.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return error;
    };
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return q.lastError();
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return abandon();
    int version = q.value(0).toInt();
    q.finish();

    std::vector<const char*> steps;
    if (version == 0) {
        steps.assign(versionTwo.begin(), versionTwo.end());
        version = 2;
    }
    for (const Migration& m : migrations)
        if (version == m.from) {
            steps.insert(steps.end(), m.statements.begin(), m.statements.end());
            version = m.from + 1;
        }
    for (const char* sql : steps)
        if (!q.exec(QString::fromLatin1(sql)))
            return abandon();
    // A file from a newer game keeps its own version and layout.
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)) ||
        !q.exec(QStringLiteral("COMMIT")))
        return abandon();
    return {};
}

void Store::close() {
    if (!QSqlDatabase::contains(connection_))
        return;
    database().close();
    QSqlDatabase::removeDatabase(connection_);
}

// Renames the damaged file, with its write-ahead log and index beside it, to
// records-damaged-<UTC date and time>.sqlite; never deletes anything, and
// never renames over anything.
bool Store::keepAside() {
    const QString aside = files::damagedName(path_);
    if (!QFile::rename(path_, aside)) {
        turnOff(QStringLiteral("the records file %1 is damaged and cannot be renamed").arg(path_));
        return false;
    }
    for (const QString& side : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (files::kindOf(path_ + side) == files::Kind::Regular &&
            files::kindOf(aside + side) == files::Kind::Nothing)
            QFile::rename(path_ + side, aside + side);
    keptAside_ = aside;
    return true;
}

void Store::turnOff(const QString& why) {
    if (options_.readOnly)
        return; // a reader says nothing: the writer speaks for the file
    if (state_ == State::Open || !offTold_)
        say(QStringLiteral("recording is off for this run: %1").arg(why));
    offTold_ = true;
    state_ = State::Off;
}

Store::Written Store::failed(const QSqlError& error) {
    if (isBusy(error))
        return Written::Busy;
    lastFailure_ = describe(error);
    return Written::Failed;
}

Store::Place Store::placeNow() const {
    const std::optional<files::Identity> now = files::identityOf(path_);
    if (!now)
        return files::kindOf(path_) == files::Kind::Nothing ? Place::Vanished : Place::Replaced;
    return identity_ == std::pair{now->device, now->inode} ? Place::Same : Place::Replaced;
}

Store::Written Store::put(const Match& match) {
    return writeMatch(match, false);
}

Store::Written Store::putOnce(const Match& match) {
    return writeMatch(match, true);
}

// The match's row, its replay and the replays' budget in one transaction.
Store::Written Store::writeMatch(const Match& match, bool once) {
    if (!recording())
        return Written::Failed;
    const QString result = resultText(match.result);
    const QVariantList row{QVariant(match.started),
                           QVariant(match.ended),
                           QVariant(match.nickname),
                           QVariant(match.pick),
                           QVariant(match.opponent),
                           QVariant(match.skill),
                           QVariant(match.paddleFree ? 1 : 0),
                           QVariant(match.games),
                           QVariant(match.player),
                           QVariant(match.computer),
                           QVariant(result)};
    // Packed before the transaction: the lock is held no longer than the writes.
    const std::string packed = match.replay ? replay::pack(*match.replay) : std::string();
    QSqlDatabase db = database();
    if (!db.transaction())
        return failed(db.lastError());
    QSqlQuery q(db);
    const auto run = [&](const QString& statement, const QVariantList& values) {
        if (!q.prepare(statement))
            return false;
        for (const QVariant& value : values)
            q.addBindValue(value);
        return q.exec();
    };
    bool done = false;
    if (once) {
        QVariantList values = row;
        values << QVariant(match.nickname) << QVariant(match.started) << QVariant(match.ended)
               << QVariant(match.opponent) << QVariant(match.player) << QVariant(match.computer)
               << QVariant(result);
        done = run(QStringLiteral("INSERT INTO matches (%1) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "? WHERE NOT EXISTS (SELECT 1 FROM matches WHERE nickname = ? "
                                  "AND started = ? AND ended = ? AND opponent = ? AND player = ? "
                                  "AND computer = ? AND result = ?)")
                       .arg(columns),
                   values);
    } else {
        done =
            run(QStringLiteral("INSERT INTO matches (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(columns),
                row);
    }
    // A match kept from an earlier run that landed then is there with its replay.
    const bool added = done && q.numRowsAffected() > 0;
    const QVariant id = q.lastInsertId();
    if (done && added && !packed.empty())
        done = run(QStringLiteral("INSERT INTO replays (match_id, format, engine, data) VALUES "
                                  "(?, ?, ?, ?)"),
                   {id, QVariant(replay::formatVersion), QVariant(match.replay->engine),
                    QVariant(QByteArray(packed.data(), static_cast<qsizetype>(packed.size())))});
    if (done && added)
        done = run(pruneReplays, {QVariant(std::max(0, options_.replayBudget))});
    return settle(db, q, done);
}

Store::Replay Store::replayOf(std::int64_t id) const {
    if (!isOpen())
        return {};
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT format, data FROM replays WHERE match_id = ?"));
    q.addBindValue(QVariant::fromValue(static_cast<qint64>(id)));
    if (!q.exec() || !q.next())
        return {};
    const QByteArray data = q.value(1).toByteArray();
    std::string why = QStringLiteral("of format %1").arg(q.value(0).toString()).toStdString();
    std::optional<replay::Recording> read;
    if (q.value(0).toInt() == replay::formatVersion)
        read = replay::unpack(
            std::string_view(data.constData(), static_cast<std::size_t>(data.size())), &why);
    if (read)
        return {.status = Replay::Status::Read, .recording = std::move(*read)};
    if (damageTold_.insert(id).second)
        say(QStringLiteral("the replay of match %1 in %2 cannot be read (%3); the match is kept")
                .arg(id)
                .arg(path_, QString::fromStdString(why)));
    return {.status = Replay::Status::Damaged, .recording = {}};
}

std::vector<KeptReplay> Store::keptReplaysOf(const QString& nickname, std::size_t count) const {
    return isOpen() ? keptReplaysIn(database(), nickname, count) : std::vector<KeptReplay>{};
}

std::vector<std::int64_t> Store::replayIds() const {
    std::vector<std::int64_t> ids;
    if (!isOpen())
        return ids;
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("SELECT match_id FROM replays ORDER BY match_id")))
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    return ids;
}

bool Store::add(const Match& match) {
    const Written written = put(match);
    if (written == Written::Busy)
        say(QStringLiteral("a match could not be recorded: %1 stayed busy").arg(path_));
    else if (written == Written::Failed && recording()) // off was told once already
        say(QStringLiteral("a match could not be recorded in %1 (%2)").arg(path_, lastFailure_));
    return written == Written::Done;
}

std::vector<Match> Store::matchesOf(const QString& nickname) const {
    std::vector<Match> matches;
    eachMatch(nickname, [&](const Match& m) { matches.push_back(m); });
    return matches;
}

bool Store::eachMatch(const QString& nickname, const std::function<void(const Match&)>& take,
                      const std::function<bool()>& stop) const {
    return isOpen() && forEachMatch(database(), nickname, take, stop);
}

Summary Store::summaryOf(const QString& nickname, std::size_t recentCount) const {
    return isOpen() ? records::summaryOf(database(), nickname, recentCount)
                    : Summary{.totals = {}, .ladder = ladder({}), .recent = {}};
}

QStringList Store::nicknames() const {
    return isOpen() ? nicknamesIn(database()) : QStringList{};
}

Store::Written Store::erase(const QString& nickname) {
    if (!recording())
        return Written::Failed;
    return writeOne(QStringLiteral("DELETE FROM matches WHERE nickname = ?"), {nickname});
}

// One statement in a transaction of its own: committed whole, or rolled back
// and told as busy or failed.
Store::Written Store::writeOne(const QString& statement, std::initializer_list<QVariant> values) {
    QSqlDatabase db = database();
    if (!db.transaction())
        return failed(db.lastError());
    QSqlQuery q(db);
    // A statement that cannot be prepared (a file from a newer game without
    // the table) is told by its own cause, not by the binding that follows.
    const bool prepared = q.prepare(statement);
    if (prepared) {
        for (const QVariant& value : values)
            q.addBindValue(value);
    }
    return settle(db, q, prepared && q.exec());
}

// The end of a write's transaction: committed, its log emptied, or rolled
// back and told as busy or failed by the statement's own cause.
Store::Written Store::settle(QSqlDatabase& db, QSqlQuery& q, bool done) {
    if (done && db.commit()) {
        q.finish();
        emptyLog();
        return Written::Done;
    }
    const QSqlError error = q.lastError().isValid() ? q.lastError() : db.lastError();
    q.finish();
    db.rollback();
    return failed(error);
}

} // namespace puckrush::records

namespace puckrush::records {

// Copies what the write-ahead log holds into the file and empties the log, so
// that between two writes the log holds nothing: were the file renamed or
// deleted now, no match would be left in a log beside whatever comes to
// stand at its name. A reader of another copy of the game may keep the log
// from emptying; the next write tries again.
void Store::emptyLog() {
    QSqlQuery(database()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

} // namespace puckrush::records
