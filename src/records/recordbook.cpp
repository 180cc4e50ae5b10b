// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/recordbook.h"

#include "toolkit/units/text.h"

#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <variant>

namespace puckrush::records {

using toolkit::qstr;

namespace {

using namespace std::chrono_literals;

// The writing connection waits this long inside SQLite for a lock; then the
// thread pauses, longer each time, before it tries again. Short attempts keep
// the end's wait short.
constexpr int attemptWaitMs = 100;
constexpr std::chrono::milliseconds firstPause = 50ms;
constexpr std::chrono::milliseconds longestPause = 1000ms;
// Past the end's limit, how long the attempt under way may still take.
constexpr std::chrono::milliseconds lastAttempt = 500ms;

struct Forget {
    QString nickname;
};
using Job = std::variant<Match, Forget>;

QString describeJob(const Job& job) {
    if (const auto* forget = std::get_if<Forget>(&job))
        return QStringLiteral("forgetting %1's matches").arg(forget->nickname);
    const Match& m = std::get<Match>(job);
    return QStringLiteral("%1 against %2, %3-%4, %5, ended %6")
        .arg(m.nickname, m.opponent)
        .arg(m.player)
        .arg(m.computer)
        .arg(qstr(outcomeWord(m.result)), m.ended);
}

} // namespace

struct RecordBook::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // work, or the end, for the writing thread
    std::condition_variable ended; // the writing thread is done with the file
    std::deque<Job> jobs;          // the front one is being written
    bool opening = true;
    bool off = false;
    bool readable = false; // the file passed its checks and opened
    QString keptAside;
    bool ending = false;  // write what waits, then stop
    bool abandon = false; // stop after the attempt under way
    bool done = false;
    RecordBook* owner = nullptr; // told of each change until the end

    // With the mutex held.
    void tell() {
        if (owner)
            QMetaObject::invokeMethod(owner, &RecordBook::landed, Qt::QueuedConnection);
    }
};

// The writing thread: opens the file (again and again while another
// connection holds it), then writes the queue's front until the end.
void RecordBook::writeBook(const std::shared_ptr<Shared>& shared, const QString& path) {
    auto pause = firstPause;
    // It is time to stop: the end's limit passed, or the end came with
    // nothing left to write.
    const auto over = [&] { return shared->abandon || (shared->ending && shared->jobs.empty()); };
    // Pauses before the next attempt; false when it is time to stop.
    const auto rest = [&](std::unique_lock<std::mutex>& lock) {
        shared->wake.wait_for(lock, pause, over);
        pause = std::min(pause * 2, longestPause);
        return !over();
    };
    std::optional<Store> store;
    for (;;) {
        store.emplace(path, Store::Options{.readOnly = false, .busyTimeoutMs = attemptWaitMs});
        if (store->state() != Store::State::Busy)
            break;
        store.reset();
        std::unique_lock lock(shared->mutex);
        if (!rest(lock))
            break;
    }
    if (store) {
        std::unique_lock lock(shared->mutex);
        shared->opening = false;
        shared->off = store->state() == Store::State::Off;
        shared->readable = store->isOpen();
        shared->keptAside = store->keptAside();
        shared->tell();
        pause = firstPause;
        for (;;) {
            shared->wake.wait(lock, [&] {
                return shared->abandon || shared->off || shared->ending || !shared->jobs.empty();
            });
            if (shared->abandon || shared->off || shared->jobs.empty())
                break;
            const Job job = shared->jobs.front();
            lock.unlock();
            const Store::Written written = std::holds_alternative<Match>(job)
                                               ? store->put(std::get<Match>(job))
                                               : store->erase(std::get<Forget>(job).nickname);
            lock.lock();
            if (written == Store::Written::Done) {
                shared->jobs.pop_front();
                pause = firstPause;
                shared->tell();
            } else if (written == Store::Written::Failed) {
                shared->off = true; // the store said why
                shared->tell();
            } else if (!rest(lock)) {
                break;
            }
        }
    }
    store.reset(); // the connection closes on the thread that opened it
    const std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->ended.notify_all();
}

RecordBook::RecordBook(const QString& path) : path_(path), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    writer_ = std::thread(writeBook, shared_, path_);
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
    if (shared_->off || shared_->ending)
        return; // recording is off, and was said to be
    shared_->jobs.emplace_back(match);
    shared_->wake.notify_all();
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
    if (reader_ && reader_->isOpen())
        return &*reader_;
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->readable)
            return nullptr; // not yet opened, or never to be touched
    }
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

bool RecordBook::finish(std::chrono::milliseconds limit) {
    if (std::exchange(finished_, true))
        return true;
    std::vector<Job> left;
    bool done = false;
    bool off = false;
    bool opening = false;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->owner = nullptr;
        shared_->ending = true;
        shared_->wake.notify_all();
        if (!shared_->ended.wait_for(lock, limit, [&] { return shared_->done; })) {
            shared_->abandon = true;
            shared_->wake.notify_all();
            shared_->ended.wait_for(lock, lastAttempt, [&] { return shared_->done; });
        }
        done = shared_->done;
        off = shared_->off;
        opening = shared_->opening;
        left.assign(shared_->jobs.begin(), shared_->jobs.end());
    }
    // A thread held up past every limit (a file system that hangs) is left
    // to the end of the process.
    if (done)
        writer_.join();
    else
        writer_.detach();
    reader_.reset();
    if (left.empty())
        return true;
    QStringList what;
    for (const Job& job : left)
        what << describeJob(job);
    const QString why = off       ? QStringLiteral("recording is off")
                        : opening ? QStringLiteral("the records file could not be opened in time")
                                  : QStringLiteral("the records file stayed busy");
    qWarning("Puckrush: not written to the records file (%s): %s", qPrintable(why),
             qPrintable(what.join(QStringLiteral("; "))));
    return false;
}

} // namespace puckrush::records
