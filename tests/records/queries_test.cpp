// SPDX-License-Identifier: GPL-3.0-or-later
// The Records window's figures as SQLite gives them (queries.h) against the
// same figures worked out in memory from every row (statistics.h), over a
// fixture file of awkward matches: written by the game, brought forward from
// a version 2 file, and edited by hand behind the game's back. The list of
// kept replays against the replays the store keeps. And the cost of the
// figures and the list: the same number of rows fetched for a small file as
// for one of 10,000 matches.
#include "records/queries.h"
#include "records/statistics.h"
#include "records/store.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace rec = puckrush::records;
namespace ch = puckrush::characters;
using rec::Match;
using rec::Outcome;

namespace {

constexpr std::size_t chartMatches = 40;

Match match(const QString& nickname, const char* opponent, int player, int computer, Outcome result,
            bool free = false) {
    return {.started = QStringLiteral("2026-03-03T20:00:00Z"),
            .ended = QStringLiteral("2026-03-03T20:04:00Z"),
            .nickname = nickname,
            .pick = QStringLiteral("Wilfo"),
            .opponent = QString::fromUtf8(opponent),
            .skill = 40,
            .paddleFree = free,
            .games = 5,
            .player = player,
            .computer = computer,
            .result = result};
}

// Oldest first.
std::vector<Match> fixture() {
    const QString ada = QStringLiteral("Ada");
    std::vector<Match> m{
        match(ada, "Tobbo", 5, 2, Outcome::Won),
        match(ada, "Tobbo", 5, 4, Outcome::Won),
        match(ada, "Tobbo", 2, 1, Outcome::Stopped), // inside a winning run: ends it
        match(ada, "Tobbo", 5, 2, Outcome::Won),     // the same best score again
        match(ada, "Cow", 5, 3, Outcome::Won),
        match(ada, "Cow", 5, 3, Outcome::Won),
        match(ada, "Death", 5, 0, Outcome::Won, true), // a cheat's win: ends the run, beats nobody
        match(ada, "Wilfo", 3, 2, Outcome::Won),
        match(ada, "Wilfo", 5, 4, Outcome::Won), // same margin, more goals: the best
        match(ada, "Wilfo", 4, 3, Outcome::Won),
        match(ada, "Satan", 1, 5, Outcome::Lost),
        match(ada, "Satan", 0, 5, Outcome::Lost),  // only losses: a best score, no star
        match(ada, "Zorblax", 3, 1, Outcome::Won), // no such opponent: totals and runs only
        match(ada, "Wilfo's Grandpa", 2, 1, Outcome::Stopped),
        match(ada, "Pig", 0, 5, Outcome::Lost, true),
        match(ada, "Pig", 5, 5, Outcome::Stopped), // stopped only: played, no best score
    };
    // More than the chart shows, with runs of at most three, against the
    // rest of the cast (the opponents above keep their best scores).
    const std::vector<std::string_view> named{"Tobbo", "Cow", "Death", "Wilfo", "Satan", "Pig"};
    for (int i = 0, k = 0; i < 45; ++k) {
        const auto& who = ch::cast[static_cast<std::size_t>(k * 5) % ch::castSize];
        if (std::find(named.begin(), named.end(), who.caption) != named.end())
            continue;
        const QByteArray caption(who.caption.data(), static_cast<qsizetype>(who.caption.size()));
        const Outcome result = i % 4 == 3   ? Outcome::Lost
                               : i % 9 == 4 ? Outcome::Stopped
                                            : Outcome::Won;
        m.push_back(match(ada, caption.constData(), result == Outcome::Lost ? i % 5 : 5,
                          result == Outcome::Won ? i % 5 : 5, result, i % 13 == 6));
        ++i;
    }
    // Other nicknames: another case, only Paddle Free, awkward text.
    m.push_back(match(QStringLiteral("ada"), "Tobbo", 5, 0, Outcome::Won));
    m.push_back(match(QStringLiteral("Cheat"), "Tobbo", 5, 0, Outcome::Won, true));
    m.push_back(match(QStringLiteral("Cheat"), "Tobbo", 5, 1, Outcome::Won, true));
    m.push_back(match(QStringLiteral("Zoë, \"Z\""), "Cow", 1, 5, Outcome::Lost));
    // Interleaved with Ada's last: a run is one nickname's alone.
    m.insert(m.end() - 30, match(QStringLiteral("Bob"), "Cow", 1, 0, Outcome::Lost));
    // A run still going at the end is Bob's longest.
    m.push_back(match(QStringLiteral("Bob"), "Cow", 5, 1, Outcome::Won));
    m.push_back(match(QStringLiteral("Bob"), "Pig", 5, 2, Outcome::Won));
    return m;
}

// A match with a replay of its own; `ticks` tells one replay from another.
Match withReplay(Match m, std::int64_t ticks) {
    auto replay = std::make_shared<puckrush::replay::Recording>();
    replay->ticks = ticks;
    replay->final = {m.player, m.computer};
    m.replay = std::move(replay);
    return m;
}

const QStringList shownNicknames{QStringLiteral("Ada"),        QStringLiteral("ada"),
                                 QStringLiteral("Bob"),        QStringLiteral("Cheat"),
                                 QStringLiteral("Zoë, \"Z\""), QStringLiteral("Nobody")};

// A connection of the test's own to the file, as another program has.
class RawFile {
  public:
    explicit RawFile(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawFile() {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    bool run(const QString& sql) const {
        QSqlQuery q(db());
        if (q.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    QStringList column(const QString& sql) const {
        QSqlQuery q(db());
        QStringList values;
        if (q.exec(sql))
            while (q.next())
                values << q.value(0).toString();
        return values;
    }

  private:
    const QString name = QStringLiteral("raw");
};

// A version 2 file, as the game made it before the summary tables.
void writeVersionTwo(const QString& path, const std::vector<Match>& matches) {
    const RawFile raw(path);
    QVERIFY(raw.run(
        QStringLiteral("CREATE TABLE matches (id INTEGER PRIMARY KEY, started TEXT NOT NULL,"
                       " ended TEXT NOT NULL, nickname TEXT NOT NULL, pick TEXT NOT NULL,"
                       " opponent TEXT NOT NULL, skill INTEGER NOT NULL,"
                       " paddle_free INTEGER NOT NULL DEFAULT 0, games INTEGER NOT NULL,"
                       " player INTEGER NOT NULL, computer INTEGER NOT NULL,"
                       " result TEXT NOT NULL CHECK (result IN ('won', 'lost', 'stopped')))")));
    QVERIFY(raw.run(QStringLiteral("CREATE INDEX matches_by_nickname ON matches (nickname, id)")));
    QVERIFY(raw.db().transaction());
    QSqlQuery q(raw.db());
    q.prepare(QStringLiteral("INSERT INTO matches (started, ended, nickname, pick, opponent, "
                             "skill, paddle_free, games, player, computer, result) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Match& m : matches) {
        const std::string_view word = rec::outcomeWord(m.result);
        for (const QVariant& v :
             {QVariant(m.started), QVariant(m.ended), QVariant(m.nickname), QVariant(m.pick),
              QVariant(m.opponent), QVariant(m.skill), QVariant(m.paddleFree ? 1 : 0),
              QVariant(m.games), QVariant(m.player), QVariant(m.computer),
              QVariant(QString::fromLatin1(word.data(), qsizetype(word.size())))})
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(raw.db().commit());
    QVERIFY(raw.run(QStringLiteral("PRAGMA user_version = 2")));
}

// How the fixture reaches the file before the figures are read.
enum class Way {
    Written,            // match by match, as the game writes
    FromVersionTwo,     // an older file brought forward at opening
    DeletedByHand,      // a stopped match inside a winning run taken out
    ChangedByHand,      // a loss turned into a win, a win into a cheat's win
    WrittenAfterAnEdit, // a hand edit, then a new match through the game
    PutInBeforeTheLast, // a row given a lower id than the last of its nickname
};

} // namespace

Q_DECLARE_METATYPE(Way)

class QueriesTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    QString path;

  private slots:
    void init() {
        dir.emplace();
        QVERIFY(dir->isValid());
        path = dir->filePath(QStringLiteral("records.sqlite"));
    }
    void cleanup() { dir.reset(); }

    void sameFiguresAsFromEveryRow_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("written") << Way::Written;
        QTest::newRow("from version 2") << Way::FromVersionTwo;
        QTest::newRow("deleted by hand") << Way::DeletedByHand;
        QTest::newRow("changed by hand") << Way::ChangedByHand;
        QTest::newRow("written after an edit") << Way::WrittenAfterAnEdit;
        QTest::newRow("put in before the last") << Way::PutInBeforeTheLast;
    }

    void sameFiguresAsFromEveryRow() {
        QFETCH(Way, way);
        const std::vector<Match> matches = fixture();
        if (way == Way::FromVersionTwo) {
            writeVersionTwo(path, matches);
        } else {
            rec::Store store(path);
            for (const Match& m : matches)
                QVERIFY(store.add(m));
        }
        {
            const RawFile raw(path);
            const QString adaStopped = QStringLiteral(
                "(SELECT id FROM matches WHERE nickname = 'Ada' AND result = 'stopped' "
                "ORDER BY id LIMIT 1)");
            switch (way) {
            case Way::Written:
            case Way::FromVersionTwo:
                break;
            case Way::DeletedByHand:
            case Way::WrittenAfterAnEdit:
                QVERIFY(
                    raw.run(QStringLiteral("DELETE FROM matches WHERE id = %1").arg(adaStopped)));
                break;
            case Way::ChangedByHand:
                QVERIFY(raw.run(QStringLiteral(
                    "UPDATE matches SET result = 'won' WHERE id = (SELECT min(id) FROM matches "
                    "WHERE nickname = 'Ada' AND result = 'lost')")));
                QVERIFY(raw.run(QStringLiteral(
                    "UPDATE matches SET paddle_free = 1 WHERE id = (SELECT max(id) FROM matches "
                    "WHERE nickname = 'Ada' AND result = 'won' AND paddle_free = 0)")));
                QVERIFY(raw.run(QStringLiteral(
                    "UPDATE matches SET nickname = 'Bob' WHERE id = (SELECT min(id) FROM matches "
                    "WHERE nickname = 'Cheat')")));
                break;
            case Way::PutInBeforeTheLast: {
                const QString id = raw.column(QStringLiteral("SELECT ") + adaStopped).value(0);
                QVERIFY(raw.run(QStringLiteral("DELETE FROM matches WHERE id = %1").arg(id)));
                // A fresh match of Ada's, so her run is kept again, then the gap filled.
                rec::Store store(path);
                QVERIFY(store.add(match(QStringLiteral("Ada"), "Cow", 5, 0, Outcome::Won)));
                QVERIFY(raw.run(
                    QStringLiteral(
                        "INSERT INTO matches (id, started, ended, nickname, pick, opponent, skill, "
                        "paddle_free, games, player, computer, result) SELECT %1, started, ended, "
                        "nickname, pick, 'Cow', skill, 0, games, 5, 1, 'won' FROM matches "
                        "WHERE nickname = 'Ada' LIMIT 1")
                        .arg(id)));
                break;
            }
            }
        }
        rec::Store store(path);
        QVERIFY(store.recording());
        if (way == Way::WrittenAfterAnEdit)
            QVERIFY(store.add(match(QStringLiteral("Ada"), "Cow", 5, 0, Outcome::Won)));

        for (const QString& nickname : shownNicknames) {
            const std::vector<Match> rows = store.matchesOf(nickname);
            const rec::Summary expected{rec::totals(rows), rec::ladder(rows),
                                        rec::recentBars(rows, chartMatches)};
            QCOMPARE(store.summaryOf(nickname, chartMatches), expected);
        }
        const RawFile raw(path);
        QCOMPARE(store.nicknames(),
                 raw.column(QStringLiteral("SELECT DISTINCT nickname FROM matches ORDER BY 1")));
    }

    // The fixture exercises what it should: the figures above are not all zeros.
    void fixtureHasItsCases() {
        const std::vector<Match> all = fixture();
        std::vector<Match> ada;
        std::copy_if(all.begin(), all.end(), std::back_inserter(ada),
                     [](const Match& m) { return m.nickname == QStringLiteral("Ada"); });
        rec::Store store(path);
        for (const Match& m : all)
            QVERIFY(store.add(m));
        const rec::Summary s = store.summaryOf(QStringLiteral("Ada"), chartMatches);
        QCOMPARE(s.totals.played, int(ada.size()));
        QCOMPARE(s.totals.longestWinningRun, 3);
        QCOMPARE(s.recent.size(), chartMatches);
        QVERIFY(s.totals.withPaddleFree > 2);
        const auto any = [&](auto rule) {
            return std::any_of(s.ladder.begin(), s.ladder.end(), rule);
        };
        QVERIFY(any([](const rec::Rung& r) { return r.beaten() && r.best; }));
        QVERIFY(any([](const rec::Rung& r) { return !r.beaten() && r.best; }));
        QVERIFY(any([](const rec::Rung& r) { return r.played > 0 && !r.best; }));
        QVERIFY(any([](const rec::Rung& r) { return r.freeWon > 0; }));
    }

    // The list holds the nickname's matches whose replays the store keeps,
    // the newest first, at most replayListCount: the budget's pruned ones
    // are not there, the best win kept beyond the budget is, and so is a
    // replay that no longer reads (its match stays to be told about).
    void keptReplaysNewestFirstWithinTheBound() {
        rec::Store store(path, {.readOnly = false, .busyTimeoutMs = 5000, .replayBudget = 150});
        std::vector<Match> written; // in id order, from 1
        const auto add = [&](Match m, bool replay) {
            written.push_back(replay ? withReplay(m, std::int64_t(written.size()) + 1) : m);
            return store.add(written.back());
        };
        const QString ada = QStringLiteral("Ada");
        QVERIFY(add(match(ada, "Death", 5, 0, Outcome::Won), true)); // the best win against Death
        for (int i = 0; i < 180; ++i) {
            const Outcome result = i % 3 == 0 ? Outcome::Stopped : Outcome::Lost;
            QVERIFY(add(match(i % 4 == 1 ? QStringLiteral("Bob") : ada, "Cow", i % 5,
                              result == Outcome::Lost ? 5 : i % 5, result, i % 7 == 0),
                        true));
        }
        QVERIFY(add(match(QStringLiteral("Cy"), "Pig", 1, 5, Outcome::Lost), false));
        QVERIFY(add(match(ada, "Wilfo's Grandpa", 1, 1, Outcome::Stopped, true), true));
        {
            const RawFile raw(path);
            QVERIFY(raw.run(QStringLiteral("UPDATE replays SET data = x'00' WHERE match_id = %1")
                                .arg(written.size())));
        }

        const std::vector<std::int64_t> keptIds = store.replayIds();
        std::vector<rec::KeptReplay> expected;
        for (auto id = keptIds.rbegin(); id != keptIds.rend(); ++id) {
            const Match& m = written[std::size_t(*id - 1)];
            if (m.nickname == ada && expected.size() < rec::replayListCount)
                expected.push_back({.id = *id,
                                    .ended = m.ended,
                                    .opponent = m.opponent,
                                    .player = m.player,
                                    .computer = m.computer,
                                    .result = m.result,
                                    .paddleFree = m.paddleFree});
        }
        const auto list = store.keptReplaysOf(ada, rec::replayListCount);
        QCOMPARE(list, expected);
        // What the case needs: more of Ada's replays than the list holds,
        // some pruned, the best win kept from the first, the damaged last.
        QCOMPARE(list.size(), rec::replayListCount);
        QVERIFY(keptIds.front() == 1 && keptIds[1] > 2);
        QCOMPARE(list.front().id, std::int64_t(written.size()));
        QCOMPARE(list.front().opponent, QStringLiteral("Wilfo's Grandpa"));
        QVERIFY(list.front().paddleFree && list.front().result == Outcome::Stopped);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read")));
        QCOMPARE(store.replayOf(list.front().id).status, rec::Store::Replay::Status::Damaged);
        QCOMPARE(store.keptReplaysOf(ada, 3).size(), std::size_t{3});
        QCOMPARE(store.keptReplaysOf(ada, 1000).back().id, std::int64_t{1});

        // Nicknames with matches and none kept, or with no match at all.
        for (const char* nobody : {"Cy", "Nobody"})
            QVERIFY(store.keptReplaysOf(QString::fromLatin1(nobody), 100).empty());
        QVERIFY(!store.keptReplaysOf(QStringLiteral("Bob"), 100).empty());
    }

    // Opening the window's figures costs the same rows for any size of file.
    void rowsFetchedDoNotGrowWithTheFile() {
        std::vector<std::size_t> fetched;
        for (const int count : {200, 10'000}) {
            const QString file = dir->filePath(QStringLiteral("%1.sqlite").arg(count));
            { const rec::Store made(file); }
            {
                const RawFile raw(file);
                QVERIFY(raw.run(
                    QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i + 1 < %1) INSERT INTO matches (started, ended, nickname, pick, "
                        "opponent, skill, paddle_free, games, player, computer, result) "
                        "SELECT '2026-01-01T00:00:00Z', '2026-01-01T00:03:00Z', "
                        "CASE WHEN i % 10 = 0 THEN 'Bo' ELSE 'Ada' END, 'Pobbin', "
                        "CASE i % 3 WHEN 0 THEN 'Tobbo' WHEN 1 THEN 'Cow' ELSE 'Satan' END, "
                        "50, i % 7 = 0, 5, 5, i % 5, "
                        "CASE WHEN i % 4 = 0 THEN 'lost' ELSE 'won' END FROM n")
                        .arg(count)));
            }
            {
                // The replays of the budget's last matches, as the game keeps them.
                const RawFile raw(file);
                QVERIFY(raw.run(QStringLiteral("INSERT INTO replays (match_id, format, engine, "
                                               "data) SELECT id, 1, 1, x'00' FROM matches "
                                               "ORDER BY id DESC LIMIT 500")));
            }
            const rec::Store store(file);
            const std::size_t before = rec::rowsFetched();
            const rec::Summary s = store.summaryOf(QStringLiteral("Ada"), chartMatches);
            const QStringList names = store.nicknames();
            const auto kept = store.keptReplaysOf(QStringLiteral("Ada"), rec::replayListCount);
            fetched.push_back(rec::rowsFetched() - before);
            QCOMPARE(s.totals.played, count - count / 10);
            QCOMPARE(kept.size(), rec::replayListCount);
            QCOMPARE(names, (QStringList{QStringLiteral("Ada"), QStringLiteral("Bo")}));
        }
        QCOMPARE(fetched[1], fetched[0]);
        QVERIFY(fetched[0] < 200);
    }
};

QTEST_MAIN(QueriesTest)
#include "queries_test.moc"
