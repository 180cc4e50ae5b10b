// SPDX-License-Identifier: GPL-3.0-or-later
// The real player when cue names lead to hostile files: links to /dev/zero
// and to a pipe, a pipe, sparse files of gigabytes, a valid WAVE file of
// 500 MB; and when every cue is a valid file of the largest size accepted.
// The event loop keeps running, the default sound stands in, memory stays
// bounded, and the run prints at most one diagnostic line.
//
// The player looks each cue path up once and keeps what it found, so each
// case runs in a process of its own: `sound_hostile_test CASE[:ROW]`. The test caps
// its own memory, so a fault shows as a failed allocation, never as a machine
// out of memory.
#include "sound/cues.h"
#include "sound/sound.h"
#include "sound/wavecheck.h"
#include "sound_fixture.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

using namespace puckrush;
using namespace puckrush::testing;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer, which needs a vast address space, the cap is on the
// resident memory instead.
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=3072";
}
#endif

namespace {

// The process's memory figure `field` of /proc/self/status ("VmRSS",
// "VmHWM"), in KiB.
qint64 memoryKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(line.find(':') + 1));
    return -1;
}

// The bytes the heap holds now, in KiB. The resident size would not do: the
// sanitizer keeps freed memory aside for a while.
qint64 liveHeapKiB() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = ::mallinfo2();
    return qint64((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

QString fileNameOf(cues::Cue cue) {
    return QString::fromLatin1(cue.data(), qsizetype(cue.size())).section(QLatin1Char('\\'), 1);
}

// A sparse file of `size` bytes that starts with `head`: no disk is spent on
// its length.
bool sparseFile(const QString& path, const QByteArray& head, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(head) == head.size() && file.resize(size);
}

// Kinds of hostile cue file, made under a cue's name in `folder`.
enum class Hostile { LinkToZero, LinkToPipe, Pipe, Sparse8GB, Zeros500MB, Wave500MB, Count };

bool makeHostile(Hostile kind, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    const QString pipe = folder + QStringLiteral("/.pipe");
    constexpr qint64 mb = qint64(1) << 20;
    switch (kind) {
    case Hostile::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Hostile::LinkToPipe:
        if (!QFile::exists(pipe) && ::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
            return false;
        return QFile::link(pipe, path);
    case Hostile::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Hostile::Sparse8GB:
        return sparseFile(path, {}, 8192 * mb);
    case Hostile::Zeros500MB:
        return sparseFile(path, {}, 500 * mb);
    case Hostile::Wave500MB: {
        const std::uint32_t data = std::uint32_t(500 * mb);
        return sparseFile(path, wav({}, data, {}), 44 + qint64(data));
    }
    case Hostile::Count:
        break;
    }
    return false;
}

const char* hostileName(Hostile kind) {
    constexpr std::array names{
        "a link to /dev/zero", "a link to a pipe", "a pipe",
        "an 8 GB sparse file", "500 MB of zeros",  "a valid 500 MB WAVE file"};
    return names[std::size_t(kind)];
}

// Watches the interface thread while a pipe lies under a cue's name: if the
// thread stops taking events for a long while, something waits on the pipe
// for good, and the watch ends the test with a failure instead of letting it
// hang until it is killed.
class InterfaceWatch {
  public:
    InterfaceWatch() {
        beat_.setInterval(20);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            {
                const std::lock_guard lock(mutex_);
                ++beats_;
            }
            changed_.notify_one();
        });
        beat_.start();
        watcher_ = std::thread([this] { watch(); });
    }
    ~InterfaceWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_one();
        watcher_.join();
    }
    InterfaceWatch(const InterfaceWatch&) = delete;
    InterfaceWatch& operator=(const InterfaceWatch&) = delete;

  private:
    // Waits for each beat in turn, for as long as a frozen thread is allowed.
    void watch() {
        constexpr auto frozenAfter = std::chrono::seconds(10);
        std::unique_lock lock(mutex_);
        while (!done_) {
            const std::uint64_t seen = beats_;
            if (!changed_.wait_for(lock, frozenAfter, [&] { return done_ || beats_ != seen; })) {
                std::fputs("FAIL!  : the interface thread froze on a pipe\n", stdout);
                std::fflush(stdout);
                std::_Exit(1);
            }
        }
    }

    QTimer beat_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t beats_ = 0;
    bool done_ = false;
    std::thread watcher_;
};

} // namespace

class SoundHostileTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString startFolder;

  private slots:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(keepMessage);
        QVERIFY(work.isValid());
        startFolder = QDir::currentPath();
    }

    void hostileFilesAreRefusedUnread() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (int k = 0; k < int(Hostile::Count); ++k) {
            const auto kind = Hostile(k);
            const QString name = QStringLiteral("cue%1.wav").arg(k);
            QVERIFY2(makeHostile(kind, folder.path(), name), hostileName(kind));
            const CueFileVerdict expected =
                kind <= Hostile::Pipe ? CueFileVerdict::NotRegular : CueFileVerdict::TooLarge;
            QVERIFY2(checkCueFile(folder.filePath(name)).verdict == expected, hostileName(kind));
        }
        // The bound itself: a valid file of exactly maxCueBytes plays, one
        // byte more does not.
        const std::uint32_t largest = std::uint32_t(maxCueBytes - 44);
        const QString atBound = folder.filePath(QStringLiteral("bound.wav"));
        QVERIFY(sparseFile(atBound, wav({}, largest, {}), maxCueBytes));
        const CueFileCheck check = checkCueFile(atBound);
        QVERIFY(check.verdict == CueFileVerdict::Whole);
        QCOMPARE(check.bytes, maxCueBytes);
        QVERIFY(sparseFile(atBound, wav({}, largest, {}), maxCueBytes + 1));
        QVERIFY(checkCueFile(atBound).verdict == CueFileVerdict::TooLarge);
        // Names that lead nowhere, or to a folder.
        const QString loop = folder.filePath(QStringLiteral("loop.wav"));
        QVERIFY(QFile::link(loop, loop));
        QVERIFY(checkCueFile(loop).verdict == CueFileVerdict::Unreadable);
        QVERIFY(checkCueFile(folder.filePath(QStringLiteral("none.wav"))).verdict ==
                CueFileVerdict::Unreadable);
        QVERIFY(checkCueFile(folder.path()).verdict == CueFileVerdict::NotRegular);
        // A valid file whose data chunk hides behind too many others.
        QByteArray padded = wav({}, 4, tone(4));
        const QByteArray empty("junk\0\0\0\0", 8);
        for (int i = 0; i < maxChunksBeforeData + 1; ++i)
            padded.insert(36, empty);
        QVERIFY(!isWholePcmWave(padded));
        QVERIFY(isWholePcmWave(wav({}, 4, tone(4)).insert(36, empty)));
    }

    void hostileCueFilesPlayOnInBoundedMemory_data() {
        QTest::addColumn<bool>("mixed");
        QTest::newRow("mixed") << true; // each kind in turn
        QTest::newRow("huge") << false; // every cue a valid 500 MB WAVE file
    }

    void hostileCueFilesPlayOnInBoundedMemory() {
        QFETCH(bool, mixed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sounds = folder.filePath(QStringLiteral("sounds"));
        QVERIFY(QDir().mkpath(sounds));
        int made = 0;
        for (cues::Cue cue : cues::all) {
            const auto kind = mixed ? Hostile(made++ % int(Hostile::Count)) : Hostile::Wave500MB;
            QVERIFY2(makeHostile(kind, sounds, fileNameOf(cue)), hostileName(kind));
        }
        Beep(); // the player is made, and the beep loaded, before the clock runs
        QVERIFY(soundComesToRest());
        QVERIFY(QDir::setCurrent(folder.path()));
        const qint64 before = memoryKiB("VmHWM");
        QElapsedTimer clock;
        qint64 longestCall = 0;
        for (int round = 0; round < 2; ++round) {
            for (cues::Cue cue : cues::all) {
                clock.start();
                PlaySoundFile(cue);
                longestCall = std::max(longestCall, clock.nsecsElapsed());
            }
            QVERIFY(soundComesToRest());
        }
        QDir::setCurrent(work.path());
        const qint64 grown = memoryKiB("VmHWM") - before;
        qInfo("hostile cue files: peak memory grew by %lld KiB; the longest call took %lld us",
              static_cast<long long>(grown), static_cast<long long>(longestCall / 1000));
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(grown)));
        QVERIFY(diagnostics() <= 1);
    }

    void keptCuesHaveACeiling() {
        // Every cue a valid file of the largest size accepted: the player
        // keeps only the most recently played.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sounds = folder.filePath(QStringLiteral("sounds"));
        QVERIFY(QDir().mkpath(sounds));
        const QByteArray largest = wav({}, std::uint32_t(maxCueBytes - 44), {});
        for (cues::Cue cue : cues::all)
            QVERIFY(sparseFile(sounds + QLatin1Char('/') + fileNameOf(cue), largest, maxCueBytes));
        QVERIFY(QDir::setCurrent(folder.path()));
        const qint64 before = liveHeapKiB();
        for (cues::Cue cue : cues::all) {
            PlaySoundFile(cue);
            QVERIFY(soundComesToRest()); // each loaded before the next comes
        }
        QDir::setCurrent(work.path());
        const qint64 grown = liveHeapKiB() - before;
        qInfo("%zu cues of %lld bytes: the heap grew by %lld KiB", cues::all.size(),
              static_cast<long long>(maxCueBytes), static_cast<long long>(grown));
        // All of them kept would be 168 MiB.
        QVERIFY2(grown < 48 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(grown)));
        QVERIFY(diagnostics() <= 1);
    }

    void aCueTurnedIntoAPipeIsCheckedAgain() {
        // A cue played, pushed out of the kept cues by larger ones, swapped
        // for a pipe and played again: its effect is made anew only after a
        // new check, which refuses the pipe by name. An effect made on the
        // old check would have Qt's loader wait on the pipe for ever, and the
        // interface thread with it once that effect is deleted.
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("without an audio device no effect is made");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sounds = folder.filePath(QStringLiteral("sounds"));
        QVERIFY(QDir().mkpath(sounds));
        const QString small = sounds + QLatin1Char('/') + fileNameOf(cues::dodge);
        QVERIFY(sparseFile(small, wav({}, 4410, tone(4410)), 44 + 4410));
        const QByteArray largest = wav({}, std::uint32_t(maxCueBytes - 44), {});
        const std::array large{cues::boo, cues::baz, cues::cow, cues::kitty, cues::orvo};
        for (cues::Cue cue : large)
            QVERIFY(sparseFile(sounds + QLatin1Char('/') + fileNameOf(cue), largest, maxCueBytes));
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto pushOut = [&large] {
            for (cues::Cue cue : large) {
                PlaySoundFile(cue);
                QVERIFY(soundComesToRest());
            }
        };

        PlaySoundFile(cues::dodge);
        QVERIFY(soundComesToRest());
        pushOut();
        QVERIFY(QFile::remove(small));
        QVERIFY(::mkfifo(QFile::encodeName(small).constData(), 0600) == 0);
        const InterfaceWatch watch;
        PlaySoundFile(cues::dodge);
        QVERIFY(soundComesToRest());
        pushOut();
        QDir::setCurrent(work.path());
        QVERIFY2(warnings().size() == 1 && warnings().front().contains(small) &&
                     warnings().front().contains(QLatin1String("is no regular file")),
                 qPrintable(warnings().join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() {
        QDir::setCurrent(startFolder);
        expectOneDiagnosticAtMost();
    }
};

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
    // 3 GiB of address space, well above what the test needs with an audio
    // device, and far below what a hostile file read whole would take.
    const rlimit cap{rlim_t(3) << 30, rlim_t(3) << 30};
    if (::setrlimit(RLIMIT_AS, &cap) != 0)
        return 1;
#endif
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        SoundHostileTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    puckrush::leaveWithoutAudioTeardown(status);
}
#include "sound_hostile_test.moc"
