// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/recordbook.h"

#include "toolkit/units/text.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <variant>

namespace puckrush::records {

namespace {

using namespace std::chrono_literals;

// The writing connection waits this long inside SQLite for a lock; then the
// thread pauses, longer each time, before it tries again. Short attempts keep
// the end's wait short.
constexpr int attemptWaitMs = 100;
constexpr std::chrono::milliseconds firstPause = 50ms;
constexpr std::chrono::milliseconds longestPause = 1000ms;
// A write that failed (a full disk, a file that refuses it) is tried again
// less often.
constexpr std::chrono::milliseconds longestRetry = 5000ms;
// Past the end's limit, how long the attempt under way may still take.
constexpr std::chrono::milliseconds lastAttempt = 500ms;

void say(const QString& line) {
    qWarning("Puckrush: %s", qPrintable(line));
}

// Takes away the empty write-ahead log and its index that a connection to a
// file moved or deleted under it leaves under the old name: regular files of
// the user's, the log empty, so nothing of anyone's is lost.
void clearEmptyLog(const QString& path) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    const QFileInfo index(path + QStringLiteral("-shm"));
    const auto ours = [](const QFileInfo& f) {
        return f.exists() && !f.isSymLink() && f.isFile() && f.ownerId() == ::geteuid();
    };
    if (log.exists() && !(ours(log) && log.size() == 0))
        return; // a log that holds something is never touched
    if (log.exists())
        QFile::remove(log.filePath());
    if (ours(index))
        QFile::remove(index.filePath());
}

} // namespace

struct RecordBook::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // work, or the end, for the writing thread
    std::condition_variable ended; // the writing thread is done with the file
    std::deque<Job> jobs;          // the front one is being written
    bool opening = true;
    bool off = false;
    bool readable = false;       // the file passed its checks and opened
    std::size_t reopenings = 0;  // the file at the path was opened anew
    std::size_t fromEarlier = 0; // the first jobs came from an earlier run
    QByteArray earlierBytes;     // the file they were kept in, as it was read
    QString keptAside;
    QString failure;      // why the last write failed
    bool ending = false;  // write what waits, then stop
    bool hurried = false; // the process ends under the thread (keepNow)
    bool closing = false; // the book is finished: the connection may close
    bool abandon = false; // stop after the attempt under way
    bool done = false;
    RecordBook* owner = nullptr; // told of each change until the end
    int replayBudget = defaultReplayBudget;

    // With the mutex held.
    void tell() {
        if (owner)
            QMetaObject::invokeMethod(owner, &RecordBook::landed, Qt::QueuedConnection);
    }
};

// The writing thread: opens the file (again while another connection holds
// it, and again when it vanished or was replaced), takes what an earlier run
// kept, then writes the queue's front until the end. A write that fails is
// kept and tried again; only a file that must not be touched stops it.
class RecordBook::Writer {
  public:
    Writer(std::shared_ptr<Shared> shared, QString path)
        : shared_(std::move(shared)), path_(std::move(path)) {}

    void run() {
        if (open() && takeEarlier())
            write();
        // The connection closes on the thread that opened it; while the
        // process ends under the thread (keepNow), nothing of SQL is touched,
        // unless the book is finished after all.
        {
            std::unique_lock lock(shared_->mutex);
            shared_->wake.wait(lock, [this] { return !shared_->hurried || shared_->closing; });
        }
        store_.reset();
        const std::lock_guard lock(shared_->mutex);
        shared_->done = true;
        shared_->ended.notify_all();
    }

  private:
    // It is time to stop: the end's limit passed, or the end came with
    // nothing left to write.
    // A write failing at the end is not waited for: what is left is kept
    // for the next start.
    bool over() const {
        return shared_->abandon || (shared_->ending && (shared_->jobs.empty() || failing_));
    }

    // Pauses before the next attempt; false when it is time to stop.
    bool rest(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds longest) {
        shared_->wake.wait_for(lock, pause_, [this] { return over(); });
        pause_ = std::min(pause_ * 2, longest);
        return !over();
    }

    // Opens the file at the path, waiting while another connection holds it;
    // false when recording is off or it is time to stop.
    bool open() {
        for (;;) {
            store_ = std::make_unique<Store>(
                path_, Store::Options{.readOnly = false, .busyTimeoutMs = attemptWaitMs});
            if (store_->state() != Store::State::Busy)
                break;
            store_.reset();
            std::unique_lock lock(shared_->mutex);
            if (!rest(lock, longestPause)) {
                shared_->opening = false;
                return false;
            }
        }
        const std::lock_guard lock(shared_->mutex);
        pause_ = firstPause;
        if (shared_->opening)
            shared_->keptAside = store_->keptAside();
        shared_->opening = false;
        shared_->off = store_->state() == Store::State::Off;
        shared_->readable = store_->isOpen();
        ++shared_->reopenings;
        shared_->tell();
        return !shared_->off;
    }

