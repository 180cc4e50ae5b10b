// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/queries.h"

#include "toolkit/units/text.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace puckrush::records {

using toolkit::qstr;

namespace {

// Counts every row stepped through by fetch, across all threads and connections; relaxed order is
// enough because it is only a tally.
std::atomic<std::size_t> fetched{0};

// The next row of a forward-only query, counted.
bool fetch(QSqlQuery& q) {
    if (!q.next())
        return false;
    fetched.fetch_add(1, std::memory_order_relaxed);
    return true;
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    // Each query here is read once, from start to end, so SQLite need not cache rows that were
    // already passed.
    q.setForwardOnly(true); // rows are stepped through, never kept
    q.prepare(sql);
    return q;
}

// A fair win: won without Paddle Free. Any other match ends a winning run.
QString fairWin(const QString& row) {
    // `row` is a prefix: empty for the table's own columns, or "NEW." inside a trigger; for
    // example fairWin("NEW.") gives "(NEW.result = 'won' AND NEW.paddle_free = 0)".
    return QStringLiteral("(%1result = 'won' AND %1paddle_free = 0)").arg(row);
}

// The winning run at the end of one nickname's matches: the fair wins after
// the last match that was not one.
QString currentRun(const QString& who) {
    // Counts the rows after the last match that was not a fair win; when there is none, ifnull
    // puts in the smallest 64-bit integer so that every row counts. For example ids 1 won, 2 lost,
    // 3 won, 4 won gives last non-fair id 2 and a run of 2. `who` is pasted in as SQL text: a
    // column, a placeholder or NEW.nickname.
    return QStringLiteral("(SELECT count(*) FROM matches WHERE nickname = %1 AND id > "
                          "ifnull((SELECT max(id) FROM matches WHERE nickname = %1 AND NOT %2), "
                          "-9223372036854775808))")
        .arg(who, fairWin({}));
}

// The longest winning run of one nickname: each match that is not a fair win
// starts a new group, and a group's fair wins are one run.
QString longestRun(const QString& who) {
    // A running sum of non-fair matches, ordered by id, numbers the groups, and each group's sum
    // of fair wins is one run; for example won, won, lost, won gives w 1,1,0,1, g 0,0,1,1, sums 2
    // and 1, and a longest of 2. With no rows, ifnull gives 0.
    return QStringLiteral("(SELECT ifnull(max(n), 0) FROM (SELECT sum(w) AS n FROM ("
                          "SELECT %2 AS w, sum(NOT %2) OVER (ORDER BY id) AS g "
                          "FROM matches WHERE nickname = %1) GROUP BY g))")
        .arg(who, fairWin({}));
}

// The statements of the summary's triggers, for the row `row` (NEW or OLD).
QString tallyAdded(const QString& row) {
    // The first match of a nickname, opponent, paddle_free and result combination inserts a count
    // of 1, and later ones add 1; `<> 0` stores paddle_free as 0 or 1 so that it matches the key.
    return QStringLiteral("INSERT INTO tallies (nickname, opponent, paddle_free, result, matches) "
                          "VALUES (%1.nickname, %1.opponent, %1.paddle_free <> 0, %1.result, 1) "
                          "ON CONFLICT (nickname, opponent, paddle_free, result) "
                          "DO UPDATE SET matches = matches + 1;")
        .arg(row);
}

QString tallyRemoved(const QString& row) {
    const QString same =
        QStringLiteral("nickname = %1.nickname AND opponent = %1.opponent AND "
                       "paddle_free = (%1.paddle_free <> 0) AND result = %1.result")
            .arg(row);
    // Lowers the count and then deletes a row that reaches zero, so that tallies only holds
    // positive counts.
    return QStringLiteral("UPDATE tallies SET matches = matches - 1 WHERE %1; "
                          "DELETE FROM tallies WHERE %1 AND matches <= 0;")
        .arg(same);
}

// Left to be worked out again from `matches` by the next write.
QString runForgotten(const QString& row) {
    // With the row gone, runExtended's final INSERT works the run out whole at the next match of
    // this nickname.
    return QStringLiteral("DELETE FROM runs WHERE nickname = %1.nickname;").arg(row);
}

// A new match extends or ends its nickname's run; a run not kept (new
// nickname, after a hand edit, or a row put in before the last) is worked
// out whole.
QString runExtended() {
    const QString fair = fairWin(QStringLiteral("NEW."));
    // The order matters. First, a run is dropped when a later id already exists. Next, a kept run
    // is stepped on; SET reads the old `current` on both sides, so current 2 and longest 3 become
    // 3 and 3 after a fair win, or 0 and 3 after any other match. Last, a missing row is rebuilt
    // from matches, which by then include NEW.
    return QStringLiteral(
               "DELETE FROM runs WHERE nickname = NEW.nickname AND EXISTS "
               "(SELECT 1 FROM matches WHERE nickname = NEW.nickname AND id > NEW.id); "
               "UPDATE runs SET current = CASE WHEN %1 THEN current + 1 ELSE 0 END, "
               "longest = max(longest, CASE WHEN %1 THEN current + 1 ELSE 0 END) "
               "WHERE nickname = NEW.nickname; "
               "INSERT INTO runs (nickname, current, longest) SELECT NEW.nickname, %2, %3 "
               "WHERE NOT EXISTS (SELECT 1 FROM runs WHERE nickname = NEW.nickname);")
        .arg(fair, currentRun(QStringLiteral("NEW.nickname")),
             longestRun(QStringLiteral("NEW.nickname")));
}

std::vector<QByteArray> makeSummarySchema() {
    // The statements build the tables and index, then refill tallies and runs from matches on
    // every call, then add the triggers only when they are missing; refilling does not touch
    // matches, so no trigger fires.
    const QString newRow = QStringLiteral("NEW");
    const QString oldRow = QStringLiteral("OLD");
    const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS tallies ("
                       " nickname TEXT NOT NULL, opponent TEXT NOT NULL,"
                       " paddle_free INTEGER NOT NULL, result TEXT NOT NULL,"
                       " matches INTEGER NOT NULL,"
                       " PRIMARY KEY (nickname, opponent, paddle_free, result)) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS runs ("
                       " nickname TEXT NOT NULL PRIMARY KEY,"
                       " current INTEGER NOT NULL, longest INTEGER NOT NULL) WITHOUT ROWID"),
        // The best score against each opponent is the first row of this index.
        QStringLiteral("CREATE INDEX IF NOT EXISTS matches_best ON matches "
                       "(nickname, opponent, player - computer, player) "
                       "WHERE paddle_free = 0 AND result <> 'stopped'"),
        QStringLiteral("DELETE FROM tallies"),
        QStringLiteral("INSERT INTO tallies (nickname, opponent, paddle_free, result, matches) "
                       "SELECT nickname, opponent, paddle_free <> 0, result, count(*) "
                       "FROM matches GROUP BY 1, 2, 3, 4"),
        QStringLiteral("DELETE FROM runs"),
        QStringLiteral("INSERT INTO runs (nickname, current, longest) SELECT who, %1, %2 "
                       "FROM (SELECT DISTINCT nickname AS who FROM matches)")
            .arg(currentRun(QStringLiteral("who")), longestRun(QStringLiteral("who"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS matches_added AFTER INSERT ON matches "
                       "BEGIN %1 %2 END")
            .arg(tallyAdded(newRow), runExtended()),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS matches_deleted AFTER DELETE ON matches "
                       "BEGIN %1 %2 END")
            .arg(tallyRemoved(oldRow), runForgotten(oldRow)),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS matches_changed AFTER UPDATE OF "
                       "id, nickname, opponent, paddle_free, result ON matches "
                       "BEGIN %1 %2 %3 %4 END")
            .arg(tallyRemoved(oldRow), tallyAdded(newRow), runForgotten(oldRow),
                 runForgotten(newRow)),
    };
    std::vector<QByteArray> utf8;
    // Converted once, so that summarySchema can hand out stable char pointers.
    for (const QString& s : statements)
        utf8.push_back(s.toUtf8());
    return utf8;
}

