// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/replayfiles.h"

#include "files/regularfile.h"

#include <QMetaObject>

#include <functional>
#include <string>
#include <utility>

namespace puckrush {

ReplayFiles::~ReplayFiles() {
    settle();
}

void ReplayFiles::settle() {
    std::vector<Job> jobs;
    {
        const std::lock_guard lock(mutex_);
        // The list is taken under the lock and joined outside it, so run() can still take the
        // mutex while these threads finish.
        jobs.swap(jobs_);
    }
    for (Job& job : jobs)
        job.thread.join();
}

void ReplayFiles::run(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    // Finished jobs are joined and dropped here, so the list holds only jobs still running or not
    // yet reaped.
    std::erase_if(jobs_, [](Job& j) {
        if (!j.done->load())
            return false;
        j.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    jobs_.push_back({std::thread([job = std::move(job), done] {
                         job();
                         // This is set only after the job returns, so joining a thread marked done
                         // does not wait on its work.
                         done->store(true);
                     }),
                     done});
}

void ReplayFiles::read(const QString& path) {
    run([this, path] {
        std::string why;
        std::optional<replay::ReplayFile> file = replay::readFile(path.toStdString(), &why);
        // The answer is queued to this object's thread; the destructor's settle() joins this
        // worker first.
        QMetaObject::invokeMethod(
            this,
            [this, path, file = std::move(file), why = QString::fromStdString(why)] {
                emit readDone(path, file, why);
            },
            Qt::QueuedConnection);
    });
}

void ReplayFiles::save(const QString& path, const replay::ReplayFile& file) {
    // The text is built on the calling thread, so the job owns its bytes and holds no reference to
    // the caller's file.
    const QByteArray text =
        QByteArray::fromStdString(replay::fileText(file.header, file.recording));
    run([this, path, text] {
        files::Replacement out(path, files::Owners::Me);
        const bool written = out.good() && out.write(text) && out.commit();
        QMetaObject::invokeMethod(
            this, [this, path, why = written ? QString() : out.why()] { emit saveDone(path, why); },
            Qt::QueuedConnection);
    });
}

} // namespace puckrush
