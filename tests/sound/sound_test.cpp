// SPDX-License-Identifier: GPL-3.0-or-later
// Cue lookup on a small folder tree, and the routing of PlaySoundFile and Beep.
#include "sound/cuelookup.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

using namespace puckrush;

namespace {

// Three roots, searched in the order first, second, third.
class CueTree {
  public:
    // Each touch is tried only while every earlier step has succeeded, so `made` ends false at the
    // first folder or file that could not be made, and the tests stop on it.
    CueTree() {
        for (const char* root : {"first", "second", "third"})
            roots.append(tree.filePath(QString::fromLatin1(root)));
        // Both the first and second roots hold beefcake under different letter case, so only root
        // order can choose between them; nested.wav becomes a folder because inner.wav is made
        // inside it.
        for (const char* file :
             {"first/SOUNDS/beefcake.WAV", "second/sounds/Beefcake.wav", "second/sounds/dodge.wav",
              "second/sounds/Mr Tuddle.wav", "third/sounds/woowee.wav",
              "third/sounds/nested.wav/inner.wav"}) // a folder with a cue's name
            made = made && touch(QString::fromLatin1(file));
    }

    // resolveCue answers with absolute paths, so expected paths are turned absolute the same way
    // before they are compared.
    QString at(const QString& relative) const {
        return QDir(tree.path()).absoluteFilePath(relative);
    }

    QTemporaryDir tree;
    QStringList roots;
    // Declared after `tree`, so it is initialised once the temporary folder exists; the
    // constructor then ANDs each touch into it.
    bool made = tree.isValid();

  private:
    // Makes the parent folders first, then an empty file; lookup never reads the contents, so a
    // file only has to exist.
    bool touch(const QString& relative) {
        const QString path = tree.filePath(relative);
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
    }
};

// A QStringList lets QCOMPARE print both lists when the recorded cues differ.
QStringList toList(const std::vector<std::string>& cues) {
    QStringList list;
    for (const std::string& cue : cues)
        list << QString::fromStdString(cue);
    return list;
}

// Counts the requests to stop what is sounding, besides what was played.
class HushCounting : public RecordingSoundOutput {
  public:
    // Counts only; the order checks on cues and beeps still come from the recording base class.
    void silence() override { ++silences; }
    int silences = 0;
};

} // namespace

class SoundTest : public QObject {
    Q_OBJECT
  private slots:
    // Cue names use backslashes, as the game writes them. Expected paths are relative to the tree:
    // "sounds\\Beefcake.wav" matches in both first and second, and the first root's file is
    // expected.
    void findsFilesIgnoringLetterCaseWithTheFirstRootWinning_data() {
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first root") << "sounds\\Beefcake.wav" << "first/SOUNDS/beefcake.WAV";
        QTest::newRow("any case") << "sounds\\beefcake.wav" << "first/SOUNDS/beefcake.WAV";
        QTest::newRow("upper case") << "SOUNDS\\DODGE.WAV" << "second/sounds/dodge.wav";
        QTest::newRow("blank") << "sounds\\mr tuddle.wav" << "second/sounds/Mr Tuddle.wav";
        QTest::newRow("third root") << "sounds\\woowee.wav" << "third/sounds/woowee.wav";
    }
    void findsFilesIgnoringLetterCaseWithTheFirstRootWinning() {
        QFETCH(QString, cue);
        QFETCH(QString, expected);
        const CueTree tree;
        QVERIFY(tree.made);
        const auto found = resolveCue(cue.toStdString(), tree.roots);
        QVERIFY(found.has_value());
        QCOMPARE(*found, tree.at(expected));
    }

    void missingFilesAndFoldersAreNotFound() {
        const CueTree tree;
        QVERIFY(tree.made);
        // boo.wav is in no root, no root has a noises folder, and dodge.wav is not directly under
        // any root; with no roots at all, nothing is found.
        for (std::string_view cue : {"sounds\\boo.wav", "noises\\dodge.wav", "dodge.wav"})
            QVERIFY2(!resolveCue(cue, tree.roots).has_value(), cue.data());
        QVERIFY(!resolveCue("sounds\\dodge.wav", {}).has_value());
    }

