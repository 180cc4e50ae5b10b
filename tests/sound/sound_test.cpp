// SPDX-License-Identifier: GPL-3.0-or-later
// Cue lookup on a small folder tree, and the routing of PlaySoundFile and Beep.
#include "sound/cuelookup.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace puckrush {
namespace {

// Three roots, searched in the order first, second, third.
class CueLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.isValid());
        for (const char* root : {"first", "second", "third"})
            roots.append(tree.filePath(QString::fromLatin1(root)));
        touch("first/SOUNDS/beefcake.WAV");
        touch("second/sounds/Beefcake.wav");
        touch("second/sounds/dodge.wav");
        touch("second/sounds/Mr Tuddle.wav");
        touch("third/sounds/woowee.wav");
        touch("third/sounds/nested.wav/inner.wav"); // a folder with a cue's name
    }

    void touch(const QString& relative) {
        const QString path = tree.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString at(const QString& relative) const {
        return QDir(tree.path()).absoluteFilePath(relative);
    }

    QTemporaryDir tree;
    QStringList roots;
};

TEST_F(CueLookup, FindsFilesIgnoringLetterCaseWithTheFirstRootWinning) {
    struct Case {
        std::string_view cue;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"sounds\\Beefcake.wav", "first/SOUNDS/beefcake.WAV"},
        {"sounds\\beefcake.wav", "first/SOUNDS/beefcake.WAV"},
        {"SOUNDS\\DODGE.WAV", "second/sounds/dodge.wav"},
        {"sounds\\mr tuddle.wav", "second/sounds/Mr Tuddle.wav"},
        {"sounds\\woowee.wav", "third/sounds/woowee.wav"},
    };
    for (const auto& c : cases) {
        const auto found = resolveCue(c.cue, roots);
        ASSERT_TRUE(found.has_value()) << c.cue;
        EXPECT_EQ(*found, at(QString::fromLatin1(c.expected))) << c.cue;
    }
}

TEST_F(CueLookup, MissingFilesAndFoldersAreNotFound) {
    for (std::string_view cue :
         {"sounds\\boo.wav", "noises\\dodge.wav", "dodge.wav", "sounds\\nested.wav", "sounds"})
        EXPECT_FALSE(resolveCue(cue, roots).has_value()) << cue;
    EXPECT_FALSE(resolveCue("sounds\\dodge.wav", {}).has_value());
}

TEST_F(CueLookup, PathsThatCouldLeaveTheRootsAreRefused) {
    // Each of these names a file that exists, seen from some root.
    for (std::string_view cue : {"..\\first\\SOUNDS\\beefcake.WAV", "sounds\\..\\sounds\\dodge.wav",
                                 "sounds\\.\\dodge.wav", "sounds/dodge.wav", "sounds\\\\dodge.wav",
                                 "\\sounds\\dodge.wav", ""})
        EXPECT_FALSE(resolveCue(cue, roots).has_value()) << cue;
    const std::string absolute = at("second/sounds/dodge.wav").replace('/', '\\').toStdString();
    EXPECT_FALSE(resolveCue(absolute, roots).has_value());
}

TEST(CueSearchRoots, WorkingFolderThenExecutableFolderThenDataFolder) {
    const QStringList roots = cueSearchRoots();
    ASSERT_GE(roots.size(), 2);
    EXPECT_EQ(roots.front(), QDir::currentPath());
    const QString data =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/games/puckrush");
    EXPECT_EQ(roots.back(), data);
    const qsizetype exe = roots.indexOf(QCoreApplication::applicationDirPath());
    EXPECT_GE(exe, 0);
    EXPECT_LT(exe, roots.size() - 1);
}

TEST(SoundRouting, CuesAndBeepsReachTheInstalledOutputUntilItIsRemoved) {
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

    const std::vector<std::string> expected{"sounds\\dodge.wav", "sounds\\woowee.wav",
                                            "sounds\\dodge.wav"};
    EXPECT_EQ(recording.cues(), expected);
    EXPECT_EQ(recording.beeps(), 1);
}

// Counts the requests to stop what is sounding, besides what was played.
class HushCounting : public RecordingSoundOutput {
  public:
    void silence() override { ++silences; }
    int silences = 0;
};

TEST(SoundRouting, TheCueSwitchSilencesCuesAndBeepsUntilSwitchedOnAgain) {
    HushCounting output;
    setSoundOutput(&output);
    ASSERT_TRUE(cuesOn());
    PlaySoundFile(cues::dodge);
    setCuesOn(false);
    EXPECT_FALSE(cuesOn());
    EXPECT_EQ(output.silences, 1); // what still sounds stops at once
    PlaySoundFile(cues::woowee);
    Beep();
    setCuesOn(false);
    EXPECT_EQ(output.silences, 1);
    setCuesOn(true);
    Beep();
    PlaySoundFile(cues::amIDead);
    setSoundOutput(nullptr);

    const std::vector<std::string> expected{"sounds\\dodge.wav", "sounds\\amidead.wav"};
    EXPECT_EQ(output.cues(), expected);
    EXPECT_EQ(output.beeps(), 1);
    EXPECT_EQ(output.silences, 1);
}

} // namespace
} // namespace puckrush

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