Outcome outcomeOf(const QVariant& word) {
    // A null or unknown word counts as Stopped.
    return outcomeFromWord(word.toString().toStdString()).value_or(Outcome::Stopped);
}

Totals totalsOf(const QSqlDatabase& db, const QString& nickname) {
    Totals t;
    // Grouped by result and paddle_free, so withPaddleFree adds up across all results.
    QSqlQuery q = prepared(db, QStringLiteral("SELECT result, paddle_free, sum(matches) FROM "
                                              "tallies WHERE nickname = ? GROUP BY 1, 2"));
    q.addBindValue(nickname);
    if (!q.exec())
        return t;
    while (fetch(q)) {
        const int n = q.value(2).toInt();
        const Outcome result = outcomeOf(q.value(0));
        t.played += n;
        t.won += result == Outcome::Won ? n : 0;
        t.lost += result == Outcome::Lost ? n : 0;
        t.stopped += result == Outcome::Stopped ? n : 0;
        t.withPaddleFree += q.value(1).toInt() != 0 ? n : 0;
    }
    // With no matches there is no run to look up, so longestWinningRun keeps its default.
    if (t.played == 0)
        return t;
    q = prepared(db, QStringLiteral("SELECT longest FROM runs WHERE nickname = ?"));
    q.addBindValue(nickname);
    if (q.exec() && fetch(q)) {
        t.longestWinningRun = q.value(0).toInt();
        return t;
    }
    // There is no runs row after a trigger forgot it, so the run is worked out directly from
    // matches; longestRun uses its placeholder once, so one bind value is enough.
    q = prepared(db, QStringLiteral("SELECT %1").arg(longestRun(QStringLiteral("?"))));
    q.addBindValue(nickname);
    if (q.exec() && fetch(q))
        t.longestWinningRun = q.value(0).toInt();
    return t;
}

