// SPDX-License-Identifier: GPL-3.0-or-later
// The real player under bad cue files: a missing folder, and a `sounds`
// folder whose files are truncated, empty, text, 32-bit float, nonsense
// headers or formats the platform cannot play (a rate of 10 Hz). Whatever the machine gives (an
// audio device or none), every call returns, the event loop keeps running, the default sound stands
// in, and the whole run prints at most one diagnostic line.
#include "sound/cues.h"
#include "sound/sound.h"
#include "sound/wavecheck.h"
#include "sound_fixture.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string_view>
#include <vector>

using namespace puckrush;
using namespace puckrush::testing;

namespace {

struct Fixture {
    const char* what;
    cues::Cue cue;
    QByteArray content;
    bool whole; // a file the platform's decoder gets
};

std::vector<Fixture> fixtures() {
    const QByteArray good = wav({}, 4410, tone(4410));
    return {
        {"a sound", cues::goAway, good, true},
        {"truncated", cues::dodge, wav({}, 44100, tone(1000)), false},
        {"cut inside its header", cues::woowee, good.left(30), false},
        {"empty", cues::amIDead, {}, false},
        {"text", cues::beat, "This is not a sound, only some words.\n", false},
        {"32-bit float", cues::noOneHas, wav({3, 1, 22050, 32}, 8820, tone(8820)), false},
        {"no channels", cues::applause, wav({1, 0, 22050, 16}, 4000, tone(4000)), false},
        {"no bits, no rate", cues::boo, wav({1, 2, 0, 0}, 4000, tone(4000)), false},
        {"a data size beyond any file", cues::baz, wav({}, 0xfffffff0u, tone(64)), false},
        {"no data chunk", cues::ifart, good.left(36), false},
        {"half a frame at the end", cues::slave, wav({1, 2, 11025, 8}, 3, tone(3)) + '\0', false},
        {"8-bit stereo", cues::orvo, wav({1, 2, 11025, 8}, 4, tone(4)), true},
        // Rates below 50 Hz make Qt Multimedia divide by zero; the formats
        // played are those of telephone to studio sound.
        {"1 Hz", cues::pobbin, wav({1, 1, 1, 16}, 2, tone(2)), false},
        {"10 Hz", cues::names, wav({1, 1, 10, 16}, 20, tone(20)), false},
        {"40 Hz", cues::getReady, wav({1, 1, 40, 16}, 80, tone(80)), false},
        {"192001 Hz", cues::wilfo, wav({1, 1, 192001, 16}, 400, tone(400)), false},
        {"three channels", cues::mrTuddle, wav({1, 3, 22050, 16}, 600, tone(600)), false},
        {"24-bit", cues::ruvik, wav({1, 1, 22050, 24}, 600, tone(600)), false},
        {"8000 Hz stereo", cues::tobbo, wav({1, 2, 8000, 8}, 800, tone(800)), true},
        {"192000 Hz stereo", cues::death, wav({1, 2, 192000, 16}, 4000, tone(4000)), true},
    };
}

} // namespace

class SoundFaultsTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString startFolder;

    void playEverything() {
        for (int round = 0; round < 3; ++round) {
            for (const Fixture& f : fixtures()) {
                PlaySoundFile(f.cue);
                Beep();
            }
            QVERIFY(soundComesToRest());
        }
        // A cue that replaces one still loading, over and over.
        for (int i = 0; i < 50; ++i)
            PlaySoundFile(fixtures()[std::size_t(i) % fixtures().size()].cue);
        QVERIFY(soundComesToRest());
    }

  private slots:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(keepMessage);
        QVERIFY(work.isValid());
        startFolder = QDir::currentPath();
    }

    void waveCheckPassesOnlyWholePcmFiles() {
        for (const Fixture& f : fixtures())
            QVERIFY2(isWholePcmWave(f.content) == f.whole, f.what);
    }

    // Headers a second reader could take differently: the first format chunk
    // is what Qt Multimedia plays, so a file whose other one is good (or whose
    // chunks a reader could find elsewhere) is refused, not played at 1 Hz.
    void headersReadOneWayOnly_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("whole");
        const QByteArray good = wav({}, 4, tone(4)); // fmt at 12, data at 36
        const QByteArray oneHz = wav({1, 1, 1, 16}, 4, tone(4)).mid(12, 24);
        const QByteArray goodFormat = good.mid(12, 24);
        QByteArray longFormat = goodFormat;
        longFormat[4] = 18;
        QTest::newRow("plain") << good << true;
        QTest::newRow("1 Hz format, then a good one")
            << QByteArray(good).insert(12, oneHz) << false;
        QTest::newRow("good format, then 1 Hz") << QByteArray(good).insert(36, oneHz) << false;
        QTest::newRow("the same format twice") << QByteArray(good).insert(12, goodFormat) << false;
        QTest::newRow("data before the format")
            << QByteArray(good).insert(12, good.mid(36)) << false;
        QTest::newRow("format after the data") << good + goodFormat << true;
        QTest::newRow("18-byte format, no extra")
            << QByteArray(good).replace(12, 24, longFormat + QByteArray(2, '\0')) << true;
        QTest::newRow("18-byte format, 2 extra bytes")
            << QByteArray(good).replace(12, 24, longFormat + QByteArray("\2\0", 2)) << false;
        QTest::newRow("20-byte format")
            << QByteArray(good).replace(
                   12, 24, QByteArray(longFormat).replace(4, 1, "\x14") + QByteArray(4, '\0'))
            << false;
        QTest::newRow("odd chunk, padded")
            << QByteArray(good).insert(12, QByteArray("junk\1\0\0\0xx", 10)) << false;
        QTest::newRow("even chunk")
            << QByteArray(good).insert(12, QByteArray("junk\2\0\0\0xx", 10)) << true;
    }
    void headersReadOneWayOnly() {
        QFETCH(QByteArray, file);
        QFETCH(bool, whole);
        QCOMPARE(isWholePcmWave(file), whole);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cue.wav"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        QCOMPARE(checkCueFile(path).verdict == CueFileVerdict::Whole, whole);
    }

    void everyShippedCueIsWhole() {
        const QDir shipped(QStringLiteral(PUCKRUSH_BUILD_SOUNDS));
        const QStringList files = shipped.entryList({QStringLiteral("*.wav")}, QDir::Files);
        QCOMPARE(files.size(), 42);
        for (const QString& file : files)
            QVERIFY2(isWholePcmWaveFile(shipped.filePath(file)), qPrintable(file));
    }

    void missingSoundsFolderPlaysOn() {
        QVERIFY(QDir::setCurrent(work.path()));
        QVERIFY(!QDir(work.path()).exists(QStringLiteral("sounds")));
        // Cues the later cases do not use: the player remembers where each
        // cue path led.
        for (cues::Cue cue : {cues::unfair, cues::kitty, cues::cow})
            PlaySoundFile(cue);
        Beep();
        // Asked only now: the player is made, as in the game, by the first cue.
        qInfo("audio outputs on this machine: %lld",
              static_cast<long long>(QMediaDevices::audioOutputs().size()));
        QVERIFY(soundComesToRest());
        QVERIFY(diagnostics() <= 1);
    }

    void badCueFilesPlayOn() {
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("sounds")));
        for (const Fixture& f : fixtures()) {
            const QString name = QString::fromLatin1(f.cue.data(), qsizetype(f.cue.size()))
                                     .section(QLatin1Char('\\'), 1);
            QFile file(work.filePath(QStringLiteral("sounds/") + name));
            QVERIFY2(file.open(QIODevice::WriteOnly), f.what);
            QCOMPARE(file.write(f.content), qint64(f.content.size()));
        }
        QVERIFY(QDir::setCurrent(work.path()));
        playEverything();
        // Each on its own, loaded before the next comes.
        for (const Fixture& f : fixtures()) {
            PlaySoundFile(f.cue);
            QVERIFY(soundComesToRest());
        }
        QVERIFY(diagnostics() <= 1);
    }

    void filesChangingUnderThePlayer() {
        // The player keeps what it found: cues that vanish, or turn bad, after
        // their first play.
        QVERIFY(QDir::setCurrent(work.path()));
        for (const Fixture& f : fixtures()) {
            const QString name = QString::fromLatin1(f.cue.data(), qsizetype(f.cue.size()))
                                     .section(QLatin1Char('\\'), 1);
            QFile file(work.filePath(QStringLiteral("sounds/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fixtures().front().content.left(60));
        }
        playEverything();
        QVERIFY(QDir(work.filePath(QStringLiteral("sounds"))).removeRecursively());
        playEverything();
        QVERIFY(diagnostics() <= 1);
    }

    void cleanupTestCase() {
        QDir::setCurrent(startFolder);
        expectOneDiagnosticAtMost();
    }
};

// The test ends as the game does, without the audio back end's static teardown.
int main(int argc, char** argv) {
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        SoundFaultsTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    puckrush::leaveWithoutAudioTeardown(status);
}
#include "sound_faults_test.moc"
