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
    std::vector<std::thread> jobs;
    {
        const std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (std::thread& job : jobs)
        job.join();
}

void ReplayFiles::run(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    jobs_.emplace_back(std::move(job));
}

void ReplayFiles::read(const QString& path) {
    run([this, path] {
        std::string why;
        std::optional<replay::ReplayFile> file = replay::readFile(path.toStdString(), &why);
        QMetaObject::invokeMethod(
            this,
            [this, path, file = std::move(file), why = QString::fromStdString(why)] {
                emit readDone(path, file, why);
            },
            Qt::QueuedConnection);
    });
}

void ReplayFiles::save(const QString& path, const replay::ReplayFile& file) {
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