Ladder ladderOf(const QSqlDatabase& db, const QString& nickname) {
    Ladder rungs = ladder({});
    // Maps each opponent's enum value to its rung, so that a tally row finds its rung without a
    // search.
    std::array<Rung*, characters::castSize> rungOf{};
    for (Rung& r : rungs)
        rungOf[static_cast<std::size_t>(r.opponent)] = &r;

    // One placeholder per cast member, bound after the nickname in cast order.
    QStringList marks;
    for (std::size_t i = 0; i < characters::castSize; ++i)
        marks << QStringLiteral("?");
    QSqlQuery q =
        prepared(db, QStringLiteral("SELECT opponent, paddle_free, result, matches "
                                    "FROM tallies WHERE nickname = ? AND opponent IN (%1)")
                         .arg(marks.join(u',')));
    q.addBindValue(nickname);
    for (const characters::CastMember& m : characters::cast)
        q.addBindValue(qstr(m.caption));
    if (!q.exec())
        return rungs;
    while (fetch(q)) {
        const auto who = opponentOf(q.value(0).toString());
        // A caption that names no opponent is skipped.
        if (!who)
            continue;
        Rung& r = *rungOf[static_cast<std::size_t>(*who)];
        const int n = q.value(3).toInt();
        const Outcome result = outcomeOf(q.value(2));
        // Paddle-free matches feed only the free columns; their losses are not counted anywhere in
        // the rung.
        if (q.value(1).toInt() != 0) {
            r.freePlayed += n;
            r.freeWon += result == Outcome::Won ? n : 0;
            continue;
        }
        r.played += n;
        r.won += result == Outcome::Won ? n : 0;
        r.lost += result == Outcome::Lost ? n : 0;
    }

    // The best score is the widest margin, then the highest own score, among decided fair matches;
    // the conditions are those of the matches_best index.
    q = prepared(db, QStringLiteral("SELECT player, computer FROM matches WHERE nickname = ? "
                                    "AND opponent = ? AND paddle_free = 0 AND result <> 'stopped' "
                                    "ORDER BY player - computer DESC, player DESC LIMIT 1"));
    for (Rung& r : rungs) {
        // A rung with no decided fair match has no best score, so it is not queried.
        if (r.won + r.lost == 0)
            continue;
        q.bindValue(0, nickname);
        q.bindValue(1, qstr(characters::member(r.opponent).caption));
        if (q.exec() && fetch(q))
            r.best = Score{q.value(0).toInt(), q.value(1).toInt()};
        // Releases the result before the same query is bound and run again for the next rung.
        q.finish();
    }
    return rungs;
}

std::vector<Bar> recentOf(const QSqlDatabase& db, const QString& nickname, std::size_t count) {
    std::vector<Bar> bars;
    QSqlQuery q = prepared(db, QStringLiteral("SELECT player, computer, result, paddle_free "
                                              "FROM matches WHERE nickname = ? "
                                              "ORDER BY id DESC LIMIT ?"));
    q.addBindValue(nickname);
    q.addBindValue(static_cast<qlonglong>(count));
    if (!q.exec())
        return bars;
    while (fetch(q))
        bars.push_back({q.value(0).toInt() - q.value(1).toInt(), outcomeOf(q.value(2)),
                        q.value(3).toInt() != 0});
    std::reverse(bars.begin(), bars.end());
    return bars;
}

} // namespace

