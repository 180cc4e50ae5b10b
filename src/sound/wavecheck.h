#pragma once
// Whether a cue file is a whole PCM WAVE file: a RIFF "WAVE" header, a format
// chunk of 8, 16, 24 or 32-bit integer samples with at least one channel and a
// sample rate, and a data chunk of whole frames that the file holds in full.
// The player hands nothing else to the platform's decoder: a file cut short,
// with a data size beyond its end or a part of a frame at its end leaves the
// platform's player waiting for ever, and the game would hang when it ends.
#include <QByteArray>
#include <QString>

namespace puckrush {

bool isWholePcmWave(const QByteArray& file);
bool isWholePcmWaveFile(const QString& path);

} // namespace puckrush