    // A folder, a pipe or a broken link under a cue's name is found when no
    // root holds a file of that name, so the file check refuses it by name; a
    // file in a later root still wins over them.
    void entriesThatAreNoFilesAreFoundWhenNoFileIs() {
        const CueTree tree;
        QVERIFY(tree.made);
        // The pipe named "mr tuddle.wav" in the first root must lose to the regular "Mr
        // Tuddle.wav" in the second, while Pipe.wav, which exists only as a pipe, is found.
        for (const char* pipe : {"first/SOUNDS/Pipe.wav", "first/SOUNDS/mr tuddle.wav"})
            QVERIFY(::mkfifo(QFile::encodeName(tree.at(QString::fromLatin1(pipe))).constData(),
                             0600) == 0);
        // The link's target never exists, so Broken.wav is a broken link.
        QVERIFY(QFile::link(tree.at("first/SOUNDS/nowhere"), tree.at("second/sounds/Broken.wav")));
        // "sounds" on its own names the first root's SOUNDS folder, so a folder is found as well.
        const std::vector<std::pair<std::string_view, const char*>> cases{
            {"sounds\\nested.wav", "third/sounds/nested.wav"},
            {"sounds", "first/SOUNDS"},
            {"sounds\\pipe.wav", "first/SOUNDS/Pipe.wav"},
            {"sounds\\broken.wav", "second/sounds/Broken.wav"},
            {"sounds\\Mr Tuddle.wav", "second/sounds/Mr Tuddle.wav"},
        };
        for (const auto& [cue, expected] : cases) {
            const auto found = resolveCue(cue, tree.roots);
            QVERIFY2(found.has_value(), cue.data());
            QCOMPARE(*found, tree.at(QString::fromLatin1(expected)));
        }
    }

    void pathsThatCouldLeaveTheRootsAreRefused() {
        const CueTree tree;
        QVERIFY(tree.made);
        // Each of these names a file that exists, seen from some root.
        for (std::string_view cue :
             {"..\\first\\SOUNDS\\beefcake.WAV", "sounds\\..\\sounds\\dodge.wav",
              "sounds\\.\\dodge.wav", "sounds/dodge.wav", "sounds\\\\dodge.wav",
              "\\sounds\\dodge.wav", ""})
            QVERIFY2(!resolveCue(cue, tree.roots).has_value(), cue.data());
        // The absolute path of a file that exists, written with backslashes like a cue name, must
        // still be refused.
        const std::string absolute =
            tree.at("second/sounds/dodge.wav").replace('/', '\\').toStdString();
        QVERIFY(!resolveCue(absolute, tree.roots).has_value());
    }

    void searchesTheWorkingFolderThenTheExecutableFolderThenTheDataFolder() {
        const QStringList roots = cueSearchRoots();
        QVERIFY(roots.size() >= 2);
        QCOMPARE(roots.front(), QDir::currentPath());
        const QString data =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/games/puckrush");
        QCOMPARE(roots.back(), data);
        // The executable folder must come before the last entry, which is the data folder.
        const qsizetype exe = roots.indexOf(QCoreApplication::applicationDirPath());
        QVERIFY(exe >= 0);
        QVERIFY(exe < roots.size() - 1);
    }

    // The recording keeps calls in order and keeps repeats; once the output is removed, later
    // calls go to the real player and never reach it.
    void cuesAndBeepsReachTheInstalledOutputUntilItIsRemoved() {
        RecordingSoundOutput recording;
        setSoundOutput(&recording);
        PlaySoundFile(cues::dodge);
        Beep();
        PlaySoundFile(cues::woowee);
        PlaySoundFile(cues::dodge);
        setSoundOutput(nullptr);
        // Back on the real player: with or without an audio device, the call
        // returns and nothing more is recorded.
        PlaySoundFile(cues::amIDead);
        Beep();

        QCOMPARE(toList(recording.cues()),
                 QStringList({"sounds\\dodge.wav", "sounds\\woowee.wav", "sounds\\dodge.wav"}));
        QCOMPARE(recording.beeps(), 1);
    }

    // Only a switch from on to off calls silence: a second setCuesOn(false) adds none. Beeps and
    // cues made while off are dropped, so one beep and two cues are recorded, the second written
    // in lower case as "sounds\\amidead.wav".
    void theCueSwitchSilencesCuesAndBeepsUntilSwitchedOnAgain() {
        HushCounting output;
        setSoundOutput(&output);
        QVERIFY(cuesOn());
        PlaySoundFile(cues::dodge);
        setCuesOn(false);
        QVERIFY(!cuesOn());
        QCOMPARE(output.silences, 1); // what still sounds stops at once
        PlaySoundFile(cues::woowee);
        Beep();
        setCuesOn(false);
        QCOMPARE(output.silences, 1);
        setCuesOn(true);
        Beep();
        PlaySoundFile(cues::amIDead);
        setSoundOutput(nullptr);

        QCOMPARE(toList(output.cues()), QStringList({"sounds\\dodge.wav", "sounds\\amidead.wav"}));
        QCOMPARE(output.beeps(), 1);
        QCOMPARE(output.silences, 1);
    }
};

// These tests need no windows or audio device, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(SoundTest)
#include "sound_test.moc"
