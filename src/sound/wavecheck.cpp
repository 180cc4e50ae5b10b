// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wavecheck.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace puckrush {
namespace {

std::uint32_t le(const char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[i]);
    return value;
}

// The bytes of one frame (a sample of every channel), 0 for a format refused.
// The format chunk is the plain one of 16 bytes, or of 18 with no extra bytes:
// Qt Multimedia skips a longer one by its own extra size, not the chunk's, and
// would look for the data elsewhere than this check does.
std::uint32_t frameBytes(const char* format, std::uint32_t size) {
    if (size != 16 && !(size == 18 && le(format + 16, 2) == 0))
        return 0;
    const std::uint32_t tag = le(format, 2);
    const std::uint32_t channels = le(format + 2, 2);
    const std::uint32_t rate = le(format + 4, 4);
    const std::uint32_t bits = le(format + 14, 2);
    const bool good = tag == 1 && channels >= 1 && channels <= maxCueChannels &&
                      rate >= minCueRate && rate <= maxCueRate && (bits == 8 || bits == 16);
    return good ? channels * bits / 8 : 0;
}

// Walks the chunks of a file of `size` bytes; `read(at, n, into)` reads n
// bytes at offset `at` and says whether it could.
template <typename Read> bool isWholePcmWave(qint64 size, Read read) {
    std::array<char, 16> head{};
    if (size < 12 || !read(0, 12, head.data()) || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return false;
    std::uint32_t frame = 0;
    bool formatSeen = false;
    qint64 at = 12;
    for (int chunk = 0; chunk <= maxChunksBeforeData && at + 8 <= size; ++chunk) {
        if (!read(at, 8, head.data()))
            return false;
        const bool isFormat = std::memcmp(head.data(), "fmt ", 4) == 0;
        const bool isData = std::memcmp(head.data(), "data", 4) == 0;
        const std::uint32_t chunkSize = le(head.data() + 4, 4);
        const qint64 body = at + 8;
        if (chunkSize > size - body)
            return false; // the chunk runs past the end of the file
        if (isData)
            return frame > 0 && chunkSize > 0 && chunkSize % frame == 0;
        // The player reads the first format chunk and this check would read
        // the last: a second one is refused, so both read the same. So is a
        // chunk of odd size, whose pad byte not every reader skips.
        if ((isFormat && std::exchange(formatSeen, true)) || (chunkSize & 1) != 0)
            return false;
        if (isFormat) {
            std::array<char, 18> format{};
            if ((chunkSize == 16 || chunkSize == 18) && !read(body, int(chunkSize), format.data()))
                return false;
            frame = frameBytes(format.data(), chunkSize);
        }
        at = body + qint64(chunkSize);
    }
    return false;
}

// Closes a descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool readAt(int fd, qint64 at, int n, char* into) {
    while (n > 0) {
        const ssize_t got = ::pread(fd, into, std::size_t(n), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        at += got;
        n -= int(got);
    }
    return true;
}

} // namespace

bool isWholePcmWave(const QByteArray& file) {
    return isWholePcmWave(file.size(), [&file](qint64 at, int n, char* into) {
        if (at + n > file.size())
            return false;
        std::memcpy(into, file.constData() + at, std::size_t(n));
        return true;
    });
}

CueFileCheck checkCueFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A look before opening: a device or a pipe is never opened at all.
    struct stat seen {};
    if (::stat(name.constData(), &seen) != 0)
        return {CueFileVerdict::Unreadable};
    if (!S_ISREG(seen.st_mode))
        return {CueFileVerdict::NotRegular};
    if (seen.st_size > maxCueBytes)
        return {CueFileVerdict::TooLarge};
    // Opening does not block even if the name now leads to a pipe; what
    // counts is what was opened.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0)
        return {CueFileVerdict::Unreadable};
    if (!S_ISREG(opened.st_mode))
        return {CueFileVerdict::NotRegular};
    if (opened.st_size > maxCueBytes)
        return {CueFileVerdict::TooLarge};
    const qint64 size = opened.st_size;
    const bool whole = isWholePcmWave(
        size, [&file](qint64 at, int n, char* into) { return readAt(file.get(), at, n, into); });
    if (!whole)
        return {CueFileVerdict::NotWholePcm};
    return {CueFileVerdict::Whole, size};
}

QString describe(CueFileVerdict verdict) {
    switch (verdict) {
    case CueFileVerdict::Whole:
        return QStringLiteral("is a whole PCM WAVE file");
    case CueFileVerdict::Unreadable:
        return QStringLiteral("cannot be read");
    case CueFileVerdict::NotRegular:
        return QStringLiteral("is no regular file");
    case CueFileVerdict::TooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(maxCueBytes);
    case CueFileVerdict::NotWholePcm:
        return QStringLiteral("is no whole PCM WAVE file");
    }
    return {};
}

bool isWholePcmWaveFile(const QString& path) {
    return checkCueFile(path).verdict == CueFileVerdict::Whole;
}

} // namespace puckrush
