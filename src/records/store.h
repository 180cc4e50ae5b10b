// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of every match: an SQLite file, `records.sqlite` in the game's
// data folder, one row of the table `matches` a match.
//
// The file is shared: two copies of the game may record at once (write-ahead
// logging, and a busy timeout while the other holds the write lock). Every
// match goes in with one transaction, so killing the game loses at most the
// match in play. Trouble never stops the game:
//  - a file SQLite calls damaged is renamed aside, with the date in its name,
//    and a new one started (keptAside() names it);
//  - a file or folder that cannot be written when it opens (read-only, no
//    room) turns recording off for the run; a write that fails later (a full
//    disk, a file that refuses it) answers Failed and leaves the store as it
//    was, for the caller to keep the match and try again;
//  - anything but a regular file under the file's name or one of its
//    companions (-wal, -shm, -journal) turns recording off and is left as it
//    is: SQLite never opens it.
// Each case of the opening is told once on stderr.
//
// Each write leaves nothing in the write-ahead log (it is checkpointed and
// emptied), so a file renamed or deleted under the game never leaves its
// matches in a log beside another file; placeNow() tells whether the file
// opened is still the one at the path. A write lock held by another connection
// for longer than the busy timeout is no failure: the write answers Busy, and
// an opening that met it leaves the store Busy, to be made again later.
//
// A Store is one connection, used on the thread that made it; the game's own
// is on a thread of its own (RecordBook), so nothing here ever waits on the
// interface thread.
//
// The schema carries its version in `PRAGMA user_version`; older files are
// brought forward when opened, files from a newer game are used as they are.
//
// A match's replay goes into the table `replays`, keyed by the match's id,
// in the match's own transaction: there is never a match written without its
// replay, nor a replay without its match (deleting a match deletes its replay).
// The same transaction keeps the replays within their budget: those of the
// last `replayBudget` matches and, for each nickname and opponent, of the best
// fair win; the others are deleted, their matches kept. A replay that cannot
// be read back is told once and never touches its match.
#include "records/match.h"
#include "records/queries.h"
#include "replay/recording.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace puckrush::records {

inline constexpr int schemaVersion = 4;
// The matches whose replays are kept, besides each opponent's best win.
inline constexpr int defaultReplayBudget = 500;

class Store {
  public:
    struct Options {
        // Reading only: nothing is made, checked or migrated, and nothing said.
        bool readOnly = false;
        // How long a statement waits for another connection's lock.
        int busyTimeoutMs = 5000;
        // The last matches whose replays are kept.
        int replayBudget = defaultReplayBudget;
    };
    enum class State {
        Open, // matches can be written (read-only: read)
        Busy, // another connection held the lock while this one opened
        Off,  // recording is off for the run
    };
    enum class Written { Done, Busy, Failed };
    // Where the file opened stands now.
    enum class Place {
        Same,     // still the file at the path
        Vanished, // nothing at the path any more (deleted, or renamed away)
        Replaced, // another file (or a link to one) stands at the path
    };

    // Opens the file at `path`, making its folder and the file when needed.
    explicit Store(const QString& path);
    Store(const QString& path, Options options);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // `$XDG_DATA_HOME/puckrush/records.sqlite` (~/.local/share/... by default);
    // empty without a home folder (files/basedirs.h), when nothing is recorded.
    static QString defaultPath();
    // The file and every companion SQLite may open beside it, also beside the
    // file a link leads to.
    static QStringList filesOf(const QString& path);

    const QString& path() const { return path_; }
    State state() const { return state_; }
    // New matches can be written.
    bool recording() const { return state_ == State::Open && !options_.readOnly; }
    // The file is open for reading.
    bool isOpen() const;
    // The file a damaged store was renamed to at opening; empty when none was.
    const QString& keptAside() const { return keptAside_; }

    // One attempt to write one match in one transaction; a failure says why
    // in lastFailure() and changes nothing else.
    Written put(const Match& match);
    // put(), unless the very same match (times, names, score) is there
    // already: for matches kept from an earlier run, which may have landed
    // before that run ended.
    Written putOnce(const Match& match);
    // Why the last write failed.
    const QString& lastFailure() const { return lastFailure_; }
    // Whether the file opened is still the one at the path.
    Place placeNow() const;
    // One attempt to delete one nickname's matches.
    Written erase(const QString& nickname);
    // put(), with a line on stderr when the file stayed busy or failed.
    bool add(const Match& match);
    // One nickname's matches, oldest first.
    std::vector<Match> matchesOf(const QString& nickname) const;
    // The same, handed over one at a time as they are read; false when the
    // file could not be read or `stop` ended it early (forEachMatch).
    bool eachMatch(const QString& nickname, const std::function<void(const Match&)>& take,
                   const std::function<bool()>& stop = {}) const;
    // What the Records window shows of one nickname, from a bounded number of
    // rows (queries.h), with the last `recentCount` matches.
    Summary summaryOf(const QString& nickname, std::size_t recentCount) const;
    // Every recorded nickname, sorted.
    QStringList nicknames() const;
    // Deletes one nickname's matches; false when that failed.
    bool forget(const QString& nickname) { return erase(nickname) == Written::Done; }

    // The replay of the match with row id `id`.
    struct Replay {
        enum class Status { None, Read, Damaged } status = Status::None;
        replay::Recording recording;
    };
    Replay replayOf(std::int64_t id) const;
    // One nickname's matches with a kept replay, the newest first, at most `count`.
    std::vector<KeptReplay> keptReplaysOf(const QString& nickname, std::size_t count) const;
    // The ids of the matches whose replays are kept, in order.
    std::vector<std::int64_t> replayIds() const;
    void setReplayBudget(int budget) { options_.replayBudget = budget; }

  private:
    enum class Opened { Ok, Damaged, Busy, Unwritable };
    Opened open();
    QSqlError prepareSchema(QSqlDatabase& db);
    void close();
    bool keepAside();
    void turnOff(const QString& why);
    Written failed(const QSqlError& error);
    Written writeOne(const QString& statement, std::initializer_list<QVariant> values);
    Written settle(QSqlDatabase& db, QSqlQuery& q, bool done);
    Written writeMatch(const Match& match, bool once);
    void emptyLog();
    QSqlDatabase database() const;

    QString path_;
    Options options_;
    QString connection_;
    QString keptAside_;
    State state_ = State::Off;
    bool offTold_ = false;
    std::optional<std::pair<quint64, quint64>> identity_; // the file opened: device, inode
    QString lastFailure_;
    mutable std::set<std::int64_t> damageTold_; // replays found damaged, each told once
};

} // namespace puckrush::records
