// SPDX-License-Identifier: GPL-3.0-or-later
// What the Records window shows, from a small fixture of matches: the totals,
// the longest winning run, the ladder and the chart's bars; and the CSV of
// awkward nicknames, read back by an independent CSV reader (Python's), and
// the places Export writes to and the places it leaves alone.
#include "records/csv.h"
#include "records/statistics.h"

#include "support/odd_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace rec = puckrush::records;
namespace ch = puckrush::characters;
using ch::Character;
using rec::Match;
using rec::Outcome;

namespace {

// Every match is Ada's as Pobbin, with the same start and end times, skill 50 and five games. Only
// the opponent, the two scores, the result and the paddle-free flag vary, and a match is fair
// unless `free` is passed as true.
Match match(const char* opponent, int player, int computer, Outcome result, bool free = false) {
    return {.started = QStringLiteral("2026-02-02T20:00:00Z"),
            .ended = QStringLiteral("2026-02-02T20:03:00Z"),
            .nickname = QStringLiteral("Ada"),
            .pick = QStringLiteral("Pobbin"),
            .opponent = QString::fromUtf8(opponent),
            .skill = 50,
            .paddleFree = free,
            .games = 5,
            .player = player,
            .computer = computer,
            .result = result};
}

// Oldest first.
const std::vector<Match> fixture{
    match("Tobbo", 5, 2, Outcome::Won),
    match("Tobbo", 5, 4, Outcome::Won),
    match("Death", 5, 0, Outcome::Won, true), // a cheat's win: ends the run, beats nobody
    match("Zorblax", 3, 1, Outcome::Won),     // no such opponent: totals only
    match("Tobbo", 3, 2, Outcome::Won),
    match("Cow", 1, 0, Outcome::Won),
    match("Tobbo", 1, 5, Outcome::Lost),
    match("Wilfo's Grandpa", 2, 1, Outcome::Stopped),
    match("Wilfo", 3, 2, Outcome::Won),
    match("Wilfo", 5, 4, Outcome::Won), // same margin, more goals: the best
};

// Finds a character's rung by a linear search and dereferences the result unchecked, so the
// character must be on the ladder. ladderClimbsBySkill shows that even an empty ladder holds every
// cast member.
const rec::Rung& rungOf(const rec::Ladder& ladder, Character who) {
    return *std::find_if(ladder.begin(), ladder.end(),
                         [who](const rec::Rung& r) { return r.opponent == who; });
}

} // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
  private slots:
    void totals() {
        // Traced over the fixture: 8 wins, the single loss and the single stop make 10 played. The
        // run W W W(free) W W W L S W W splits at the free win into 2, then Zorblax, Tobbo and Cow
        // for 3, then 2 after the loss and stop, so the longest run is 3.
        QCOMPARE(rec::totals(fixture), (rec::Totals{.played = 10,
                                                    .won = 8,
                                                    .lost = 1,
                                                    .stopped = 1,
                                                    .withPaddleFree = 1,
                                                    .longestWinningRun = 3}));
        // With no matches, every count is zero, the same as a value-initialised Totals.
        QCOMPARE(rec::totals({}), rec::Totals{});
    }

    void ladderCountsFairMatches() {
        const rec::Ladder ladder = rec::ladder(fixture);
        using Score = rec::Score;
        // Tobbo has 5-2 W, 5-4 W, 3-2 W and 1-5 L, so 4 played, 3 won and 1 lost. The best is 5-2,
        // the widest winning margin at 3. He played no paddle-free match, so the last two counts
        // are 0.
        QCOMPARE(rungOf(ladder, Character::Tobbo),
                 (rec::Rung{Character::Tobbo, 4, 3, 1, Score{5, 2}, 0, 0}));
        // Death's only match is paddle-free, so it shows up only in the last two counts. The fair
        // counts and the best score stay empty.
        QCOMPARE(rungOf(ladder, Character::Death),
                 (rec::Rung{Character::Death, 0, 0, 0, std::nullopt, 1, 1}));
        // A paddle-free win does not count as beating an opponent.
        QVERIFY(!rungOf(ladder, Character::Death).beaten());
        // "Wilfo's Grandpa" maps to Grandpa. A stopped match counts as played but neither won nor
        // lost, and it gives no best score.
        QCOMPARE(rungOf(ladder, Character::Grandpa),
                 (rec::Rung{Character::Grandpa, 1, 0, 0, std::nullopt, 0, 0}));
        // Wilfo's 3-2 and 5-4 both win by one goal, so the tie falls to the score with more goals.
        QCOMPARE(rungOf(ladder, Character::Wilfo).best, (std::optional<Score>{Score{5, 4}}));
        QCOMPARE(rungOf(ladder, Character::Cow).best, (std::optional<Score>{Score{1, 0}}));
        int beaten = 0;
        for (const rec::Rung& r : ladder)
            beaten += r.beaten();
        // Zorblax is no cast member, so it has no rung. Death's win is paddle-free, which leaves
        // exactly three opponents beaten.
        QCOMPARE(beaten, 3); // Tobbo, Cow, Wilfo
    }

    void ladderClimbsBySkill() {
        // An empty history still yields a full ladder, which makes it possible to check the
        // ordering of the whole cast.
        const rec::Ladder ladder = rec::ladder({});
        QCOMPARE(ladder.front().opponent, Character::Tobbo); // 5
        QCOMPARE(ladder[1].opponent, Character::Cow);        // 10, in the list's order
        QCOMPARE(ladder[2].opponent, Character::Kitty);
        QCOMPARE(ladder[3].opponent, Character::Pig);
        QCOMPARE(ladder.back().opponent, Character::Satan); // 100, after Death and Halvane
        // Indexed by the enum value, `seen` proves every cast member appears. The loop also checks
        // that skills never decrease from one rung to the next.
        std::array<bool, ch::castSize> seen{};
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            seen[static_cast<std::size_t>(ladder[i].opponent)] = true;
            if (i > 0)
                QVERIFY(ch::member(ladder[i - 1].opponent).skill <=
                        ch::member(ladder[i].opponent).skill);
        }
        QVERIFY(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
    }

    void barsOfTheLastMatches() {
        // The last four matches come back oldest first. Each bar's height is player minus
        // computer, so 1-5 gives -4, and 2-1, 3-2 and 5-4 each give 1. The flag marks paddle-free
        // matches.
        QCOMPARE(rec::recentBars(fixture, 4), (std::vector<rec::Bar>{{-4, Outcome::Lost, false},
                                                                     {1, Outcome::Stopped, false},
                                                                     {1, Outcome::Won, false},
                                                                     {1, Outcome::Won, false}}));
        // Asking for more bars than there are matches returns one bar per match.
        QCOMPARE(rec::recentBars(fixture, 40).size(), fixture.size());
        // Index 2 is the free 5-0 win against Death, so its height is 5 and its flag is set.
        QCOMPARE(rec::recentBars(fixture, 40)[2], (rec::Bar{5, Outcome::Won, true}));
    }

    void csvOfAwkwardNicknamesReadsBack() {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Python's csv module serves as the independent reader, so without python3 the test cannot
        // run.
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        // The names cover a comma, embedded quotes, a bare LF, a CRLF followed by a comma and a
        // quote, a non-ASCII letter, and a null QString. Each must read back as the same text,
        // with the null one as an empty field.
        const QStringList nicknames{QStringLiteral("Smith, Jo"),   QStringLiteral("\"Quoted\" Ann"),
                                    QStringLiteral("Line\nBreak"), QStringLiteral("Cr\r\nLf,\""),
                                    QStringLiteral("Zoë"),         QString()};
        std::vector<Match> matches;
        for (const QString& name : nicknames) {
            // Each row is a paddle-free 2-3 loss, which gives the expected "1", "2", "3" and
            // "lost" cells below.
            Match m = match("Wilfo's Grandpa", 2, 3, Outcome::Lost, true);
            m.nickname = name;
            matches.push_back(m);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(rec::exportCsv(path, matches));

        QProcess reader;
        // With newline='', line breaks inside quoted fields are kept. With strict=True, bad
        // quoting raises an error instead of being read loosely, and the rows are printed as JSON
        // for QJsonDocument to parse.
        reader.start(python, {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "with open(sys.argv[1], newline='', encoding='utf-8') "
                                             "as f:\n"
                                             "    print(json.dumps(list(csv.reader(f, "
                                             "strict=True))))\n"),
                              path});
        QVERIFY(reader.waitForFinished(30'000));
        // An empty stderr means Python raised no CSV or decoding error.
        QCOMPARE(reader.readAllStandardError(), QByteArray());
        const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
        // The output has the header row plus one row per nickname.
        QCOMPARE(rows.size(), static_cast<qsizetype>(nicknames.size() + 1));
        QCOMPARE(rows[0].toVariant().toStringList(),
                 QStringLiteral("started,ended,nickname,pick,opponent,skill,paddle_free,games,"
                                "player,computer,result")
                     .split(u','));
        for (qsizetype i = 0; i < nicknames.size(); ++i)
            QCOMPARE(
                rows[i + 1].toVariant().toStringList(),
                (QStringList{QStringLiteral("2026-02-02T20:00:00Z"),
                             QStringLiteral("2026-02-02T20:03:00Z"), nicknames[i],
                             QStringLiteral("Pobbin"), QStringLiteral("Wilfo's Grandpa"),
                             QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("5"),
                             QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("lost")}));
        // Records end in CRLF; a plain field is not quoted.
        QVERIFY(rec::toCsv({}).endsWith("result\r\n"));
        // The plain cells of a fair-looking row appear unquoted, comma-separated and ending in
        // CRLF.
        QVERIFY(rec::toCsv(matches).contains(",Pobbin,Wilfo's Grandpa,50,1,5,2,3,lost\r\n"));
    }

    // A cell a spreadsheet would run as a formula goes out behind a quote mark,
    // in every text column; numbers and plain text go out as they are.
    void formulaCellsGoOutAsText_data() {
        // `text` goes into a text column, and `cell` is the exact bytes expected for that column
        // in the CSV.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("equals") << QStringLiteral("=1+2") << QByteArray("'=1+2");
        QTest::newRow("plus") << QStringLiteral("+cmd|' /C calc'!A0")
                              << QByteArray("'+cmd|' /C calc'!A0");
        QTest::newRow("minus") << QStringLiteral("-2+3") << QByteArray("'-2+3");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << QStringLiteral("\t=1") << QByteArray("'\t=1");
        // The CR is first prefixed with a quote mark. Because a CR also forces CSV quoting, the
        // whole cell is then wrapped in double quotes.
        QTest::newRow("carriage return") << QStringLiteral("\r=1") << QByteArray("\"'\r=1\"");
        // The prefix comes first and quoting is applied after it. The comma forces quotes, and
        // each inner quote is doubled.
        QTest::newRow("quoted too")
            << QStringLiteral("=A1,\"x\"") << QByteArray("\"'=A1,\"\"x\"\"\"");
        // Only a leading formula sign triggers the prefix.
        QTest::newRow("inside is harmless") << QStringLiteral("Ada=1") << QByteArray("Ada=1");
        // Text that already starts with a quote mark gets no second one.
        QTest::newRow("quote mark first") << QStringLiteral("'Ada") << QByteArray("'Ada");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void formulaCellsGoOutAsText() {
        QFETCH(QString, text);
        QFETCH(QByteArray, cell);
        Match m = match("Tobbo", 0, 5, Outcome::Lost);
        // The same text goes into all five text columns, so the row must carry five copies of the
        // cell.
        m.started = m.ended = m.nickname = m.pick = m.opponent = text;
        const QByteArray row = cell + ',' + cell + ',' + cell + ',' + cell + ',' + cell;
        QCOMPARE(rec::toCsv(std::vector<Match>{m}).split('\n').value(1),
                 row + ",50,0,5,0,5,lost\r");
    }

    void exportToAFolderThatIsNoneFails() {
        QTemporaryDir dir;
        // The parent folder does not exist, so the export fails.
        QVERIFY(!rec::exportCsv(dir.filePath(QStringLiteral("missing/out.csv")), fixture));
    }

    // Export writes only a regular file of the player's, or a new one in a
    // folder of theirs; a link is followed only to such a file. Anything else
    // is refused, saying why, and left exactly as it was, with nothing made
    // beside it. "stranger" is a file of another user, "strange folder" a
    // folder of another user (both need root to make).
    void exportWritesOnlyThePlayersOwnFiles_data() {
        // `linked` means the chosen name is a symlink to the odd thing, and `why` is the exact
        // reason text expected in the result.
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("why");
        QTest::newRow("FIFO") << "fifo" << false << "it is a FIFO";
        QTest::newRow("link to a FIFO") << "fifo" << true << "it is a link to a FIFO";
        QTest::newRow("character device") << "device" << false << "it is a character device";
        QTest::newRow("link to a character device")
            << "device" << true << "it is a link to a character device";
        QTest::newRow("socket") << "socket" << false << "it is a socket";
        QTest::newRow("folder") << "folder" << false << "it is a folder";
        QTest::newRow("link that leads nowhere")
            << "nothing" << true << "it is a link that leads nowhere";
        QTest::newRow("file of another user")
            << "stranger" << false << "it belongs to another user";
        QTest::newRow("link to a file of another user")
            << "stranger" << true << "it is a link to another user's file";
        QTest::newRow("new name in a folder of another user")
            << "strange folder" << false << "its folder belongs to another user";
    }
    void exportWritesOnlyThePlayersOwnFiles() {
        QFETCH(QString, what);
        QFETCH(bool, linked);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("ada.csv"));
        // In linked rows, the odd thing is made under another name and the chosen name later
        // becomes a link to it.
        QString thing = linked ? dir.filePath(QStringLiteral("elsewhere")) : chosen;
        const auto byAnother = [](const QString& path) {
            // Changing a path's owner to 4242 succeeds only with privilege. When it fails, the row
            // is skipped instead of being run against a file the player owns.
            return ::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0;
        };
        if (what == QLatin1String("stranger")) {
            QFile file(thing);
            // The file holds seven bytes, so state() can show that its contents were left
            // untouched.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("theirs\n") == 7);
            file.close();
            if (!byAnother(thing))
                QSKIP("giving a file to another user needs root");
        } else if (what == QLatin1String("strange folder")) {
            const QString folder = dir.filePath(QStringLiteral("theirs"));
            QVERIFY(QDir().mkdir(folder));
            if (!byAnother(folder))
                QSKIP("giving a folder to another user needs root");
            // The export aims at a name that does not yet exist inside the foreign folder.
            thing = folder + QStringLiteral("/ada.csv");
        } else if (what != QLatin1String("nothing")) {
            using puckrush::testing::Made;
            const Made made = puckrush::testing::makeOdd(what, thing);
            // Only device nodes need root. Every other kind must be made, or the row fails.
            if (made == Made::NeedsRoot)
                QSKIP("making a device node needs root");
            QCOMPARE(made, Made::Done);
        }
        // Apart from the foreign-folder case, the export always aims at the chosen name, whether
        // that is the thing itself or a link to it.
        const QString target = what == QLatin1String("strange folder") ? thing : chosen;
        if (linked)
            QVERIFY(QFile::link(thing, chosen));
        // The lambda snapshots every entry, including FIFOs, sockets and devices, both in the
        // temporary folder and in the thing's own folder. Any file left beside the target, such as
        // a temporary copy, shows up as a difference.
        const auto state = [&] {
            QStringList entries;
            for (const QString& path : {dir.path(), QFileInfo(thing).absolutePath()})
                for (const QString& name :
                     QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                    entries << puckrush::testing::snapshot(QDir(path).filePath(name));
            return entries;
        };
        const QStringList before = state();
        const puckrush::testing::FifoRescue rescue(what == QLatin1String("fifo") ? thing
                                                                                 : QString());

        // This overload is given a producer that feeds each fixture match to `take` and reports
        // success. The refusal must therefore come from the target, not from the data.
        const rec::Exported exported = rec::exportCsv(target, [](const auto& take) {
            std::for_each(fixture.begin(), fixture.end(), take);
            return true;
        });
        QVERIFY(!exported.written);
        QCOMPARE(exported.why, why);
        // The refusal changed, added and removed nothing.
        QCOMPARE(state(), before);
    }

    // A link to a regular file of the player's is followed: the file it leads
    // to is replaced, keeping its permissions, and the link stays.
    void exportFollowsALinkToThePlayersFile() {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.csv"));
        const QString chosen = dir.filePath(QStringLiteral("ada.csv"));
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
        old.close();
        // The target is set to mode 0600 so the test can later confirm the export keeps
        // permissions instead of applying its own.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(kept, chosen));
        QVERIFY(rec::exportCsv(chosen, fixture));
        // The link itself survives, still pointing at kept.csv.
        QCOMPARE(QFileInfo(chosen).symLinkTarget(), kept);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file reached through the link now holds exactly the fixture's CSV.
        QCOMPARE(file.readAll(), rec::toCsv(fixture));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(kept).constData(), &status), 0);
        // The lower twelve mode bits, permissions plus the set-id and sticky bits, are still 0600.
        QCOMPARE(status.st_mode & 07777, 0600u);
        // Only kept.csv and the link remain, so no temporary or backup file was left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
    }
};

// The tests run under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(StatisticsTest)
#include "statistics_test.moc"
