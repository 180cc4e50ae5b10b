// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace puckrush::files {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closes it, reporting a failure (the last chance to hear of a full disk).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

QString errorText(int error) {
    return qt_error_string(error);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString typeName(mode_t mode) {
    if (S_ISREG(mode))
        return QStringLiteral("a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// Opens without waiting, even on a FIFO or a device, and keeps the
// descriptor only when it is a regular file. `why` says what went wrong.
Descriptor openRegular(const QByteArray& path, int flags, struct stat& status, QString& why) {
    Descriptor fd(::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        why = errorText(errno);
        return fd;
    }
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        why = QStringLiteral("it is %1").arg(typeName(status.st_mode));
        fd.reset();
        return fd;
    }
    // A regular file never makes a read or write wait; blocking mode again.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Reads up to `size` bytes; fewer only at the end of the file. -1 on failure.
qint64 readSome(int fd, char* data, qint64 size) {
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// lstat's failure for a name under which nothing stands (ENOTDIR: a file
// stands where a folder of the path should be).
bool isAbsent(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// The path with every link resolved, or empty when its folder cannot be found.
QByteArray realName(const QByteArray& name) {
    if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.constData(), nullptr),
                                                         &std::free);
        real)
        return QByteArray(real.get());
    const QString path = QFile::decodeName(name);
    const QString folder = QFileInfo(path).absolutePath();
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(native(folder).constData(), nullptr), &std::free);
    if (!real)
        return {};
    return QByteArray(real.get()) + '/' + native(QFileInfo(path).fileName());
}

// A link leads only to what the player running the game owns: root, above
// all, never writes through a link into someone else's file or folder. What
// is reached without a link is the player's own business.
bool foreignThroughLink(const QByteArray& name) {
    const QByteArray real = realName(name);
    if (real.isEmpty() ||
        real == native(QDir::cleanPath(QFileInfo(QFile::decodeName(name)).absoluteFilePath())))
        return false;
    struct stat status {};
    if (::stat(real.constData(), &status) != 0) {
        const QByteArray folder = real.left(real.lastIndexOf('/'));
        if (::stat(folder.isEmpty() ? "/" : folder.constData(), &status) != 0)
            return false;
    }
    return status.st_uid != ::geteuid();
}

bool nothingAt(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) != 0 && isAbsent(errno);
}

// The file a replacement goes to: the path itself, or the regular file a link
// leads to. Empty, with `why`, when that is anything but a regular file or nothing.
QByteArray replacementTarget(const QString& path, QString& why) {
    const QByteArray name = native(path);
    const Kind kind = kindOf(path);
    if (kind == Kind::Other) {
        why = QStringLiteral("it is %1").arg(describe(path));
        return {};
    }
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (isAbsent(errno))
            return name;
        why = errorText(errno);
        return {};
    }
    if (S_ISREG(status.st_mode))
        return name;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.constData(), nullptr),
                                                           &std::free);
    if (!real) {
        why = errorText(errno);
        return {};
    }
    return QByteArray(real.get());
}

// Why the user running the game may not have `target` (links resolved)
// replaced or made, or an empty string: a file must be theirs, and a new name
// must be in a folder of theirs or a sticky one.
QString ownerRefusal(const QByteArray& target) {
    const uid_t me = ::geteuid();
    struct stat status {};
    if (::stat(target.constData(), &status) == 0)
        return status.st_uid == me ? QString() : QStringLiteral("it belongs to another user");
    if (!isAbsent(errno))
        return errorText(errno);
    const QByteArray folder = native(QFileInfo(QFile::decodeName(target)).absolutePath());
    if (::stat(folder.constData(), &status) != 0)
        return errorText(errno);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("its folder is %1").arg(typeName(status.st_mode));
    if (status.st_uid != me && (status.st_mode & S_ISVTX) == 0)
        return QStringLiteral("its folder belongs to another user");
    return {};
}

} // namespace

Replacement::Replacement(const QString& path, Owners owners) : owners_(owners) {
    target_ = replacementTarget(path, why_);
    if (target_.isEmpty())
        return;
    linked_ = target_ != native(path);
    if (owners_ == Owners::Me && !(why_ = ownerRefusal(target_)).isEmpty())
        return;
    struct stat old {};
    const bool replacing = ::stat(target_.constData(), &old) == 0;

    // A fresh name beside the target, made here and now (O_EXCL): never
    // anything that stood there before.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ =
            target_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".new";
        fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0666);
        if (fd_ < 0 && errno != EEXIST) {
            why_ = errorText(errno);
            return;
        }
    }
    if (fd_ < 0) {
        why_ = QStringLiteral("no free name for the new file");
        return;
    }
    if (replacing && ::fchmod(fd_, old.st_mode & 07777) != 0)
        abandon(errorText(errno));
}

Replacement::~Replacement() {
    if (fd_ >= 0 || !temporary_.isEmpty())
        abandon(QStringLiteral("dropped"));
}

void Replacement::abandon(const QString& reason) {
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporary_.isEmpty())
        ::unlink(std::exchange(temporary_, {}).constData());
    if (why_.isEmpty())
        why_ = reason;
}

bool Replacement::write(const QByteArray& bytes) {
    if (!good())
        return false;
    if (!writeAll(fd_, bytes.constData(), bytes.size()))
        abandon(errorText(errno));
    return good();
}

