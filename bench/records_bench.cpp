// SPDX-License-Identifier: GPL-3.0-or-later
// How long the Records window takes to open, and how much memory it takes,
// with 1,000, 100,000 and 1,000,000 recorded matches of the shown nickname:
// from the menu item to a window built, filled (totals, ladder, chart) and
// painted once in full. The last 500 matches have replays, as the budget
// keeps them. Each size runs in a process of its own, with its store in a
// temporary data folder. Runs on whatever QT_QPA_PLATFORM says; offscreen
// without a display.
//
//   puckrush-bench-records [--matches N] [--runs N]
#include "mainwindow/form1.h"
#include "records/recordswindow.h"
#include "records/store.h"
#include "toolkit/units/fonts.h"
#include "toolkit/windows/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace puckrush;

// `count` matches of Ada against the whole cast, and a tenth as many of
// seven other players, made by SQLite itself in one statement (one
// transaction) through a connection of our own.
void fill(const QString& path, int count) {
    { records::Store made(path); } // the file with its schema
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        QString cast;
        for (std::size_t k = 0; k < characters::castSize; ++k)
            cast += QStringLiteral("%1(%2, ?, ?)").arg(k == 0 ? "" : ", ").arg(k);
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?),"
                " cast(k, caption, skill) AS (VALUES %1),"
                " m AS (SELECT i, 1 + 2 * (i %% 5) AS games, (i * 7919) %% 3 <> 0 AS won,"
                "       i %% 17 = 0 AS stopped FROM n)"
                " INSERT INTO matches (started, ended, nickname, pick, opponent, skill,"
                "  paddle_free, games, player, computer, result)"
                " SELECT '2026-01-01T00:00:00Z', '2026-01-01T00:03:00Z',"
                "  CASE WHEN i < ? THEN 'Ada' ELSE 'Other ' || (i %% 7) END, 'Pobbin',"
                "  caption, skill, i %% 23 = 0, games,"
                "  CASE WHEN stopped THEN games / 2 WHEN won THEN games ELSE i %% games END,"
                "  CASE WHEN stopped THEN 0 WHEN won THEN i %% games ELSE games END,"
                "  CASE WHEN stopped THEN 'stopped' WHEN won THEN 'won' ELSE 'lost' END"
                " FROM m JOIN cast ON k = i %% %2")
                .arg(cast)
                .arg(characters::castSize)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        q.addBindValue(count + count / 10);
        for (const characters::CastMember& m : characters::cast) {
            q.addBindValue(
                QString::fromUtf8(m.caption.data(), static_cast<qsizetype>(m.caption.size())));
            q.addBindValue(m.skill);
        }
        q.addBindValue(count);
        if (!q.exec())
            std::printf("filling failed: %s\n", qPrintable(q.lastError().text()));
        q.finish();
        // The replays the budget keeps: the last 500 matches', each of the
        // size five minutes of play packs into.
        if (!q.exec(QStringLiteral("INSERT INTO replays (match_id, format, engine, data) SELECT id, "
                                   "1, 1, randomblob(20000) FROM matches ORDER BY id DESC LIMIT "
                                   "%1")
                        .arg(records::defaultReplayBudget)))
            std::printf("filling the replays failed: %s\n", qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// A line of /proc/self/status, in KiB.
long statusKiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the peak of the resident set afresh (VmHWM) from now.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// CPU time of this thread: what opening costs, whatever else the machine runs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// What the window shows as its totals, for the log.
QString totalsShown(const RecordsWindow& window) {
    QStringList t;
    for (const toolkit::Label* label : window.Totals)
        t << label->text();
    return t.join(u' ');
}

int measure(int argc, char* argv[], int matches, int runs) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    toolkit::registerBundledFonts();

    const QString path = records::Store::defaultPath();
    QElapsedTimer clock;
    clock.start();
    fill(path, matches);
    std::printf("filled %d matches of one nickname (+%d of others) in %.0f ms\n", matches,
                matches / 10, static_cast<double>(clock.elapsed()));

    auto* main = new Form1(toolkit::TickDriver::Wake::Manual);
    main->load();
    main->show();
    toolkit::activate(*main);
    main->showNickname(QStringLiteral("Ada"));
    main->recorder.open(path);
    // The file opens on the record book's own thread.
    while (!main->recorder.store()->opened())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();

    std::vector<double> opened, painted, cpu;
    const long rssBefore = statusKiB("VmRSS");
    long rssAfterFirst = 0;
    long peakFirst = 0;
    resetPeak();
    for (int run = 0; run < runs; ++run) {
        const double cpuBefore = threadCpuMs();
        clock.restart();
        main->Records_Click();
        RecordsWindow* window = main->recordsWindow.get();
        const double built = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window->grab(); // one full paint: ladder, portraits and chart
        QCoreApplication::processEvents();
        const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (run == 0) {
            rssAfterFirst = statusKiB("VmRSS");
            peakFirst = statusKiB("VmHWM");
            std::printf("totals shown: %s\n", qPrintable(totalsShown(*window)));
        }
        opened.push_back(built);
        painted.push_back(shown);
        cpu.push_back(threadCpuMs() - cpuBefore);
        window->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("Records window with %d matches, %d runs (the first is cold):\n", matches, runs);
    const auto line = [](const char* what, double built, double shown, double spent) {
        std::printf("  %-10s built and filled %7.1f ms, painted %7.1f ms (CPU %7.1f ms)\n", what,
                    built, shown, spent);
    };
    line("first run:", opened.front(), painted.front(), cpu.front());
    line("median:", percentile(opened, 0.5), percentile(painted, 0.5), percentile(cpu, 0.5));
    line("slowest:", percentile(opened, 1), percentile(painted, 1), percentile(cpu, 1));
    std::printf("  memory: resident set %+.1f MiB after the first opening (peak %+.1f MiB), "
                "%+.1f MiB after the last\n",
                static_cast<double>(rssAfterFirst - rssBefore) / 1024.0,
                static_cast<double>(peakFirst - rssBefore) / 1024.0,
                static_cast<double>(statusKiB("VmRSS") - rssBefore) / 1024.0);
    std::fflush(stdout);
    delete main;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    int matches = 0;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0)
            matches = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (matches > 0)
        return measure(argc, argv, matches, runs);
    // Each size in a fresh process, so one size's memory does not colour the next.
    int status = 0;
    for (const int size : {1'000, 100'000, 1'000'000}) {
        const int code = QProcess::execute(QString::fromLocal8Bit(argv[0]),
                                           {QStringLiteral("--matches"), QString::number(size),
                                            QStringLiteral("--runs"), QString::number(runs)});
        status = std::max(status, code);
    }
    return status;
}