std::span<const char* const> summarySchema() {
    // Both statics are built once, with the initialisation guarded by the language; the pointers
    // in `texts` point into `statements`, which lives as long as the program, so they stay valid.
    static const std::vector<QByteArray> statements = makeSummarySchema();
    static const std::vector<const char*> texts = [] {
        std::vector<const char*> t;
        for (const QByteArray& s : statements)
            t.push_back(s.constData());
        return t;
    }();
    return texts;
}

Summary summaryOf(const QSqlDatabase& db, const QString& nickname, std::size_t recentCount) {
    Summary s{.totals = totalsOf(db, nickname), .ladder = ladder({}), .recent = {}};
    // A nickname with no matches skips the ladder and recent queries and keeps the empty ladder.
    if (s.totals.played == 0)
        return s;
    s.ladder = ladderOf(db, nickname);
    s.recent = recentOf(db, nickname, recentCount);
    return s;
}

QStringList nicknamesIn(const QSqlDatabase& db) {
    QStringList names;
    // Read from tallies rather than matches, so a nickname is listed as long as it has at least
    // one tallied match.
    QSqlQuery q = prepared(db, QStringLiteral("SELECT DISTINCT nickname FROM tallies "
                                              "ORDER BY nickname"));
    if (q.exec())
        while (fetch(q))
            names << q.value(0).toString();
    return names;
}

std::vector<KeptReplay> keptReplaysIn(const QSqlDatabase& db, const QString& nickname,
                                      std::size_t count) {
    std::vector<KeptReplay> kept;
    // CROSS JOIN keeps `replays` the outer loop, walked from its newest row;
    // through the nickname's index SQLite would walk its every match instead.
    QSqlQuery q = prepared(db, QStringLiteral("SELECT m.id, m.ended, m.opponent, m.player, "
                                              "m.computer, m.result, m.paddle_free "
                                              "FROM replays r CROSS JOIN matches m "
                                              "ON m.id = r.match_id WHERE m.nickname = ? "
                                              "ORDER BY r.match_id DESC LIMIT ?"));
    q.addBindValue(nickname);
    q.addBindValue(static_cast<qlonglong>(count));
    if (!q.exec())
        return kept;
    while (fetch(q))
        kept.push_back({.id = q.value(0).toLongLong(),
                        .ended = q.value(1).toString(),
                        .opponent = q.value(2).toString(),
                        .player = q.value(3).toInt(),
                        .computer = q.value(4).toInt(),
                        .result = outcomeOf(q.value(5)),
                        .paddleFree = q.value(6).toInt() != 0});
    return kept;
}

bool forEachMatch(const QSqlDatabase& db, const QString& nickname,
                  const std::function<void(const Match&)>& take,
                  const std::function<bool()>& stop) {
    QSqlQuery q = prepared(db, QStringLiteral("SELECT started, ended, nickname, pick, opponent, "
                                              "skill, paddle_free, games, player, computer, result "
                                              "FROM matches WHERE nickname = ? ORDER BY id"));
    q.addBindValue(nickname);
    if (!q.exec())
        return false;
    // `stop` is checked before each row; the rows come in id order and carry no replay.
    while (!(stop && stop()) && fetch(q))
        take({.started = q.value(0).toString(),
              .ended = q.value(1).toString(),
              .nickname = q.value(2).toString(),
              .pick = q.value(3).toString(),
              .opponent = q.value(4).toString(),
              .skill = q.value(5).toInt(),
              .paddleFree = q.value(6).toInt() != 0,
              .games = q.value(7).toInt(),
              .player = q.value(8).toInt(),
              .computer = q.value(9).toInt(),
              .result = outcomeOf(q.value(10))});
    // True only when the query ran and no stop was asked for by the end.
    return !(stop && stop());
}

std::size_t rowsFetched() {
    // Gives the total number of rows stepped through by fetch so far.
    return fetched.load(std::memory_order_relaxed);
}

} // namespace puckrush::records
