// SPDX-License-Identifier: GPL-3.0-or-later
// The Records window's list of kept replays and its Watch button, on a real
// records file: the list follows the nickname and the store, Watch hands
// over the chosen match's replay with its header, a damaged replay is told
// once and hands over nothing, and the keyboard reaches and runs it all.
#include "records/recorder.h"
#include "records/recordswindow.h"
#include "records/store.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace pr = puckrush;
namespace rec = puckrush::records;
using rec::Match;
using rec::Outcome;

Q_DECLARE_METATYPE(pr::replay::ReplayFile)

namespace {

// One of Ada's matches against `opponent`, ended at `ended` (UTC), with a
// replay of its own told apart by its ticks.
Match kept(const QString& opponent, int player, int computer, const QDateTime& ended,
           std::int64_t ticks, Outcome result = Outcome::Won, bool paddleFree = false) {
    auto replay = std::make_shared<pr::replay::Recording>();
    replay->ticks = ticks;
    replay->start.settings = {.skill = 40, .paddleFree = paddleFree, .games = 3};
    replay->paddle = {{1, {100, 3000}}, {ticks, {140, 3020}}};
    replay->final = {player, computer};
    return {.started = ended.addSecs(-120).toString(Qt::ISODate),
            .ended = ended.toString(Qt::ISODate),
            .nickname = QStringLiteral("Ada"),
            .pick = QStringLiteral("Wilfo"),
            .opponent = opponent,
            .skill = 40,
            .paddleFree = paddleFree,
            .games = 3,
            .player = player,
            .computer = computer,
            .result = result,
            .replay = std::move(replay)};
}

QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

class WatchTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    std::unique_ptr<rec::Recorder> recorder;
    QPointer<pr::RecordsWindow> window;
    QString nickname = QStringLiteral("Ada");