bool Replacement::commit() {
    if (!good())
        return false;
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) {
        abandon(errorText(errno));
        return false;
    }
    // Whatever came to stand at the target meanwhile is never renamed over.
    // Reached through a link, it must still be the player's own.
    struct stat now {};
    if (::lstat(target_.constData(), &now) == 0
            ? !S_ISREG(now.st_mode) || (linked_ && now.st_uid != ::geteuid())
            : !isAbsent(errno)) {
        abandon(QStringLiteral("it is %1").arg(describe(QFile::decodeName(target_))));
        return false;
    }
    if (owners_ == Owners::Me) {
        if (const QString refused = ownerRefusal(target_); !refused.isEmpty()) {
            abandon(refused);
            return false;
        }
    }
    if (::rename(temporary_.constData(), target_.constData()) != 0) {
        abandon(errorText(errno));
        return false;
    }
    temporary_.clear();
    return true;
}

Kind kindOf(const QString& path) {
    const QByteArray name = native(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (!isAbsent(errno) || foreignThroughLink(name))
            return Kind::Other;
        return Kind::Nothing;
    }
    if (S_ISLNK(status.st_mode) && ::stat(name.constData(), &status) != 0)
        return Kind::Other; // leads nowhere, or in a loop
    if (!S_ISREG(status.st_mode) || foreignThroughLink(name))
        return Kind::Other;
    return Kind::Regular;
}

std::optional<Identity> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(native(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{.device = static_cast<quint64>(status.st_dev),
                    .inode = static_cast<quint64>(status.st_ino)};
}

QString damagedName(const QString& path) {
    const QFileInfo file(path);
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0;; ++n) {
        const QString aside = file.dir().filePath(
            QStringLiteral("%1-damaged-%2%3.%4")
                .arg(file.completeBaseName(), stamp,
                     n == 0 ? QString() : QStringLiteral("-%1").arg(n), file.suffix()));
        if (kindOf(aside) == Kind::Nothing)
            return aside;
    }
}

QString describe(const QString& path) {
    const QByteArray name = native(path);
    struct stat status {};
    const bool foreign = foreignThroughLink(name);
    if (::lstat(name.constData(), &status) != 0) {
        if (!isAbsent(errno))
            return errorText(errno);
        return foreign ? QStringLiteral("behind a link to another user's folder")
                       : QStringLiteral("nothing");
    }
    if (!S_ISLNK(status.st_mode))
        return foreign && S_ISREG(status.st_mode)
                   ? QStringLiteral("another user's file, behind a link")
                   : typeName(status.st_mode);
    if (::stat(name.constData(), &status) != 0)
        return errno == ELOOP ? QStringLiteral("a link in a loop")
                              : QStringLiteral("a link that leads nowhere");
    if (foreign && S_ISREG(status.st_mode))
        return QStringLiteral("a link to another user's file");
    return QStringLiteral("a link to %1").arg(typeName(status.st_mode));
}

Contents read(const QString& path, qint64 limit) {
    using Status = Contents::Status;
    const auto answer = [](Status status, QByteArray bytes = {}, QString why = {}) {
        return Contents{status, std::move(bytes), std::move(why)};
    };
    switch (kindOf(path)) {
    case Kind::Nothing:
        return answer(Status::Nothing);
    case Kind::Other:
        return answer(Status::NotRegular);
    case Kind::Regular:
        break;
    }
    struct stat status {};
    QString why;
    const Descriptor fd = openRegular(native(path), O_RDONLY, status, why);
    if (!fd.valid())
        return answer(kindOf(path) == Kind::Regular ? Status::Failed : Status::NotRegular, {}, why);
    if (status.st_size > limit)
        return answer(Status::TooLarge);
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    const qint64 got = readSome(fd.get(), bytes.data(), bytes.size());
    if (got < 0)
        return answer(Status::Failed, {}, errorText(errno));
    if (got > limit) // grew while it was read
        return answer(Status::TooLarge);
    bytes.truncate(got);
    return answer(Status::Read, bytes);
}

QString replace(const QString& path, const QByteArray& bytes) {
    Replacement file(path);
    if (file.write(bytes))
        file.commit();
    return file.why();
}

QString copy(const QString& from, const QString& to, qint64 limit) {
    if (kindOf(from) != Kind::Regular)
        return QStringLiteral("it is %1").arg(describe(from));
    const QByteArray destination = native(to);
    if (!nothingAt(destination))
        return QStringLiteral("%1 is in the way").arg(to);
    struct stat status {};
    QString why;
    const Descriptor source = openRegular(native(from), O_RDONLY, status, why);
    if (!source.valid())
        return why;
    if (status.st_size > limit)
        return QStringLiteral("it is larger than %1 bytes").arg(limit);
    Descriptor out(::open(destination.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid())
        return errorText(errno);
    const auto abandon = [&](const QString& reason) {
        out.reset();
        ::unlink(destination.constData());
        return reason;
    };
    if (::fchmod(out.get(), status.st_mode & 0777) != 0)
        return abandon(errorText(errno));
    constexpr qint64 chunk = 64 * 1024;
    QByteArray buffer(chunk, Qt::Uninitialized);
    for (qint64 total = 0;;) {
        const qint64 got = readSome(source.get(), buffer.data(), chunk);
        if (got < 0)
            return abandon(errorText(errno));
        total += got;
        if (total > limit) // grew while it was copied
            return abandon(QStringLiteral("it is larger than %1 bytes").arg(limit));
        if (!writeAll(out.get(), buffer.constData(), got))
            return abandon(errorText(errno));
        if (got < chunk)
            break;
    }
    if (::fsync(out.get()) != 0 || !out.close())
        return abandon(errorText(errno));
    return {};
}

} // namespace puckrush::files
