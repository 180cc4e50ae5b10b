// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's command line hands to the run: the size and mute options
// and the replay file to watch for good command lines, the exit status for
// the rest. What is printed, and where, is checked on the real binary by
// command_line.sh.
#include "app/commandline.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <variant>

using namespace puckrush::app;

namespace {

// Prepends a program name, so each test row lists only the arguments that follow it while
// parseCommandLine still gets a full argument list with the program first.
std::variant<LaunchOptions, ExitNow> parse(const QStringList& arguments) {
    return parseCommandLine(QStringList{QStringLiteral("puckrush")} + arguments);
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // Good lines paired with the size they must give and the mute flag; the size may be given
    // apart, joined with "=", with a trailing per cent sign or with blanks around it.
    void goodLinesGiveTheRunItsOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("size"); // 0: none given
        QTest::addColumn<bool>("mute");
        QTest::newRow("nothing") << QStringList{} << 0 << false;
        QTest::newRow("mute") << QStringList{"--mute"} << 0 << true;
        QTest::newRow("size apart") << QStringList{"--size", "100"} << 100 << false;
        QTest::newRow("size joined") << QStringList{"--size=300"} << 300 << false;
        QTest::newRow("per cent") << QStringList{"--size", "150%"} << 150 << false;
        QTest::newRow("blanks") << QStringList{"--size", " 250 "} << 250 << false;
        QTest::newRow("both") << QStringList{"--mute", "--size", "200"} << 200 << true;
    }
    // A good line must yield LaunchOptions, not ExitNow; the size column's 0 becomes nullopt, so
    // the "nothing" and "mute" rows check that no size is invented.
    void goodLinesGiveTheRunItsOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, size);
        QFETCH(bool, mute);
        const auto parsed = parse(arguments);
        const auto* options = std::get_if<LaunchOptions>(&parsed);
        QVERIFY(options != nullptr);
        // For example, the "per cent" row expects std::optional<int>(150) from the argument
        // "150%".
        QCOMPARE(options->sizePercent, size == 0 ? std::nullopt : std::optional<int>(size));
        QCOMPARE(options->mute, mute);
    }

    // The replay file, by --replay or bare as a desktop entry's %f hands it
    // over, made absolute against the current folder and otherwise as given.
    void aReplayFileIsTakenAbsolute_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file"); // "" for none; relative ones to the current folder
        // This row has only --mute, so an option on its own must leave replayFile unset.
        QTest::newRow("none") << QStringList{"--mute"} << "";
        QTest::newRow("bare") << QStringList{"final.puckrush"} << "final.puckrush";
        QTest::newRow("apart") << QStringList{"--replay", "final.puckrush"} << "final.puckrush";
        QTest::newRow("joined") << QStringList{"--replay=sub/final.puckrush"}
                                << "sub/final.puckrush";
        QTest::newRow("absolute") << QStringList{"/srv/a b/é.puckrush"} << "/srv/a b/é.puckrush";
        QTest::newRow("dots kept") << QStringList{"../x/./y.puckrush"} << "../x/./y.puckrush";
        QTest::newRow("any name") << QStringList{"--replay", "replay"} << "replay";
        // After "--" a word starting with a dash is taken as the file, not as an option.
        QTest::newRow("dash after --") << QStringList{"--", "-odd.puckrush"} << "-odd.puckrush";
        // A bare file between options is still picked out, and the options around it keep working.
        QTest::newRow("among options")
            << QStringList{"--mute", "/m.puckrush", "--size", "200"} << "/m.puckrush";
    }
    void aReplayFileIsTakenAbsolute() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const auto parsed = parse(arguments);
        const auto* options = std::get_if<LaunchOptions>(&parsed);
        QVERIFY(options != nullptr);
        if (file.isEmpty()) {
            QCOMPARE(options->replayFile, std::nullopt);
            return;
        }
        // Relative names are joined to the current folder with one slash and are not cleaned, so
        // "sub/final.puckrush" in /home/p becomes "/home/p/sub/final.puckrush", and the dots in
        // "../x/./y.puckrush" survive.
        const QString expected = file.startsWith('/') ? file : QDir::currentPath() + '/' + file;
        QCOMPARE(options->replayFile, std::optional<QString>(expected));
        // Taking the file must not disturb the mute flag, for example in the "among options" row.
        QCOMPARE(options->mute, arguments.contains("--mute"));
    }

    // In the root folder no second slash; in a folder since deleted, the
    // path stays as given rather than being taken somewhere else.
    void aRelativeFileAtTheEdgesOfTheCurrentFolder() {
        // Restores the former current folder however the test ends, including when a QCOMPARE
        // fails and returns early, so the tests after it run in the folder they expect.
        const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
        // Moves into the folder, then parses a bare relative name; a missing replay file yields an
        // empty string, so the comparison fails visibly.
        const auto fileIn = [](const QString& folder) {
            QDir::setCurrent(folder);
            const auto parsed = parse({"m.puckrush"});
            return std::get<LaunchOptions>(parsed).replayFile.value_or(QString());
        };
        // In the root folder the result is "/m.puckrush", not "//m.puckrush".
        QCOMPARE(fileIn("/"), QString("/m.puckrush"));
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // Compared in canonical form, with any links in the temporary path resolved, to match the
        // current path as it is reported.
        const QString folder = QDir(scratch.path()).canonicalPath();
        QCOMPARE(fileIn(folder), folder + "/m.puckrush");
        // Deletes the folder while it is still current; setting "." afterwards keeps the process
        // in that deleted folder, and the name must then come back exactly as given.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(fileIn("."), QString("m.puckrush"));
    }

    // Every value in sizePercents must parse back as the same percent.
    void everySizeOfferedIsAccepted() {
        for (int percent : sizePercents) {
            const auto parsed = parse({"--size", QString::number(percent)});
            const auto* options = std::get_if<LaunchOptions>(&parsed);
            // The message names the percent that failed.
            QVERIFY2(options != nullptr, qPrintable(QString::number(percent)));
            QCOMPARE(options->sizePercent, std::optional<int>(percent));
        }
    }

    void badLinesEndTheRunWithStatusTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        // Each line must end the run: unknown options, a second replay file however it is given,
        // empty file names, a missing size, sizes just outside the 100 to 300 accepted above,
        // non-decimal forms, misplaced per cent signs, a value on --mute, and a size given twice
        // even when both are equal.
        const QList<QStringList> lines{
            {"--bogus"},
            {"-q"},
            {"one.puckrush", "two.puckrush"},
            {"--replay", "one.puckrush", "two.puckrush"},
            {"two.puckrush", "--replay", "one.puckrush"},
            {"--replay", "one.puckrush", "--replay", "one.puckrush"},
            {"--replay"},
            {"--replay="},
            {""},
            {"--mute", "--replay", ""},
            {"--size"},
            {"--size", "99"},
            {"--size", "350"},
            {"--size", "1.5e2"},
            {"--size", "0x96"},
            {"--size", "1%5%0"},
            {"--size", "%150"},
            {"--mute=1"},
            {"--size", "100", "--size", "200"},
            {"--size=150", "--size", "150"},
            {"-platform", "offscreen"}, // Qt's options are gone before the parse
        };
        // Each row is named by its arguments joined with spaces, so the {""} row gets an empty
        // name.
        for (const QStringList& line : lines)
            QTest::newRow(qPrintable(line.join(' '))) << line;
    }
    // Every bad line must give ExitNow, and its status must be 2.
    void badLinesEndTheRunWithStatusTwo() {
        QFETCH(QStringList, arguments);
        const auto parsed = parse(arguments);
        const auto* exitNow = std::get_if<ExitNow>(&parsed);
        QVERIFY(exitNow != nullptr);
        QCOMPARE(exitNow->status, 2);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