    // What an earlier run could not write goes first.
    bool takeEarlier() {
        Taken earlier = readPending(pendingPath(path_));
        if (!earlier.trouble.isEmpty())
            say(earlier.trouble);
        const std::lock_guard lock(shared_->mutex);
        shared_->fromEarlier = earlier.jobs.size();
        shared_->earlierBytes = std::move(earlier.bytes);
        shared_->jobs.insert(shared_->jobs.begin(), earlier.jobs.begin(), earlier.jobs.end());
        return true;
    }

    // The file opened is the one at the path, or the one now there is opened.
    bool follow() {
        const Store::Place place = store_->placeNow();
        if (place == Store::Place::Same)
            return true;
        say(place == Store::Place::Vanished
                ? QStringLiteral("the records file %1 vanished while the game ran; a new one is "
                                 "started there")
                      .arg(path_)
                : QStringLiteral("the records file %1 was replaced while the game ran; the file "
                                 "now there is used, if it may be")
                      .arg(path_));
        // Every write emptied the log, so nothing is lost by closing; but
        // SQLite leaves a moved file's log and index under the old name.
        store_.reset();
        clearEmptyLog(path_);
        return open();
    }

    Store::Written writeOne(const Job& job, bool earlier) {
        {
            const std::lock_guard lock(shared_->mutex);
            store_->setReplayBudget(shared_->replayBudget);
        }
        if (const auto* forget = std::get_if<Forget>(&job))
            return store_->erase(forget->nickname);
        const Match& match = std::get<Match>(job);
        return earlier ? store_->putOnce(match) : store_->put(match);
    }

    void written(bool earlier) {
        if (shared_->jobs.empty())
            return; // kept in a hurry meanwhile (keepNow)
        shared_->jobs.pop_front();
        if (earlier && --shared_->fromEarlier == 0 &&
            !dropPending(pendingPath(path_), shared_->earlierBytes))
            say(QStringLiteral("the matches kept in %1 are written; the file stays, as it "
                               "changed meanwhile")
                    .arg(pendingPath(path_)));
        if (std::exchange(failing_, false))
            say(QStringLiteral("the records file %1 is written again").arg(path_));
        pause_ = firstPause;
        shared_->tell();
    }

    void write() {
        std::unique_lock lock(shared_->mutex);
        for (;;) {
            shared_->wake.wait(lock, [this] {
                return shared_->abandon || shared_->ending || !shared_->jobs.empty();
            });
            if (shared_->abandon || shared_->jobs.empty())
                return;
            const Job job = shared_->jobs.front();
            const bool earlier = shared_->fromEarlier > 0;
            lock.unlock();
            const bool here = follow();
            const Store::Written result = here ? writeOne(job, earlier) : Store::Written::Failed;
            lock.lock();
            if (!here)
                return; // the file now at the path must not be touched: kept for the end
            if (result == Store::Written::Done) {
                written(earlier);
            } else if (result == Store::Written::Busy) {
                if (!rest(lock, longestPause))
                    return;
            } else {
                shared_->failure = store_->lastFailure();
                if (!std::exchange(failing_, true))
                    say(QStringLiteral("cannot write to %1 (%2); the match is kept and tried "
                                       "again")
                            .arg(path_, store_->lastFailure()));
                if (!rest(lock, longestRetry))
                    return;
            }
        }
    }

    std::shared_ptr<Shared> shared_;
    QString path_;
    std::unique_ptr<Store> store_;
    std::chrono::milliseconds pause_ = firstPause;
    bool failing_ = false;
};

RecordBook::RecordBook(const QString& path) : path_(path), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    writer_ = std::thread([shared = shared_, path = path_] { Writer(shared, path).run(); });
}

RecordBook::~RecordBook() {
    finish(endWait);
}

bool RecordBook::recording() const {
    const std::lock_guard lock(shared_->mutex);
    return !shared_->off;
}

bool RecordBook::opened() const {
    const std::lock_guard lock(shared_->mutex);
    return !shared_->opening;
}

QString RecordBook::keptAside() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->keptAside;
}

std::size_t RecordBook::waiting() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->jobs.size();
}

void RecordBook::add(const Match& match) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->ending)
        return;
    // With recording off it waits all the same, to be kept for the next start.
    shared_->jobs.emplace_back(match);
    shared_->wake.notify_all();
}

void RecordBook::setReplayBudget(int budget) {
    const std::lock_guard lock(shared_->mutex);
    shared_->replayBudget = budget;
}

bool RecordBook::forget(const QString& nickname) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->off || shared_->ending)
        return false;
    shared_->jobs.emplace_back(Forget{nickname});
    shared_->wake.notify_all();
    return true;
}

const Store* RecordBook::reader() const {
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->readable) {
            reader_.reset();
            return nullptr; // not yet opened, or never to be touched
        }
        // The file was opened anew at the path: the reader follows.
        if (std::exchange(readerOpening_, shared_->reopenings) != shared_->reopenings)
            reader_.reset();
    }
    if (reader_ && reader_->isOpen())
        return &*reader_;
    // No waiting: a read that meets a lock finds nothing, and the window reads
    // again when the next write lands.
    reader_.emplace(path_, Store::Options{.readOnly = true, .busyTimeoutMs = 0});
    return reader_->isOpen() ? &*reader_ : nullptr;
}

