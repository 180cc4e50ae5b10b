// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the sound tests: WAVE files made in memory, the event loop run
// until the player is at rest, and the warnings a run prints.
#include "sound/sound.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <cstdint>

namespace puckrush::testing {

// The warnings printed while the test runs. The environment's note about
// XDG_RUNTIME_DIR is no sound trouble.
inline QStringList& warnings() {
    static QStringList lines;
    return lines;
}
inline QtMessageHandler previousHandler = nullptr;
inline void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QLatin1String("QStandardPaths:")))
        warnings().append(message);
    previousHandler(type, context, message);
}
inline qsizetype diagnostics() {
    return warnings().size();
}
// Stops keeping the warnings and checks that the whole run printed one sound
// diagnostic at most.
inline void expectOneDiagnosticAtMost() {
    const QStringList lines = warnings();
    qInstallMessageHandler(previousHandler);
    QVERIFY2(lines.size() <= 1, qPrintable(QStringLiteral("%1 diagnostic lines:\n%2")
                                               .arg(lines.size())
                                               .arg(lines.join(QLatin1Char('\n')))));
}

struct WavFormat {
    std::uint16_t format = 1; // 1 PCM, 3 IEEE float
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

inline void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff)).append(char(v >> 8));
}
inline void put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xff));
}

// A RIFF WAVE file whose data chunk says `declared` bytes and holds `samples`.
inline QByteArray wav(WavFormat f, std::uint32_t declared, const QByteArray& samples) {
    QByteArray out("RIFF");
    put32(out, 36 + declared);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, f.format);
    put16(out, f.channels);
    put32(out, f.rate);
    const std::uint16_t block = std::uint16_t(f.channels * f.bits / 8);
    put32(out, f.rate * block);
    put16(out, block);
    put16(out, f.bits);
    out.append("data");
    put32(out, declared);
    return out + samples;
}

inline QByteArray tone(int bytes) {
    QByteArray samples(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        samples[i] = char((i * 37) & 0x7f);
    return samples;
}

// Runs the event loop until the real player has nothing under way: every cue
// looked up, every effect loaded or failed, and objects deleted later gone, as
// in the game's own event loop. False if it never comes to rest.
[[nodiscard]] inline bool soundComesToRest() {
    return QTest::qWaitFor(
        [] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !soundUnderWay();
        },
        60'000);
}

} // namespace puckrush::testing
