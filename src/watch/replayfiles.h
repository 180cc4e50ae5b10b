// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replay files read and written off the interface thread: a file on a slow
// or stuck disk never holds the window or the tick. Each job runs on a
// thread of its own and its answer comes back as a signal on the object's
// thread; destroying the object waits for the jobs still running (each is
// bounded: a replay file is at most replay::maxFileBytes).
//
// A replay is written as the records' export is: to a regular file of the
// player's own, or a new one in a folder of theirs, all or nothing.
#include "replay/file.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace puckrush {

class ReplayFiles : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~ReplayFiles() override;

    void read(const QString& path);
    void save(const QString& path, const replay::ReplayFile& file);
    // Waits for the jobs under way (the tests).
    void settle();

  signals:
    // The replay in the file, or why there is none.
    void readDone(const QString& path, const std::optional<replay::ReplayFile>& file,
                  const QString& why);
    // Written, or why not (empty when written).
    void saveDone(const QString& path, const QString& why);

  private:
    void run(std::function<void()> job);

    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Job> jobs_; // finished ones are joined as the next one starts
};

} // namespace puckrush