    rec::RecordBook& book() { return *recorder->store(); }
    bool settled() { return book().opened() && book().waiting() == 0; }
    void write(const std::vector<Match>& matches) {
        for (const Match& m : matches)
            book().add(m);
        QTRY_VERIFY(settled());
    }
    pr::RecordsWindow& open() {
        window = new pr::RecordsWindow(*recorder, [this] { return nickname; });
        window->load();
        window->show();
        return *window;
    }
    QStringList entries() const {
        QStringList shown;
        for (int i = 0; i < window->Replays.count(); ++i)
            shown << window->Replays.itemText(i);
        return shown;
    }
    // Another program's hand on the file.
    void run(const QString& sql) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
            db.setDatabaseName(dir->filePath(QStringLiteral("records.sqlite")));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hand"));
    }

  private slots:
    void initTestCase() { qRegisterMetaType<pr::replay::ReplayFile>(); }
    void init() {
        dir.emplace();
        recorder = std::make_unique<rec::Recorder>();
        recorder->open(dir->filePath(QStringLiteral("records.sqlite")));
        QTRY_VERIFY(settled());
        nickname = QStringLiteral("Ada");
    }
    void cleanup() {
        delete window.data();
        recorder.reset();
        dir.reset();
    }

    // Newest first, one short line each in local time (the year only when it
    // is not this one); a new match shows up, chosen when nothing else was;
    // the nickname's choice and a login follow; stopped and Paddle Free say so.
    void listFollowsTheStoreAndTheNickname() {
        const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(-3600);
        write({kept(QStringLiteral("Tobbo"), 3, 1, utc("2019-06-02T09:05:00Z"), 10),
               kept(QStringLiteral("Cow"), 2, 2, now, 20, Outcome::Stopped, true)});
        Match bob = kept(QStringLiteral("Pig"), 0, 3, now, 30, Outcome::Lost);
        bob.nickname = QStringLiteral("Bob");
        write({bob});

        pr::RecordsWindow& w = open();
        const QLocale c = QLocale::c();
        const QString today = c.toString(now.toLocalTime(), QStringLiteral("d MMM HH:mm"));
        const QString old =
            c.toString(utc("2019-06-02T09:05:00Z").toLocalTime(), QStringLiteral("d MMM yyyy"));
        QCOMPARE(entries(), (QStringList{today + QStringLiteral(" · Cow · 2–2 · stopped · Paddle "
                                                                "Free"),
                                         old + QStringLiteral(" · Tobbo · 3–1")}));
        QCOMPARE(w.Replays.currentIndex(), 0);
        QVERIFY(w.Replays.isEnabled() && w.Watch.isEnabled());

        // The older one chosen stays chosen as a new match lands on top.
        w.Replays.setCurrentIndex(1);
        write({kept(QStringLiteral("Satan"), 0, 3, now, 40, Outcome::Lost)});
        QTRY_COMPARE(entries().size(), 3);
        QVERIFY(entries().front().contains(QStringLiteral("Satan · 0–3")));
        QVERIFY(w.Replays.currentText().contains(QStringLiteral("Tobbo")));

        w.Nickname.setText(QStringLiteral("Bob"));
        QCOMPARE(entries().size(), 1);
        QVERIFY(entries().front().contains(QStringLiteral("Pig · 0–3")));

        // A nickname without a match, after a login: nothing to watch.
        nickname = QStringLiteral("Cy");
        w.followLogin();
        QVERIFY(entries().isEmpty());
        QVERIFY(!w.Replays.isEnabled());
        QVERIFY(!w.Watch.isEnabled());
        QSignalSpy watched(&w, &pr::RecordsWindow::watchRequested);
        w.Watch_Click();
        QCOMPARE(watched.size(), 0);
    }

    // Matches with no replay kept (the budget pruned them) leave the list
    // empty and Watch off, while the ladder shows them.
    void disabledWithoutAKeptReplay() {
        recorder->setReplayBudget(0);
        Match lost = kept(QStringLiteral("Cow"), 0, 3, utc("2026-01-05T10:00:00Z"), 5,
                          Outcome::Lost); // no win: no best win kept either
        write({lost, lost});
        pr::RecordsWindow& w = open();
        QCOMPARE(w.shown().totals.played, 2);
        QVERIFY(entries().isEmpty());
        QVERIFY(!w.Replays.isEnabled());
        QVERIFY(!w.Watch.isEnabled());
    }

    // Watch hands over the chosen match's own replay, with the header its row
    // gives; the list's first entry is the newest.
    void watchHandsOverTheChosenReplay() {
        const Match older = kept(QStringLiteral("Tobbo"), 3, 1, utc("2026-03-01T09:15:00Z"), 10);
        const Match newer = kept(QStringLiteral("Wilfo's Grandpa"), 1, 3,
                                 utc("2026-03-02T21:40:07Z"), 20, Outcome::Lost);
        write({older, newer});
        pr::RecordsWindow& w = open();
        QSignalSpy watched(&w, &pr::RecordsWindow::watchRequested);

        w.Watch.click();
        w.Replays.setCurrentIndex(1);
        w.Watch.click();
        QCOMPARE(watched.size(), 2);
        const auto file = [&](qsizetype i) {
            return watched.at(i).at(0).value<pr::replay::ReplayFile>();
        };
        QCOMPARE(file(0).header, (pr::replay::Header{.engine = pr::replay::engineVersion,
                                                     .nickname = "Ada",
                                                     .opponent = "Wilfo's Grandpa",
                                                     .date = "2026-03-02T21:40:07Z"}));
        QVERIFY(file(0).recording == *newer.replay);
        QCOMPARE(file(1).header.opponent, std::string("Tobbo"));
        QCOMPARE(file(1).header.date, std::string("2026-03-01T09:15:00Z"));
        QVERIFY(file(1).recording == *older.replay);
        // A file of the game's own reads back as the same replay.
        const std::string text = pr::replay::fileText(file(1).header, file(1).recording);
        QVERIFY(pr::replay::parseFile(text) == file(1));
        QVERIFY(w.Notice.isHidden());
    }

    // A replay that no longer reads is told once in the notice, hands over
    // nothing and leaves its match in the list and the ladder; the others
    // still play. One pruned since the list was read leaves the list.
    void damagedOrGoneReplay() {
        write({kept(QStringLiteral("Tobbo"), 3, 1, utc("2026-03-01T09:15:00Z"), 10),
               kept(QStringLiteral("Cow"), 3, 0, utc("2026-03-02T09:15:00Z"), 20)});
        run(QStringLiteral("UPDATE replays SET data = x'789c0300' WHERE match_id = 2"));
        pr::RecordsWindow& w = open();
        QSignalSpy watched(&w, &pr::RecordsWindow::watchRequested);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("replay of match 2 .* cannot be "
                                                               "read")));
        w.Watch.click();
        QCOMPARE(watched.size(), 0);
        QCOMPARE(w.Notice.text(),
                 QStringLiteral("This match's replay is damaged and cannot be watched."));
        QVERIFY(!w.Notice.isHidden());
        w.Notice.setText(QString()); // told once: a second try says nothing new
        w.Watch.click();
        QCOMPARE(w.Notice.text(), QString());
        QCOMPARE(entries().size(), 2);
        QCOMPARE(w.shown().totals.played, 2);

        w.Replays.setCurrentIndex(1);
        w.Watch.click();
        QCOMPARE(watched.size(), 1);

        run(QStringLiteral("DELETE FROM replays WHERE match_id = 1"));
        w.Watch.click();
        QCOMPARE(watched.size(), 1);
        QCOMPARE(entries().size(), 1);
        QVERIFY(entries().front().contains(QStringLiteral("Cow")));
    }

    // Tab goes nickname, ladder, replays, Watch, Export…; Enter on the list
    // and on Watch watches; Escape still closes.
    void byKeyboard() {
        write({kept(QStringLiteral("Tobbo"), 3, 1, utc("2026-03-01T09:15:00Z"), 10)});
        pr::RecordsWindow& w = open();
        pr::toolkit::activate(w);
        QSignalSpy watched(&w, &pr::RecordsWindow::watchRequested);
        w.Nickname.setFocus();
        QList<QWidget*> stops;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget();
        }
        QCOMPARE(stops, (QList<QWidget*>{w.Ladder, &w.Replays, &w.Watch, &w.Export}));

        QTest::keyClick(&w.Replays, Qt::Key_Return);
        QTest::keyClick(&w.Replays, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(&w.Watch, Qt::Key_Return);
        QCOMPARE(watched.size(), 3);
        QVERIFY(w.isVisible());

        QTest::keyClick(&w.Replays, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

QTEST_MAIN(WatchTest)
#include "watch_test.moc"
