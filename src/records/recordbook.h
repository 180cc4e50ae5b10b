// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own records: a Store on a thread of its own, so that neither the
// opening (checks, migration) nor any write ever waits on the interface
// thread, and the Records window reads without waiting.
//
// Matches (and Forget's deletions) wait in a queue, in the order they came,
// and are written one at a time, each once: a write that met another
// connection's lock is tried again, with a growing pause, until it goes in.
// A lock at start-up does not turn recording off: the file is opened when it
// is free. A write that fails (a full disk, a file that refuses it) is kept
// and tried again, told once on stderr. Before each write the book makes sure
// the file it holds is still the one at the path: one deleted or replaced
// meanwhile is opened anew there, under the same rules as at start, and told
// once. Only what the store calls fatal at opening (an unwritable folder, no
// regular file, a link to someone else's file) turns recording off, with its
// one line; matches still wait then.
//
// At the end the book waits a bounded time for the queue; what it could not
// write is kept in a small file beside the records (pending.h), written
// first at the next start, and named on stderr.
#include "records/match.h"
#include "records/pending.h"
#include "records/store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace puckrush::records {

class RecordBook : public QObject {
    Q_OBJECT
  public:
    // How long the end waits for matches still to be written.
    static constexpr std::chrono::milliseconds endWait{2000};

    // Starts the writing thread, which opens the file at `path`.
    explicit RecordBook(const QString& path);
    // finish(endWait).
    ~RecordBook() override;
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    // Not turned off: matches are taken, even while the file is still opening.
    bool recording() const;
    // The opening is over (opened, or recording turned off).
    bool opened() const;
    // The file a damaged store was renamed to at opening; empty when none was.
    QString keptAside() const;
    // Matches and deletions not yet written.
    std::size_t waiting() const;

    // Queued; written in order, once each, with its replay.
    void add(const Match& match);
    // The last matches whose replays are kept, from the next write on.
    void setReplayBudget(int budget);
    // Queued after the matches before it; false when recording is off.
    bool forget(const QString& nickname);

    // What the file holds now, read without waiting: nothing while it opens
    // or while another connection keeps it from being read.
    std::vector<Match> matchesOf(const QString& nickname) const;
    bool eachMatch(const QString& nickname, const std::function<void(const Match&)>& take) const;
    Summary summaryOf(const QString& nickname, std::size_t recentCount) const;
    QStringList nicknames() const;
    std::vector<KeptReplay> keptReplaysOf(const QString& nickname, std::size_t count) const;
    // None as well while the file cannot be read.
    Store::Replay replayOf(std::int64_t id) const;
    // The file, for a reader on another thread with a connection of its own
    // (a read-only Store); none while it opens or when it must not be touched.
    std::optional<QString> readableFile() const;

    // Waits at most `limit` for the queue, then stops the thread and says on
    // stderr what was not written. True when everything was.
    bool finish(std::chrono::milliseconds limit);

    // The process ends now, with no time to wait for the thread (the display
    // went away): what waits, and `last`, is kept for the next start at
    // once, on the calling thread, and said on stderr. A match being written
    // meanwhile may land too; the next start does not write it twice.
    void keepNow(const std::vector<Match>& last);

  signals:
    // The file changed or opened: something was written, forgotten, or can be read now.
    void landed();

  private:
    struct Shared;
    class Writer;
    const Store* reader() const;
    void tellLeft(const std::vector<Job>& left, const QString& why, bool mayWrite);

    QString path_;
    std::shared_ptr<Shared> shared_;
    std::thread writer_;
    mutable std::optional<Store> reader_;
    mutable std::size_t readerOpening_ = 0; // the opening of the file it reads
    bool finished_ = false;
};

} // namespace puckrush::records
