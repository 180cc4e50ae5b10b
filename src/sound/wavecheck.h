// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a cue file is a whole PCM WAVE file: a RIFF "WAVE" header, a format
// chunk of 8 or 16-bit integer samples, one or two channels and a sample rate
// from 8000 to 192000 Hz, and a data chunk of whole frames that the file holds
// in full. The player hands nothing else to the platform's decoder: a file cut
// short, with a data size beyond its end or a part of a frame at its end
// leaves the platform's player waiting for ever, and the game would hang when
// it ends; a rate below 50 Hz makes Qt Multimedia divide by zero and kill the
// game. The bounds are those of telephone to studio sound, well inside what
// Qt Multimedia plays on PulseAudio. The header must also read the same to
// Qt Multimedia's decoder as to this check, or the check would pass one
// format and the player play another: exactly one format chunk, before the
// data, of 16 bytes (or 18 with no extra bytes), and no chunk of odd size.
//
// A cue file is also a regular file (links followed) of at most maxCueBytes:
// the decoder keeps a whole cue in memory, so a link to a device, a pipe or a
// file of gigabytes is refused before anything reads it. The check opens the
// file without blocking and reads only the RIFF header and the chunk headers.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace puckrush {

// 4 MiB: over forty times the longest cue the game ships (about 92 KiB), and
// a minute and a half of 16-bit sound at 22 kHz.
inline constexpr qint64 maxCueBytes = qint64(4) << 20;

// The formats a cue may have.
inline constexpr std::uint32_t minCueRate = 8'000;   // Hz
inline constexpr std::uint32_t maxCueRate = 192'000; // Hz
inline constexpr std::uint32_t maxCueChannels = 2;

// A file whose data chunk comes after more chunks than this is refused, so
// that checking a file never takes more than a few reads.
inline constexpr int maxChunksBeforeData = 32;

enum class CueFileVerdict { Whole, Unreadable, NotRegular, TooLarge, NotWholePcm };

struct CueFileCheck {
    CueFileVerdict verdict = CueFileVerdict::Unreadable;
    qint64 bytes = 0; // the file's size, when whole
};

CueFileCheck checkCueFile(const QString& path);
// What is wrong with a file that is not whole, to follow its name in a message.
QString describe(CueFileVerdict verdict);

bool isWholePcmWave(const QByteArray& file);
bool isWholePcmWaveFile(const QString& path);

} // namespace puckrush
