// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Things that are not regular files, made inside a test's own temporary
// folder (never a node of /dev), and a way to see that they stayed exactly
// as they were.
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace puckrush::testing {

enum class Made { Done, NeedsRoot, Failed };

// Makes `what` at `path`: "fifo", "device" (a character node with the numbers
// of /dev/null, which only root can make), "socket" (bound, then closed: the
// name stays) or "folder".
inline Made makeOdd(const QString& what, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (what == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0644) == 0 ? Made::Done : Made::Failed;
    if (what == QLatin1String("device")) {
        if (::mknod(name.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0)
            return Made::Done;
        return errno == EPERM ? Made::NeedsRoot : Made::Failed;
    }
    if (what == QLatin1String("folder"))
        return ::mkdir(name.constData(), 0755) == 0 ? Made::Done : Made::Failed;
    if (what == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return Made::Failed;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound ? Made::Done : Made::Failed;
    }
    return Made::Failed;
}

// Everything lstat says of a name, and of what a link leads to: a change of
// kind, device, inode, size or link text shows.
inline QString snapshot(const QString& path, bool followLink = true) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return QStringLiteral("nothing");
    QString text = QStringLiteral("mode %1 device %2 inode %3 size %4")
                       .arg(status.st_mode, 0, 8)
                       .arg(status.st_rdev)
                       .arg(status.st_ino)
                       .arg(status.st_size);
    if (S_ISLNK(status.st_mode) && followLink) {
        const QString target = QFileInfo(path).symLinkTarget();
        text += QStringLiteral(" -> %1 (%2)").arg(target, snapshot(target, false));
    }
    return text;
}

// Were the code under test ever to wait on the FIFO at `path` (opening or
// reading it), this opens the FIFO's other end after a while, again and
// again, so that the test ends and fails instead of hanging. The process
// should ignore SIGPIPE meanwhile.
class FifoRescue {
  public:
    explicit FifoRescue(const QString& path) : path_(QFile::encodeName(path)) {
        if (path.isEmpty())
            return; // no FIFO to watch
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            auto wait = std::chrono::seconds(10);
            while (!stop_.wait_for(lock, wait, [this] { return stopping_; })) {
                rescued_ = true;
                const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) {
                    char drain[4096];
                    while (::read(fd, drain, sizeof drain) > 0) {
                    }
                    ::close(fd);
                }
                wait = std::chrono::seconds(1);
            }
        });
    }
    ~FifoRescue() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;
    bool rescued() {
        const std::lock_guard lock(mutex_);
        return rescued_;
    }

  private:
    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool rescued_ = false;
    std::thread thread_;
};

} // namespace puckrush::testing
