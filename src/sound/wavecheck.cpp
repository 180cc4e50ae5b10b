#include "sound/wavecheck.h"

#include <QFile>

#include <cstdint>

namespace puckrush {
namespace {

std::uint32_t le(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

// The bytes of one frame (a sample of every channel), 0 for a format refused.
std::uint32_t frameBytes(const QByteArray& file, qsizetype at, std::uint32_t size) {
    if (size < 16)
        return 0;
    const std::uint32_t format = le(file, at, 2);
    const std::uint32_t channels = le(file, at + 2, 2);
    const std::uint32_t rate = le(file, at + 4, 4);
    const std::uint32_t bits = le(file, at + 14, 2);
    const bool good = format == 1 && channels > 0 && rate > 0 &&
                      (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    return good ? channels * bits / 8 : 0;
}

} // namespace

bool isWholePcmWave(const QByteArray& file) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    std::uint32_t frame = 0;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const std::uint32_t size = le(file, at + 4, 4);
        const qsizetype body = at + 8;
        if (size > std::uint64_t(file.size() - body))
            return false; // the chunk runs past the end of the file
        if (id == "fmt ")
            frame = frameBytes(file, body, size);
        else if (id == "data")
            return frame > 0 && size > 0 && size % frame == 0;
        at = body + qsizetype(size) + (size & 1);
    }
    return false;
}

bool isWholePcmWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return isWholePcmWave(file.readAll());
}

} // namespace puckrush