std::optional<QString> RecordBook::readableFile() const {
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->readable)
        return std::nullopt;
    return path_;
}

std::vector<Match> RecordBook::matchesOf(const QString& nickname) const {
    const Store* store = reader();
    return store ? store->matchesOf(nickname) : std::vector<Match>{};
}

bool RecordBook::eachMatch(const QString& nickname,
                           const std::function<void(const Match&)>& take) const {
    const Store* store = reader();
    return store && store->eachMatch(nickname, take);
}

Summary RecordBook::summaryOf(const QString& nickname, std::size_t recentCount) const {
    const Store* store = reader();
    return store ? store->summaryOf(nickname, recentCount)
                 : Summary{.totals = {}, .ladder = ladder({}), .recent = {}};
}

QStringList RecordBook::nicknames() const {
    const Store* store = reader();
    return store ? store->nicknames() : QStringList{};
}

std::vector<KeptReplay> RecordBook::keptReplaysOf(const QString& nickname,
                                                  std::size_t count) const {
    const Store* store = reader();
    return store ? store->keptReplaysOf(nickname, count) : std::vector<KeptReplay>{};
}

Store::Replay RecordBook::replayOf(std::int64_t id) const {
    const Store* store = reader();
    return store ? store->replayOf(id) : Store::Replay{};
}

// Keeps what could not be written beside the records file, and names it.
void RecordBook::tellLeft(const std::vector<Job>& left, const QString& why, bool mayWrite) {
    if (left.empty())
        return;
    QStringList what;
    for (const Job& job : left)
        what << describeJob(job);
    const QString pending = path_.isEmpty() ? QString() : pendingPath(path_);
    const QString kept = pending.isEmpty() ? QStringLiteral("there is no data folder")
                         : mayWrite        ? keepPending(pending, left)
                                           : QStringLiteral("no time was left");
    if (kept.isEmpty())
        qWarning("Puckrush: not written to the records file (%s), and kept in %s for the next "
                 "start: %s",
                 qPrintable(why), qPrintable(pending), qPrintable(what.join(QStringLiteral("; "))));
    else
        qWarning("Puckrush: not written to the records file (%s), nor kept (%s): %s",
                 qPrintable(why), qPrintable(kept), qPrintable(what.join(QStringLiteral("; "))));
}

void RecordBook::keepNow(const std::vector<Match>& last) {
    std::vector<Job> left;
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->abandon = true;
        shared_->owner = nullptr;
        shared_->wake.notify_all();
        const auto ours =
            shared_->jobs.begin() +
            static_cast<std::ptrdiff_t>(std::min(shared_->fromEarlier, shared_->jobs.size()));
        left.assign(ours, shared_->jobs.end());
        // Nothing more is taken or written; the end finds nothing left.
        shared_->jobs.clear();
        shared_->fromEarlier = 0;
        shared_->ending = true;
        shared_->hurried = true;
    }
    left.insert(left.end(), last.begin(), last.end());
    tellLeft(left, QStringLiteral("the game had to end at once"), true);
}

bool RecordBook::finish(std::chrono::milliseconds limit) {
    if (std::exchange(finished_, true))
        return true;
    std::vector<Job> left;
    bool done = false;
    QString why;
    // The reader first: the writer's connection, closed last, then takes the
    // log and its index away.
    reader_.reset();
    {
        std::unique_lock lock(shared_->mutex);
        shared_->owner = nullptr;
        shared_->ending = true;
        shared_->closing = true;
        shared_->wake.notify_all();
        if (!shared_->ended.wait_for(lock, limit, [&] { return shared_->done; })) {
            shared_->abandon = true;
            shared_->wake.notify_all();
            shared_->ended.wait_for(lock, lastAttempt, [&] { return shared_->done; });
        }
        done = shared_->done;
        why = shared_->off       ? QStringLiteral("recording is off")
              : shared_->opening ? QStringLiteral("the records file could not be opened in time")
              : !shared_->failure.isEmpty() ? shared_->failure
                                            : QStringLiteral("the records file stayed busy");
        // What an earlier run kept and is still unwritten stays in its file.
        const auto ours =
            shared_->jobs.begin() +
            static_cast<std::ptrdiff_t>(std::min(shared_->fromEarlier, shared_->jobs.size()));
        left.assign(ours, shared_->jobs.end());
    }
    // A thread held up past every limit (a file system that hangs) is left
    // to the end of the process, and so is the file system: nothing more is
    // written there.
    if (done)
        writer_.join();
    else
        writer_.detach();
    reader_.reset();
    if (left.empty())
        return true;
    tellLeft(left, why, done);
    return false;
}

} // namespace puckrush::records
